/*
 * Both readers take the analysis layer's result through one check of its output options, so
 * neither returns an analysis whose format the engine rejects. The two converters copy the same
 * three fields in opposite directions.
 */
#include "cli/analysis_file.h"

#include "cli/cli_language.h"

namespace tavimo::cli {
namespace {

// Checked as soon as the file is read, so that a misspelt option is refused before any
// raster is opened.
Analysis withWritableFormat(Analysis analysis)
{
    try {
        algebra::checkOutputFormat(outputFormatOf(analysis.outputs.format));
    } catch (const algebra::EngineError& error) {
        const std::string fault = translated(QT_TRANSLATE_NOOP("tavimo::cli", "field %1: %2"),
                                             {"\"output\"", error.what()});
        // The fault is passed twice, behind the file name and alone; a run.json would give:
        // run.json: field "output": and the engine's message.
        throw AnalysisError(analysis.fileName + ": " + fault, fault);
    }
    return analysis;
}

} // namespace

Analysis readAnalysisFile(const std::string& fileName)
{
    return withWritableFormat(analysis::readAnalysisFile(fileName));
}

Analysis parseAnalysis(const std::string& text, const std::string& fileName, const std::filesystem::path& baseFolder)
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
    // Filled by position, so the order must follow OutputFileOptions; a new option has to be
    // copied here and in outputFormatOf, or converting loses it.
    return {format.creationOptions, format.overviews, format.cloudOptimised};
}

} // namespace tavimo::cli
