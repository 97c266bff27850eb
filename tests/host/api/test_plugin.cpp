// A tiny plug-in library for the tests of the plug-in entry: two command classes, and a
// count of the instances alive so that a test can see the host give them back.
#include "host/api/plugin_entry.h"

#include <cstring>
#include <string>

#ifndef TEST_PLUGIN_ABI_VERSION
// A build that defines the macro beforehand gets the same plug-in with another interface version;
// otherwise it is the host's own.
#define TEST_PLUGIN_ABI_VERSION tavimo::host::kPluginAbiVersion
#endif

namespace {

// A plain int without a lock: instances must not be created or destroyed on several threads at
// once.
int g_liveInstances = 0;

class TestCommand final : public tavimo::host::ICommand {
public:
    TestCommand(std::string caption, std::string category)
        : m_caption(std::move(caption)),
          m_category(std::move(category))
    {
        ++g_liveInstances;
    }
    ~TestCommand() override { --g_liveInstances; }

    bool Enabled() const override { return true; }
    bool Checked() const override { return false; }
    std::string Name() const override { return "CommandName_" + m_caption; }
    std::string Caption() const override { return m_caption; }
    std::string Tooltip() const override { return m_caption; }
    std::string Message() const override { return "Use the " + m_caption + " command"; }
    std::string HelpFile() const override { return {}; }
    long HelpContextID() const override { return 0; }
    long Bitmap() const override { return 0; }
    std::string Category() const override { return m_category; }
    // The command shares ownership of the hook until it dies or a later OnCreate replaces it.
    void OnCreate(std::shared_ptr<tavimo::host::IHostObject> hook) override { m_hook = std::move(hook); }
    void OnClick() override {}

private:
    std::string m_caption;
    std::string m_category;
    std::shared_ptr<tavimo::host::IHostObject> m_hook;
};

const tavimo::host::PluginClassInfo kClasses[] = {
    {"tavimotest.clsFirstCmd", "{6f1c2a9e-3b7d-4e21-9a5c-0d8e4f2b7a11}", "{0b9d7e3c-5a21-4f68-8c4e-7e2d1a6b9c30}",
     "Developer Samples", "Apartment"},
    {"tavimotest.clsSecondCmd", "{c42e8b17-9d6a-4b3f-a1e5-58f7c3d20e94}", "{0b9d7e3c-5a21-4f68-8c4e-7e2d1a6b9c30}",
     "Test Tools", "Apartment"},
};

// Compares id, which must not be null, exactly with both ids of each row; null means that no class
// matched. The caller owns the result and gives it back through destroyInstance.
tavimo::host::ICommand* createInstance(const char* id)
{
    for (const auto& info : kClasses) {
        if (std::strcmp(id, info.progId) == 0 || std::strcmp(id, info.classId) == 0) {
            // The caption follows the matched row, not the spelling of id: the class id of the
            // first row gives "First" as well.
            return new TestCommand(std::strcmp(info.progId, kClasses[0].progId) == 0 ? "First" : "Second",
                                   info.category);
        }
    }
    return nullptr;
}

void destroyInstance(tavimo::host::ICommand* instance)
{
    // Runs in the library that did the new, so both sides use the same allocator. Deleting null
    // does nothing.
    delete instance;
}

// The 2 is the number of rows in kClasses and has to change with it.
const tavimo::host::PluginEntry kEntry = {TEST_PLUGIN_ABI_VERSION, "tavimotest",   kClasses, 2,
                                          createInstance,          destroyInstance};

} // namespace

TAVIMO_DECLARE_PLUGIN_ENTRY()
{
    // The entry is static data of the library, so the pointer is valid only while the library
    // stays loaded.
    return &kEntry;
}

// C linkage and default visibility let dlsym find it under this plain name, which liveInstances in
// the entry test spells out as a string.
extern "C" __attribute__((visibility("default"))) int tavimo_test_plugin_live_instances()
{
    return g_liveInstances;
}
