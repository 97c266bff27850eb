#pragma once

// A folder made read-only for the length of a test, for root too: the test suite runs as
// root in CI, and permissions do not stop root.

#include <filesystem>
#include <string>

namespace tavimo::faults {

// A read-only bind mount of the folder on itself when running as root, its mode otherwise.
// available() is false when neither works here (root without the right to mount).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool available() const { return m_state != State::None; }
    // The system's words for a file created there: "Read-only file system" under the
    // mount, "Permission denied" under the mode.
    std::string refusal() const;

private:
    enum class State { None, Mounted, Mode };
    std::filesystem::path m_folder;
    State m_state = State::None;
};

} // namespace tavimo::faults
