/*
 * Settles which folder results go to and tests that it can be written to before handing out a
 * workspace for it. openFromFile takes the folder asked for, else the one in the settings, else
 * one under the user's data folder; it makes the path absolute, creates the folder if missing and
 * tries a write. A step that fails ends in a HostError worded for the user.
 */
#include "hosting/raster_workspace.h"

#include "gdal/gdal_support.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tavimo::hosting {

namespace fs = std::filesystem;

namespace {

// "\"" + text + "\"", as the hosts quote paths in messages.
std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives return value 0 with found still null, so both are checked. The
    // strings of the entry lie in buffer, so pw_dir is copied into the result before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

// Writes and removes a file in folder; the reason it could not, or empty.
std::string writeProblem(const fs::path& folder)
{
    // mkstemp replaces the six X in place with a unique ending, so it needs a writable string and
    // cannot hit an existing file.
    std::string probe = (folder / ".tavimo-write-check-XXXXXX").string();
    const int descriptor = mkstemp(probe.data());
    if (descriptor < 0) {
        return std::strerror(errno);
    }
    close(descriptor);
    unlink(probe.c_str());
    return {};
}

} // namespace

std::string defaultResultFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // A relative value is ignored, as the XDG rules ask; otherwise the result folder would depend
    // on the current directory.
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else {
        const std::string home = homeFolder();
        if (home.empty()) {
            throw host::HostError("There is no home folder to hold the result folder: set HOME or "
                                  "XDG_DATA_HOME, or give the host a result folder");
        }
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "tavimo" / "results").string();
}

std::string resultFolderOf(const HostSettings* settings)
{
    if (settings && !settings->resultFolder.empty()) {
        return settings->resultFolder;
    }
    return defaultResultFolder();
}

RasterWorkspaceFactory::RasterWorkspaceFactory(std::shared_ptr<const HostSettings> settings)
    : m_settings(std::move(settings))
{
}

std::shared_ptr<host::IRasterWorkspace> RasterWorkspaceFactory::openFromFile(const std::string& folder,
                                                                             long /*parentWindow*/)
{
    const std::string asked = folder.empty() ? resultFolderOf(m_settings.get()) : folder;
    std::error_code error;
    // A relative folder is fixed against the current directory now, so a later change of directory
    // does not move the results.
    fs::path path = fs::absolute(asked, error);
    if (error) {
        throw host::HostError("Cannot find the result folder " + quoted(asked) + ": " + error.message());
    }
    path = path.lexically_normal();
    // A trailing slash leaves an empty file name, which is dropped here. The root "/" also has
    // none, but it has no relative part either and so stays as it is.
    if (!path.has_filename() && path.has_relative_path()) {
        path = path.parent_path(); // "/data/results/" → "/data/results"
    }
    const std::string shown = path.string();

    const fs::file_status status = fs::status(path, error);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            throw host::HostError("The result folder " + quoted(shown) +
                                  " is a file, not a folder: choose a folder for the results");
        }
    } else {
        // The status query may have recorded the missing path as an error; only the outcome of
        // creating the folder, with its missing parents, should count below.
        error.clear();
        fs::create_directories(path, error);
        if (error) {
            throw host::HostError("Cannot create the result folder " + quoted(shown) + ": " + error.message() +
                                  ". Choose a folder you can write to");
        }
    }
    // Tried for existing and newly created folders alike, so that a read-only place is reported
    // now rather than after a long computation.
    if (const std::string problem = writeProblem(path); !problem.empty()) {
        throw host::HostError("Cannot write into the result folder " + quoted(shown) + ": " + problem +
                              ". Choose a folder you can write to");
    }
    return std::make_shared<RasterWorkspace>(shown);
}

} // namespace tavimo::hosting
