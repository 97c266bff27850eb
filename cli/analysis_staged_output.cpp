#include "cli/analysis_staged_output.h"

#include <stdexcept>

namespace tavimo::cli {

StagedOutput::StagedOutput(std::filesystem::path target, bool overwrite)
    : m_target(std::move(target)),
      m_overwrite(overwrite),
      m_staged(m_target.parent_path().string(), m_target.filename().string())
{
}

void StagedOutput::commit()
{
    const std::string staged = stagedPath();
    // What GDAL may have kept beside the staged file (statistics it computed when drawing
    // the quicklook) is derived from it and made again on demand; under the target's name
    // it would only be stale.
    gis::algebra::removeSidecarFiles(staged);
    if (m_overwrite) {
        gis::algebra::renameReplacing(staged, m_target.string());
        gis::algebra::removeSidecarFiles(m_target.string());
    } else if (!gis::algebra::renameWithoutReplacing(staged, m_target.string())) {
        throw std::runtime_error("Cannot move the result into place as \"" + m_target.string() +
                                 "\": the file exists already");
    }
    m_staged.release();
}

} // namespace tavimo::cli
