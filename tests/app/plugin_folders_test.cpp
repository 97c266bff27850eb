/*
 * Builds small folder trees below a temporary root named after the process and compares what
 * defaultPluginFolders returns for each tree's bin folder with an exact, ordered list.
 */
#include "app/plugin_folders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tavimo::app {
namespace {

namespace fs = std::filesystem;

TEST(PluginFolders, TheInstalledFolderElseABuildTreesLibrariesNeverASystemLibFolder)
{
    const fs::path root = fs::temp_directory_path() / ("tavimo-plugin-folders-" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Row {
        const char* layout;
        std::vector<fs::path> folders; // made below root
        std::vector<fs::path> files;
        std::vector<std::string> expected; // below root
    };
    // Must be a relative path: it is joined to each row's prefix, and joining an absolute path
    // would drop the prefix.
    const fs::path installed = fs::path(TAVIMO_INSTALL_PLUGIN_SUBDIR);
    const std::vector<Row> rows = {
        {"installed", {"bin", "lib", installed}, {}, {installed.string()}},
        {"build tree", {"bin", "lib"}, {"CMakeCache.txt", "lib/libtavimo.so"}, {"lib"}},
        {"system bin beside a system lib", {"bin", "lib"}, {"lib/libsomething.so"}, {}},
        {"nothing", {"bin"}, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.layout);
        const fs::path prefix = root / row.layout;
        for (const auto& folder : row.folders) {
            fs::create_directories(prefix / folder);
        }
        for (const auto& file : row.files) {
            // Only the file's presence counts, so it stays empty. Its folder has to exist already,
            // since a stream creates none.
            std::ofstream(prefix / file) << "";
        }
        std::vector<std::string> expected;
        for (const auto& folder : row.expected) {
            // The lists are compared as text, so a result spelled "bin/../lib" would not match
            // "lib".
            expected.push_back((prefix / folder).lexically_normal().string());
        }
        EXPECT_EQ(defaultPluginFolders((prefix / "bin").string()), expected);
    }
    fs::remove_all(root);
}

} // namespace
} // namespace tavimo::app
