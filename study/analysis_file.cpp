#include "study/analysis_file.h"

#include "study/study_language.h"

namespace tavimo::study {
namespace {

// Checked as soon as the file is read, so that a misspelt option is refused before any
// raster is opened.
analysis::Analysis withWritableFormat(analysis::Analysis analysis)
{
    try {
        algebra::checkOutputFormat(outputFormatOf(analysis.outputs.format));
    } catch (const algebra::EngineError& error) {
        const std::string fault = translated(QT_TRANSLATE_NOOP("tavimo::study", "field %1: %2"),
                                             {"\"output\"", error.what()});
        throw analysis::AnalysisError(analysis.fileName + ": " + fault, fault);
    }
    return analysis;
}

} // namespace

analysis::Analysis readAnalysisFile(const std::string& fileName)
{
    return withWritableFormat(analysis::readAnalysisFile(fileName));
}

analysis::Analysis parseAnalysis(const std::string& text, const std::string& fileName,
                                 const std::filesystem::path& baseFolder)
{
    return withWritableFormat(analysis::parseAnalysis(text, fileName, baseFolder));
}

algebra::OutputFormat outputFormatOf(const analysis::OutputFileOptions& options)
{
    algebra::OutputFormat format;
    format.creationOptions = options.creationOptions;
    format.overviews = options.overviews;
    format.cloudOptimised = options.cloudOptimised;
    return format;
}

analysis::OutputFileOptions outputFileOptionsOf(const algebra::OutputFormat& format)
{
    return {format.creationOptions, format.overviews, format.cloudOptimised};
}

} // namespace tavimo::study
