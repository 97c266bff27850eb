#pragma once

#include "gis/algebra/output_files.h"

#include <filesystem>
#include <string>

namespace tavimo::cli {

// An output written under a temporary name beside its target and moved into place only
// by commit(), so that a run that fails at any point leaves no half-written file and no
// target touched. Dropped uncommitted, it removes whatever was written.
class StagedOutput {
public:
    // Throws std::runtime_error when the folder does not take a new file.
    StagedOutput(std::filesystem::path target, bool overwrite);

    // Where to write: a fresh hidden name in the target's folder, reserved as an empty file.
    const std::string& stagedPath() const { return m_staged.path(); }
    const std::filesystem::path& target() const { return m_target; }

    // Moves the written file onto the target in one step. Without overwrite a target that
    // appeared meanwhile is left alone and the commit fails. Throws std::runtime_error.
    void commit();

private:
    std::filesystem::path m_target;
    bool m_overwrite = false;
    gis::algebra::TemporaryFile m_staged;
};

} // namespace tavimo::cli
