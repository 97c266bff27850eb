#pragma once

// A dialog as the wizard uses it: one instance that lives on, and a window that comes and
// goes. The instance is in one of three states:
//
//   not loaded  no window (the state at first, and after an unload);
//   visible     the window is shown;
//   hidden      the window exists, with all its control contents, but is not shown.
//
// Showing a not-loaded instance, or touching one of its controls, loads it: the window and
// its controls are made from their design-time settings and the load handler runs.
// Showing a hidden instance only makes it visible again. Unloading runs the unload handler
// and destroys the window and everything its controls held, but keeps the instance, so the
// next showing loads it afresh. Showing modally blocks the caller until the instance is
// hidden or unloaded. Closing the window by its frame (or Escape) unloads it, unless the
// dialog says otherwise (onFrameClose).
//
// Modal showings never nest for one instance. A wizard step that hides itself and opens
// the next step is still inside its own modal loop while that next step runs; when the
// next step hides and shows the first one again ("< Previous"), the request is kept and
// the first step is shown modally again as soon as its earlier showing has ended, with
// everything it held. So the steps can go back and forth any number of times.
//
// Dialogs never own each other's windows: every window is top-level, so unloading one never
// takes another with it.

#include "host/api/application.h"
#include "state/dialog_slots.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace tavimo::ui {

class Form : public state::DialogInstance {
public:
    // name is the dialog's name ("frm_ahpCritDef"): its window's objectName.
    explicit Form(QString name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& name() const { return m_name; }

    // Every opener hands the application object over before showing the dialog.
    virtual void init(std::shared_ptr<host::IApplication> pApp) = 0;

    bool isLoaded() const { return !m_window.isNull(); }
    bool isVisible() const;
    QDialog* window() const { return m_window.data(); } // null while not loaded

    // Loads the instance if it is not loaded. When the load handler fails, the window is
    // destroyed again and the failure passed on: the instance stays not loaded.
    void load();
    // Loads if needed and shows modally. On its first showing after a load the window is
    // centred over opener (or over the screen when there is none); opener never owns it,
    // but the window manager keeps the window with the opener's main window (minimising one
    // minimises both, restoring one restores both).
    // Called while this instance's own modal showing is still running further up the call
    // stack, it returns at once and that showing starts over once it has ended.
    void showModal(QWidget* opener = nullptr);
    void hide();
    void unload();

    // Sizes a loaded window with a layout to what its contents ask for, but never beyond the
    // screen's available area, where its scroll bars take over.
    void fitToContents();

protected:
    // Makes the controls with their design-time settings and wires their events.
    virtual void createControls(QDialog& window) = 0;
    // Forgets the controls made by createControls: the window is about to go.
    virtual void releaseControls() {}
    virtual void onLoad() {}
    virtual void onUnload() {}
    virtual void onFrameClose() { unload(); }

    // The window, loading the instance first if needed (touching a control loads it).
    QDialog& loadedWindow();

private:
    friend class FormWindow;
    void destroyWindow();
    void keepWithMainWindowOf(QWidget* opener);

    QString m_name;
    QPointer<QDialog> m_window;
    bool m_placed = false;
    bool m_inModal = false;   // a showModal of this instance is running
    bool m_showAgain = false; // asked to show modally again while it was running
};

} // namespace tavimo::ui
