/*
 * Checks how the host loads plug-in libraries, lists and creates their classes, and words its
 * refusals. The tests load a library through PluginLibrary::load, go on to classes() or create(),
 * and compare refusals as text through messageOf. liveInstances looks into the same loaded library
 * from outside, so a test can tell whether released commands reached the plug-in's own count. The
 * last test runs loadPluginFolder over a temporary folder that mixes a working plug-in with files
 * that are none.
 */
#include "host/api/plugin_loader.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace tavimo::host {
namespace {

namespace fs = std::filesystem;

// Turns a refusal into text that can be compared. Exceptions other than HostError pass through and
// fail the test, and an action that returns normally gives a text that equals none of the expected
// messages.
std::string messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const HostError& error) {
        return error.what();
    }
    return "(no failure)";
}

// The test plug-in's count of its live instances, read while the library is loaded.
int liveInstances()
{
    // RTLD_NOLOAD gives a handle only if the library is already loaded, so asking for the count
    // never loads it. A result of -1 thus means "not loaded", which a test can tell from 0 live
    // instances.
    void* handle = dlopen(TEST_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (!handle) {
        return -1;
    }
    auto count = reinterpret_cast<int (*)()>(dlsym(handle, "tavimo_test_plugin_live_instances"));
    const int live = count ? count() : -1;
    // Even with RTLD_NOLOAD a successful dlopen adds a reference; without this dlclose the probe
    // itself would keep the library loaded.
    dlclose(handle);
    return live;
}

TEST(PluginEntry, ListsTheClassesOfTheLibrary)
{
    const auto library = PluginLibrary::load(TEST_PLUGIN_PATH);
    EXPECT_EQ(library->path(), TEST_PLUGIN_PATH);
    EXPECT_STREQ(library->entry().libraryName, "tavimotest");
    const auto classes = library->classes();
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_STREQ(classes[0].progId, "tavimotest.clsFirstCmd");
    EXPECT_STREQ(classes[0].classId, "{6f1c2a9e-3b7d-4e21-9a5c-0d8e4f2b7a11}");
    EXPECT_STREQ(classes[0].typeLibraryId, "{0b9d7e3c-5a21-4f68-8c4e-7e2d1a6b9c30}");
    EXPECT_STREQ(classes[0].category, "Developer Samples");
    EXPECT_STREQ(classes[0].threadingModel, "Apartment");
    EXPECT_STREQ(classes[1].progId, "tavimotest.clsSecondCmd");
    EXPECT_STREQ(classes[1].category, "Test Tools");
}

TEST(PluginEntry, CreatesByProgrammaticIdOrClassIdAndGivesInstancesBack)
{
    // Not const, because the test drops its own reference further down.
    auto library = PluginLibrary::load(TEST_PLUGIN_PATH);
    {
        const auto first = PluginLibrary::create(library, "tavimotest.clsFirstCmd");
        const auto second = PluginLibrary::create(library, "{c42e8b17-9d6a-4b3f-a1e5-58f7c3d20e94}");
        EXPECT_EQ(first->Caption(), "First");
        EXPECT_EQ(first->Category(), "Developer Samples");
        EXPECT_EQ(second->Caption(), "Second");
        EXPECT_EQ(second->Category(), "Test Tools");
        EXPECT_EQ(liveInstances(), 2);
    }
    // Both commands have died with the block, but library still holds the plug-in, so the count
    // reads 0 and not -1.
    EXPECT_EQ(liveInstances(), 0) << "the host did not give its instances back to the library";

    // An instance keeps its library loaded after the host dropped the library itself.
    auto command = PluginLibrary::create(library, "tavimotest.clsSecondCmd");
    // From here on command alone has to keep the library loaded; if it did not, the count below
    // would be -1 instead of 1.
    library.reset();
    EXPECT_EQ(command->Caption(), "Second");
    EXPECT_EQ(liveInstances(), 1);
}

TEST(PluginEntry, UnknownIdIsRefusedByName)
{
    const auto library = PluginLibrary::load(TEST_PLUGIN_PATH);
    // An id that no class has, a known id in capitals (ids are compared with their case), a class
    // id that no class has, and the empty id.
    for (const std::string id :
         {"tavimotest.clsThirdCmd", "TAVIMOTEST.CLSFIRSTCMD", "{00000000-0000-0000-0000-000000000000}", ""}) {
        EXPECT_EQ(messageOf([&] { PluginLibrary::create(library, id); }),
                  std::string("The plug-in ") + TEST_PLUGIN_PATH + " has no class \"" + id + "\"");
    }
}

TEST(PluginEntry, LibrariesThatAreNoPluginsAreRefusedWithTheirReason)
{
    EXPECT_EQ(messageOf([] { PluginLibrary::load(NO_ENTRY_LIBRARY_PATH); }),
              std::string(NO_ENTRY_LIBRARY_PATH) + " is not a tavimo plug-in: it exports no tavimo_plugin_entry");
    EXPECT_EQ(messageOf([] { PluginLibrary::load(OTHER_ABI_PLUGIN_PATH); }),
              std::string(OTHER_ABI_PLUGIN_PATH) +
                  " was built for plug-in interface version 99, this host speaks version 1");
    // The text after the second colon comes from the dynamic loader, so it follows the wording of
    // the C library and its message language.
    const std::string missing = "/nonexistent/libnothing.so";
    EXPECT_EQ(messageOf([&] { PluginLibrary::load(missing); }),
              "Cannot load plug-in " + missing + ": " + missing +
                  ": cannot open shared object file: No such file or directory");
}

TEST(PluginEntry, FolderLoadsThePluginsAndReportsTheOthers)
{
    // mkdtemp overwrites the six X in place, so pattern holds the real folder name only after the
    // call.
    std::string pattern = (fs::temp_directory_path() / "tavimo-plugins-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    fs::copy_file(TEST_PLUGIN_PATH, folder / "a_commands.so");
    fs::copy_file(NO_ENTRY_LIBRARY_PATH, folder / "b_helpers.so");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the folder is loaded.
    std::ofstream(folder / "c_broken.so") << "not a library\n";
    std::ofstream(folder / "readme.txt") << "not a library either\n";

    std::vector<std::string> failures;
    const auto libraries = loadPluginFolder(folder.string(), &failures);
    // Of the four files one loads and two are reported; readme.txt appears in neither list.
    ASSERT_EQ(libraries.size(), 1u);
    EXPECT_EQ(libraries[0]->path(), (folder / "a_commands.so").string());
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0],
              (folder / "b_helpers.so").string() + " is not a tavimo plug-in: it exports no tavimo_plugin_entry");
    // rfind with position 0 tests for a prefix. The rest of the message is the loader's own and is
    // left open.
    EXPECT_EQ(failures[1].rfind("Cannot load plug-in " + (folder / "c_broken.so").string() + ": ", 0), 0u)
        << failures[1];

    // With an error code a failed clean-up does not throw out of the test.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace
} // namespace tavimo::host
