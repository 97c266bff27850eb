#pragma once

#include "hosting/progress.h"

#include <QPointer>
#include <QProgressDialog>

#include <memory>
#include <string>

namespace tavimo::app {

// The modal progress dialog with Cancel that long work of the GIS (the map algebra)
// shows. It runs on the user-interface thread inside the work, so each report lets Qt
// handle pending events: the dialog repaints and its Cancel button can be pressed.
class ProgressDialogMonitor final : public hosting::ProgressMonitor {
public:
    // parent: the window the dialog sits over (the active modal dialog, if any).
    ProgressDialogMonitor(QWidget* parent, const QString& title);
    ~ProgressDialogMonitor() override;

    bool report(double fractionDone) override;

    QProgressDialog* dialog() const { return m_dialog; }

private:
    QPointer<QProgressDialog> m_dialog;
};

// The factory an Application takes: each piece of work gets a dialog over the window on
// top at that moment (a command's own modal dialog, or else fallbackParent).
hosting::ProgressMonitorFactory progressDialogFactory(QWidget* fallbackParent);

// The dialog's window title and the object name tests find it by.
inline const QString kProgressDialogObjectName = QStringLiteral("mapAlgebraProgress");

} // namespace tavimo::app
