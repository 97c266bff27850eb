#pragma once

// Everything that waits for the user: message boxes, prompts, the save dialog and the modal
// showing of a dialog. The dialogs reach them only through services(), which is the Qt
// implementation unless a test (or a host) has put another one in place for the thread.

#include "ui/message_box.h"

#include <QString>

namespace tavimo::ui {

class CommonDialog;
class Form;

class ModalServices {
public:
    virtual ~ModalServices() = default;

    virtual void messageBox(const QString& text, const QString& title, MessageIcon icon) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool question(const QString& text, const QString& title) = 0;
    // The answer, or the empty text on cancel.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // Shows dialog in Save mode; true with dialog.FileName set when the user confirmed.
    virtual bool showSave(CommonDialog& dialog) = 0;
    // Shows dialog in Open mode, for an existing file; true with dialog.FileName set when
    // the user confirmed.
    virtual bool showOpen(CommonDialog& dialog) = 0;
    // Called with form loaded and placed; returns once the form is hidden or unloaded.
    virtual void runModal(Form& form) = 0;
};

// The services in use on this thread.
ModalServices& services();

// Puts other services in place for this thread while it lives (they must outlive it).
class ServicesOverride {
public:
    explicit ServicesOverride(ModalServices& replacement);
    ~ServicesOverride();
    ServicesOverride(const ServicesOverride&) = delete;
    ServicesOverride& operator=(const ServicesOverride&) = delete;

private:
    ModalServices* m_previous;
};

} // namespace tavimo::ui
