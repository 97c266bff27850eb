/*
 * Checks how the path given to openFromFile becomes a usable result folder: it is made absolute
 * and normalised, created where missing and tested for writing. An empty path stands for the
 * default, which is the application's setting if there is one, and else a folder derived from
 * XDG_DATA_HOME or HOME. Folders the tests create lie in a ScratchFolder, and environment
 * variables are changed through ScopedEnvironment, which puts them back at the end of its scope.
 */
#include "gis/application.h"
#include "hosting/raster_workspace.h"
#include "tests/gis/test_data.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace tavimo::gis {
namespace {

namespace fs = std::filesystem;
using testing::failureOf;
using testing::ScratchFolder;

// Sets (or unsets, with nullopt) an environment variable for one test.
class ScopedEnvironment {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; the callers
    // pass literals.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            // Copied, because the text getenv points to may change or vanish with the setenv
            // below.
            m_old = old;
        }
        // The condition asks whether a value is present, not whether it has text: "" sets the
        // variable to an empty string, and only nullopt removes it.
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // A variable that did not exist before is removed again rather than left behind empty.
    ~ScopedEnvironment() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(RasterWorkspace, ExistingFolderOpensAndMissingOneIsCreated)
{
    ScratchFolder scratch;
    hosting::RasterWorkspaceFactory factory;
    EXPECT_EQ(factory.openFromFile(scratch.path().string(), 0)->path(), scratch.path().string());

    // Two levels are missing, so the parent has to be created too. The slash added at the end of
    // the path does not come back in path().
    const fs::path missing = scratch.path() / "results" / "2024";
    EXPECT_EQ(factory.openFromFile(missing.string() + "/", 0)->path(), missing.string());
    EXPECT_TRUE(fs::is_directory(missing));
    EXPECT_TRUE(fs::is_empty(missing)) << "the write check left a file behind";
}

TEST(RasterWorkspace, RelativeFolderIsTakenFromTheCurrentFolder)
{
    ScratchFolder scratch;
    const fs::path before = fs::current_path();
    fs::current_path(scratch.path());
    // The folder "out" does not exist, yet the path opens and comes back absolute and without the
    // "..".
    const std::string opened = hosting::RasterWorkspaceFactory().openFromFile("out/../results", 0)->path();
    // The current folder belongs to the whole process, so it is put back before the scratch folder
    // goes away and other tests run.
    fs::current_path(before);
    EXPECT_EQ(opened, (scratch.path() / "results").string());
}

TEST(RasterWorkspace, FolderThatCannotBeCreatedOrWrittenIsRefusedByName)
{
    ScratchFolder scratch;
    const std::string file = scratch.file("report.txt");
    std::ofstream(file) << "a file, not a folder\n";
    const std::string readOnly = scratch.file("read-only");
    fs::create_directory(readOnly);
    // The owner can list and enter the folder but create nothing in it.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);

    struct Row {
        std::string folder;
        std::string message;
    };
    // The rows fail at different stages: the path is itself a file, a parent is a file, the folder
    // cannot be created, or it exists and the write check fails, as for "/proc".
    std::vector<Row> rows = {
        {file, "The result folder \"" + file + "\" is a file, not a folder: choose a folder for the results"},
        {file + "/results",
         "Cannot create the result folder \"" + file + "/results\": Not a directory. Choose a folder you can write to"},
        // Refused even to the superuser: the kernel's own file system takes no folders.
        {"/proc/tavimo-results",
         "Cannot create the result folder \"/proc/tavimo-results\": No such file or directory. Choose a folder "
         "you can write to"},
        {"/proc", "Cannot write into the result folder \"/proc\": No such file or directory. Choose a folder you "
                  "can write to"},
    };
    if (geteuid() != 0) { // the superuser writes into read-only folders anyway
        rows.push_back({readOnly, "Cannot write into the result folder \"" + readOnly +
                                      "\": Permission denied. Choose a folder you can write to"});
    }
    hosting::RasterWorkspaceFactory factory;
    for (const auto& row : rows) {
        EXPECT_EQ(failureOf([&] { factory.openFromFile(row.folder, 0); }), row.message);
    }
}

TEST(RasterWorkspace, DefaultFolderFollowsTheXdgDataHome)
{
    ScratchFolder scratch;
    const std::string home = scratch.file("home");
    struct Row {
        const char* label;
        std::optional<std::string> dataHome;
        std::string folder;
    };
    // Unset, empty and relative values all lead to the folder under HOME; an absolute path alone
    // is followed.
    const std::vector<Row> rows = {
        {"set", scratch.file("data"), scratch.file("data") + "/tavimo/results"},
        {"unset", std::nullopt, home + "/.local/share/tavimo/results"},
        {"empty", "", home + "/.local/share/tavimo/results"},
        {"relative, so ignored", "data", home + "/.local/share/tavimo/results"},
    };
    const ScopedEnvironment homeVariable("HOME", home);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Lives for one row, so the former value is back before the next row sets its own, while
        // HOME stays replaced for the whole loop.
        const ScopedEnvironment dataHome("XDG_DATA_HOME", row.dataHome);
        EXPECT_EQ(hosting::defaultResultFolder(), row.folder);
        // The empty path must lead to the same folder that defaultResultFolder names, and opening
        // it creates the folder.
        EXPECT_EQ(hosting::RasterWorkspaceFactory().openFromFile("", 0)->path(), row.folder);
        EXPECT_TRUE(fs::is_directory(row.folder));
    }
}

TEST(RasterWorkspace, HostSettingOverridesTheDefaultForTheEmptyPath)
{
    ScratchFolder scratch;
    const ScopedEnvironment dataHome("XDG_DATA_HOME", scratch.file("data"));
    Application application;
    // Taken from the application rather than built directly as in the tests above, so that its
    // setting can reach the factory.
    const auto factory = application.factory()->newRasterWorkspaceFactory();
    EXPECT_EQ(application.resultFolder(), scratch.file("data") + "/tavimo/results");

    // Set after the factory was made: the setting is read when the folder is opened.
    application.setResultFolder(scratch.file("chosen"));
    EXPECT_EQ(application.resultFolder(), scratch.file("chosen"));
    EXPECT_EQ(factory->openFromFile("", 0)->path(), scratch.file("chosen"));
    // An explicit path wins over the setting, which counts for the empty path alone.
    EXPECT_EQ(factory->openFromFile(scratch.file("explicit"), 0)->path(), scratch.file("explicit"));

    // An empty setting means "none" and brings back the default from the environment.
    application.setResultFolder("");
    EXPECT_EQ(factory->openFromFile("", 0)->path(), scratch.file("data") + "/tavimo/results");
}

} // namespace
} // namespace tavimo::gis
