#pragma once

#include "host/api/command.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;

namespace tavimo::qgis {

// The menu and toolbar entry of a command: a QAction that shows the command's Caption,
// Tooltip and Message (as status tip), is enabled from Enabled, and calls OnClick when
// triggered. A failure of OnClick must not unwind through Qt's event loop (QGIS would
// abort): it is caught and handed to reportFailure with the command's caption as title
// and the failure's description as text.
class CommandAction : public QObject {
    Q_OBJECT

public:
    using FailureReporter = std::function<void(const QString& title, const QString& description)>;

    CommandAction(std::shared_ptr<host::ICommand> command, FailureReporter reportFailure, QObject* parent = nullptr);
    ~CommandAction() override;

    QAction* action() const { return m_action; }
    const host::ICommand& command() const { return *m_command; }

private:
    void click();

    std::shared_ptr<host::ICommand> m_command;
    FailureReporter m_reportFailure;
    QAction* m_action;
};

} // namespace tavimo::qgis
