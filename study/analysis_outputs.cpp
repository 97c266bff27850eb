#include "study/analysis_outputs.h"

#include "study/study_language.h"
#include "files/staged_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tavimo::study {
namespace {

namespace fs = std::filesystem;

std::string inQuotes(const fs::path& path)
{
    return "\"" + path.string() + "\"";
}

// Two names of one file (through "..", links or a second spelling) count as the same.
bool sameFile(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    if (fs::equivalent(a, b, error)) {
        return true;
    }
    // Not there yet: compare the names with links and ".." resolved as far as they exist.
    std::error_code errorA;
    std::error_code errorB;
    const auto canonicalA = fs::weakly_canonical(a, errorA);
    const auto canonicalB = fs::weakly_canonical(b, errorB);
    return !errorA && !errorB && canonicalA == canonicalB;
}

void checkFolder(const std::string& where, const analysis::AnalysisPath& output)
{
    const fs::path folder = output.path.parent_path();
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw analysis::AnalysisError(
            where + translated(QT_TRANSLATE_NOOP("tavimo::study",
                                                 "the folder %1 does not exist; create it or choose another path"),
                               {inQuotes(folder)}));
    }
    // Permission bits do not tell (root passes them, a read-only mount or a pseudo file
    // system does not): making a file there is the one test that answers.
    std::string probe = (folder / ".tavimo-write-check-XXXXXX").string();
    const int descriptor = ::mkstemp(probe.data());
    if (descriptor < 0) {
        throw analysis::AnalysisError(
            where +
            translated(QT_TRANSLATE_NOOP("tavimo::study", "the folder %1 cannot be written (%2); choose another path"),
                       {inQuotes(folder), std::strerror(errno)}));
    }
    ::close(descriptor);
    ::unlink(probe.c_str());
}

void checkTarget(const std::string& where, const analysis::AnalysisPath& output, const OutputReplacement& replacement)
{
    std::error_code error;
    const auto status = fs::status(output.path, error);
    if (fs::is_directory(status)) {
        throw analysis::AnalysisError(where +
                                      translated(QT_TRANSLATE_NOOP("tavimo::study", "%1 is a folder; give a file name"),
                                                 {inQuotes(output.path)}));
    }
    const std::string kind = files::nonRegularKind(output.path.string());
    if (!kind.empty()) {
        throw analysis::AnalysisError(
            where + translated(QT_TRANSLATE_NOOP(
                                   "tavimo::study",
                                   "%1 is %2, not a regular file; an output never replaces it, choose another path"),
                               {inQuotes(output.path), kind}));
    }
    if (fs::exists(status) && !replacement.allowed) {
        throw analysis::AnalysisError(
            where +
            translated(QT_TRANSLATE_NOOP("tavimo::study", "%1 exists already; choose another path or %2 to replace it"),
                       {inQuotes(output.path), replacement.request}));
    }
    // GDAL reads a sidecar as part of the raster beside it: a stale one would lend the new
    // result its georeferencing and statistics, and a file of the user's would be replaced.
    if (const auto sidecar = files::existingSidecar(output.path.string()); sidecar && !replacement.allowed) {
        throw analysis::AnalysisError(
            where + translated(QT_TRANSLATE_NOOP("tavimo::study",
                                                 "%1 lies beside %2, and GDAL would read it as part of the new file; "
                                                 "remove it, choose another path or %3 to replace it"),
                               {inQuotes(*sidecar), inQuotes(output.path), replacement.request}));
    }
}

// True when GDAL would read `file` as part of the raster `raster`.
bool isSidecarOf(const fs::path& file, const fs::path& raster)
{
    for (const std::string& sidecar : files::sidecarPaths(raster.string())) {
        if (sameFile(sidecar, file)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<analysis::AnalysisPath> requestedOutputs(const analysis::Analysis& analysis)
{
    std::vector<analysis::AnalysisPath> outputs{analysis.outputs.raster};
    if (analysis.outputs.report) {
        outputs.push_back(*analysis.outputs.report);
    }
    if (analysis.outputs.quicklook) {
        outputs.push_back(*analysis.outputs.quicklook);
    }
    if (analysis.sensitivity) {
        for (const auto& output :
             {analysis.sensitivity->deviation, analysis.sensitivity->sensitivity, analysis.sensitivity->exceedance}) {
            if (output) {
                outputs.push_back(*output);
            }
        }
    }
    if (analysis.sites) {
        outputs.push_back(analysis.sites->file);
    }
    if (analysis.classes) {
        outputs.push_back(analysis.classes->raster);
        if (analysis.classes->table) {
            outputs.push_back(*analysis.classes->table);
        }
    }
    return outputs;
}

void checkOutputs(const analysis::Analysis& analysis, const OutputReplacement& replacement)
{
    const auto outputs = requestedOutputs(analysis);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto& output = outputs[i];
        const auto where = analysis.fileName + ": " + output.field + ": ";
        for (std::size_t k = 0; k < i; ++k) {
            if (sameFile(outputs[k].path, output.path)) {
                throw analysis::AnalysisError(
                    where + translated(QT_TRANSLATE_NOOP("tavimo::study",
                                                         "is the same file as %1; give each output its own path"),
                                       {outputs[k].field}));
            }
            // The class map's names go into its .aux.xml once it is in place, and every
            // raster's sidecar goes when it is replaced: an output there would be lost.
            if (isSidecarOf(output.path, outputs[k].path)) {
                throw analysis::AnalysisError(
                    where + translated(QT_TRANSLATE_NOOP("tavimo::study",
                                                         "is a side file of %1, which GDAL reads as part of that "
                                                         "raster; give each output its own path"),
                                       {outputs[k].field}));
            }
            if (isSidecarOf(outputs[k].path, output.path)) {
                throw analysis::AnalysisError(
                    where + translated(QT_TRANSLATE_NOOP("tavimo::study",
                                                         "has %1 as its side file, which GDAL reads as part of this "
                                                         "raster; give each output its own path"),
                                       {outputs[k].field}));
            }
        }
        // Replaced, these would be destroyed: a criterion's data or the analysis.
        for (const auto& criterion : analysis.criteria) {
            if (sameFile(criterion.raster.path, output.path)) {
                throw analysis::AnalysisError(
                    where +
                    translated(QT_TRANSLATE_NOOP(
                                   "tavimo::study",
                                   "is the raster of %1; an output never replaces an input, choose another path"),
                               {criterion.raster.field}));
            }
        }
        if (sameFile(fs::absolute(analysis.fileName), output.path)) {
            throw analysis::AnalysisError(
                where +
                translated(QT_TRANSLATE_NOOP("tavimo::study", "is the analysis file itself; choose another path")));
        }
        checkFolder(where, output);
        checkTarget(where, output, replacement);
    }
}

} // namespace tavimo::study
