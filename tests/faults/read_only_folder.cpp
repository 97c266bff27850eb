/*
 * Blocks writes to a folder by one of two means and records which took effect, so the destructor
 * undoes just that one.
 */
#include "tests/faults/read_only_folder.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavimo::faults {

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder))
{
    if (geteuid() != 0) {
        if (chmod(m_folder.c_str(), 0555) == 0) {
            m_state = State::Mode;
        }
        return;
    }
    if (mount(m_folder.c_str(), m_folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        return;
    }
    // Linux ignores MS_RDONLY while a bind mount is being made, so a remount sets it.
    if (mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        // The state stays None, so the destructor would not remove this still writable mount.
        umount2(m_folder.c_str(), MNT_DETACH);
        return;
    }
    m_state = State::Mounted;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_state == State::Mounted) {
        // A lazy unmount succeeds even while a file there is open.
        umount2(m_folder.c_str(), MNT_DETACH);
    } else if (m_state == State::Mode) {
        chmod(m_folder.c_str(), 0755);
    }
}

std::string ReadOnlyFolder::refusal() const
{
    return std::strerror(m_state == State::Mounted ? EROFS : EACCES);
}

} // namespace tavimo::faults
