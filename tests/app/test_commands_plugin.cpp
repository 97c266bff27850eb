// A plug-in library for the host's tests: commands in two categories, one that fails when
// clicked, one disabled and checked, and one that counts its clicks on the map's layers.

#include "host/api/application.h"
#include "host/api/plugin_entry.h"

#include <cstring>
#include <string>

namespace {

using tavimo::host::HostError;
using tavimo::host::IApplication;
using tavimo::host::ICommand;
using tavimo::host::IHostObject;

// Shared answers for the test commands: enabled, unchecked, no help and no bitmap. Subclasses
// supply their texts and OnClick, and override a state only where the test needs another.
class TestCommand : public ICommand {
public:
    bool Enabled() const override { return true; }
    bool Checked() const override { return false; }
    std::string HelpFile() const override { return {}; }
    long HelpContextID() const override { return 0; }
    long Bitmap() const override { return 0; }
    // Must run before LayerCountCommand::OnClick, which dereferences the application stored here.
    void OnCreate(std::shared_ptr<IHostObject> hook) override
    {
        m_application = tavimo::host::queryInterface<IApplication>(hook, "an application object");
    }

protected:
    std::shared_ptr<IApplication> m_application;
};

class FailingCommand final : public TestCommand {
public:
    std::string Name() const override { return "TestCommand_Fail"; }
    std::string Caption() const override { return "Fail"; }
    std::string Tooltip() const override { return "Fails on purpose"; }
    std::string Message() const override { return "Shows how the host reports a failed command"; }
    std::string Category() const override { return "Test Tools"; }
    // The exception leaves OnClick on purpose, so the host has to catch and report it.
    void OnClick() override { throw HostError("The test command failed on purpose."); }
};

// Reverses both state defaults of TestCommand, so a host that ignores Enabled or Checked shows a
// visible difference.
class DisabledCommand final : public TestCommand {
public:
    bool Enabled() const override { return false; }
    bool Checked() const override { return true; }
    std::string Name() const override { return "TestCommand_Disabled"; }
    std::string Caption() const override { return "Disabled"; }
    std::string Tooltip() const override { return "Never runs"; }
    std::string Message() const override { return "A command that is switched off"; }
    std::string Category() const override { return "Test Tools"; }
    // Throws so that a click which gets through in spite of Enabled being false does not pass
    // unnoticed.
    void OnClick() override { throw HostError("A disabled command was clicked."); }
};

// Names the layer count of the focus map as the first layer's name: proof that the
// click reached the command with the host's application.
class LayerCountCommand final : public TestCommand {
public:
    std::string Name() const override { return "TestCommand_LayerCount"; }
    std::string Caption() const override { return "Count layers"; }
    std::string Tooltip() const override { return "Counts the layers"; }
    std::string Message() const override { return "Renames the top layer after the layer count"; }
    std::string Category() const override { return "Other Tools"; }
    void OnClick() override
    {
        // Needs a focus map with a layer at index 0. On a map of eight layers the top one is
        // renamed "layers: 8".
        auto document = tavimo::host::queryInterface<tavimo::host::IMapDocument>(m_application->document(),
                                                                                 "a map document");
        auto map = document->focusMap();
        map->layer(0)->setName("layers: " + std::to_string(map->layerCount()));
    }
};

// The order matters: createInstance picks the class to build by its index in this table. The
// category here repeats what the command's own Category returns.
const tavimo::host::PluginClassInfo kClasses[] = {
    {"apptest.clsFailingCmd", "{5d1c9a52-8d0e-4c47-9d0b-6c1f8e2a7f01}", "{5d1c9a52-8d0e-4c47-9d0b-6c1f8e2a7f00}",
     "Test Tools", "Apartment"},
    {"apptest.clsDisabledCmd", "{5d1c9a52-8d0e-4c47-9d0b-6c1f8e2a7f02}", "{5d1c9a52-8d0e-4c47-9d0b-6c1f8e2a7f00}",
     "Test Tools", "Apartment"},
    {"apptest.clsLayerCountCmd", "{5d1c9a52-8d0e-4c47-9d0b-6c1f8e2a7f03}", "{5d1c9a52-8d0e-4c47-9d0b-6c1f8e2a7f00}",
     "Other Tools", "Apartment"},
};

// Returns a new object that the caller owns and hands back through destroyInstance, or null when
// the id matches no entry.
ICommand* createInstance(const char* id)
{
    // Either identifier of an entry will do, the progId or the classId. The comparison is exact,
    // so case and braces count.
    const auto is = [id](int i) {
        return std::strcmp(id, kClasses[i].progId) == 0 || std::strcmp(id, kClasses[i].classId) == 0;
    };
    if (is(0)) {
        return new FailingCommand;
    }
    if (is(1)) {
        return new DisabledCommand;
    }
    if (is(2)) {
        return new LayerCountCommand;
    }
    return nullptr;
}

// Pairs with the new in createInstance, so objects are allocated and freed inside this library.
void destroyInstance(ICommand* instance)
{
    delete instance;
}

// The 3 is the length of kClasses and has to change with it, as do the index checks in
// createInstance.
const tavimo::host::PluginEntry kEntry = {
    tavimo::host::kPluginAbiVersion, "apptest", kClasses, 3, &createInstance, &destroyInstance};

} // namespace

TAVIMO_DECLARE_PLUGIN_ENTRY()
{
    // The entry has static storage, so the pointer stays valid after the call for as long as the
    // library is loaded.
    return &kEntry;
}
