#pragma once

#include "host/api/host_error.h"

#include <memory>
#include <string>

namespace tavimo::host {

// A command a host places on a toolbar or in a menu. Members in the order of the
// interface. Properties return their values without touching other state, whether or not
// OnCreate has run. OnCreate and OnClick report failure by throwing: the host shows the
// description (what()) to the user; the command shows nothing of its own.
class ICommand {
public:
    virtual ~ICommand() = default;

    virtual bool Enabled() const = 0;
    virtual bool Checked() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string Caption() const = 0;
    virtual std::string Tooltip() const = 0;
    virtual std::string Message() const = 0;
    virtual std::string HelpFile() const = 0;
    virtual long HelpContextID() const = 0;
    virtual long Bitmap() const = 0; // 0: no bitmap
    virtual std::string Category() const = 0;
    // hook is the host's application object (IApplication); anything else fails.
    virtual void OnCreate(std::shared_ptr<IHostObject> hook) = 0;
    virtual void OnClick() = 0;
};

} // namespace tavimo::host
