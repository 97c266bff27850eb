#pragma once

// The toolbar command "AHP": the one class the plug-in library offers. A host creates it,
// hands it its application object through OnCreate, asks it for its captions and calls
// OnClick when the user presses it; OnClick runs the AHP wizard (step 1 modally). The
// command holds no analysis logic of its own.

#include "host/api/application.h"
#include "host/api/command.h"

#include <memory>
#include <string>

namespace tavimo::host {

// The class's identity as the plug-in entry registers it.
inline constexpr const char* kTavimoRcCmdProgId = "tavimo.clsTavimoRcCmd";
inline constexpr const char* kTavimoRcCmdClassId = "{280D1F16-9CD2-437D-BC97-2BBAD989DD5A}";
inline constexpr const char* kTavimoTypeLibraryId = "{6D9625A6-083D-4AD0-8F38-AB6477FFC07E}";
inline constexpr const char* kTavimoRcCmdCategory = "Developer Samples";
inline constexpr const char* kTavimoRcCmdThreadingModel = "Apartment";

class clsTavimoRcCmd final : public ICommand {
public:
    bool Enabled() const override { return true; }
    bool Checked() const override { return false; }
    std::string Name() const override { return "CommandName_Ahp"; }
    std::string Caption() const override { return "AHP"; }
    std::string Tooltip() const override { return "AHP"; }
    std::string Message() const override { return "Use the AHP"; }
    std::string HelpFile() const override { return {}; }
    long HelpContextID() const override { return 0; }
    long Bitmap() const override { return 0; }
    std::string Category() const override { return kTavimoRcCmdCategory; }

    // Keeps hook, viewed as the host's application object; anything else fails.
    void OnCreate(std::shared_ptr<IHostObject> hook) override;
    // Opens wizard step 1 modally, without an owner window, and returns when the wizard has
    // ended or stepped aside. A failure (the map cannot be read, ...) is thrown to the host.
    void OnClick() override;

private:
    std::shared_ptr<IApplication> m_pApp;
};

} // namespace tavimo::host
