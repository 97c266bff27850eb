// libtavimo.so as a host sees it: loaded through the plug-in loader, one class listed with
// its identity, created by programmatic id or class id.

#include "host/api/plugin_loader.h"

#include <gtest/gtest.h>

#include <regex>

namespace tavimo::host {
namespace {

TEST(TavimoPlugin, ListsTheAhpCommandWithItsIdentity)
{
    const auto library = PluginLibrary::load(TAVIMO_PLUGIN_PATH);
    EXPECT_STREQ(library->entry().libraryName, "tavimo");
    const auto classes = library->classes();
    // Fatal on a mismatch, because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(classes.size(), 1u);
    const PluginClassInfo& command = classes.front();
    EXPECT_STREQ(command.progId, "tavimo.clsTavimoRcCmd");
    EXPECT_STREQ(command.category, "Developer Samples");
    EXPECT_STREQ(command.threadingModel, "Apartment");
    // regex_match has to consume the whole string, so a lower-case digit, a missing brace or
    // trailing text fails the identity checks.
    const std::regex guid("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
    EXPECT_TRUE(std::regex_match(command.classId, guid)) << command.classId;
    EXPECT_TRUE(std::regex_match(command.typeLibraryId, guid)) << command.typeLibraryId;
    EXPECT_STRNE(command.classId, command.typeLibraryId);
}

TEST(TavimoPlugin, CreatesTheCommandByEitherIdAndNothingElse)
{
    const auto library = PluginLibrary::load(TAVIMO_PLUGIN_PATH);
    // Taken from the library's own listing, so the loop proves that a listed class id can be
    // passed straight back to create.
    const std::string classId = library->classes().front().classId;
    for (const std::string& id : {std::string("tavimo.clsTavimoRcCmd"), classId}) {
        SCOPED_TRACE(id);
        const auto command = PluginLibrary::create(library, id);
        EXPECT_EQ(command->Caption(), "AHP");
        EXPECT_EQ(command->Category(), "Developer Samples");
    }
    EXPECT_THROW(PluginLibrary::create(library, "tavimo.clsOther"), HostError);
    // The right name in the wrong case is refused too: the programmatic id is matched
    // case-sensitively.
    EXPECT_THROW(PluginLibrary::create(library, "TAVIMO.CLSTAVIMORCCMD"), HostError);
}

TEST(TavimoPlugin, ExportsOnlyItsEntry)
{
    // RTLD_NOW resolves every function symbol here, so an unresolved one fails the load with a
    // dlerror text instead of surfacing at a later call.
    void* handle = dlopen(TAVIMO_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    EXPECT_NE(dlsym(handle, TAVIMO_PLUGIN_ENTRY_SYMBOL), nullptr);
    // The per-thread analysis state stays inside the library.
    EXPECT_EQ(dlsym(handle, "_ZTHN6tavimo5state13criteriaCountE"), nullptr);
    // This is the mangled name of the variable itself; the _ZTH name above is its thread-local
    // initialisation function. Either one being found would mean the state is exported.
    EXPECT_EQ(dlsym(handle, "_ZN6tavimo5state13criteriaCountE"), nullptr);
    dlclose(handle);
}

} // namespace
} // namespace tavimo::host
