#pragma once

#include <filesystem>

namespace tavimo::cli {

// An output written under a temporary name beside its target and moved into place only
// by commit(), so that a failure at any point of a run leaves no half-written file and
// no target touched. Dropped uncommitted, it removes whatever was written.
class StagedOutput {
public:
    // Throws std::runtime_error when the folder does not take a temporary file.
    StagedOutput(std::filesystem::path target, bool overwrite);
    ~StagedOutput();

    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Where to write: a fresh name in the target's folder, reserved as an empty file.
    const std::filesystem::path& stagedPath() const { return m_staged; }
    const std::filesystem::path& target() const { return m_target; }

    // Moves the written file onto the target in one step. Without overwrite a target that
    // appeared meanwhile is left alone and the commit fails. Throws std::runtime_error.
    void commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_staged;
    bool m_overwrite = false;
    bool m_committed = false;
};

} // namespace tavimo::cli
