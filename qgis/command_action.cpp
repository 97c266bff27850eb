/*
 * Copies a command's caption, texts and enabled state into a QAction once, at construction, and
 * passes each trigger on to OnClick. Nothing here refreshes the action, so a later change in the
 * command does not show in it. What OnClick throws ends in the failure reporter.
 */
#include "qgis/command_action.h"

#include <QAction>
#include <QCoreApplication>

namespace tavimo::qgis {

CommandAction::CommandAction(std::shared_ptr<host::ICommand> command, FailureReporter reportFailure, QObject* parent)
    : QObject(parent),
      m_command(std::move(command)),
      m_reportFailure(std::move(reportFailure)),
      m_action(new QAction(this))
{
    // The parameter was moved from above, so the texts are read through m_command.
    m_action->setObjectName(QString::fromStdString(m_command->Name()));
    m_action->setText(QString::fromStdString(m_command->Caption()));
    m_action->setToolTip(QString::fromStdString(m_command->Tooltip()));
    m_action->setStatusTip(QString::fromStdString(m_command->Message()));
    m_action->setWhatsThis(QString::fromStdString(m_command->Message()));
    m_action->setEnabled(m_command->Enabled());
    connect(m_action, &QAction::triggered, this, &CommandAction::click);
}

CommandAction::~CommandAction() = default;

void CommandAction::click()
{
    // Taken before the command runs, so both handlers report under the caption the user clicked.
    const QString title = m_action->text();
    try {
        m_command->OnClick();
    } catch (const std::exception& failure) {
        m_reportFailure(title, QString::fromStdString(failure.what()));
    } catch (...) {
        m_reportFailure(
            title, QCoreApplication::translate("tavimo::qgis", "The command failed for a reason it did not describe"));
    }
}

} // namespace tavimo::qgis
