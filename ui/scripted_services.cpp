/*
 * Plays the user from a script, so that dialogs run without anyone at the screen. Questions,
 * prompts, file dialogs and modal showings each take the next entry from the front of their own
 * queue, so order matters only within one kind. What is asked is recorded before an answer is
 * looked for, so unexpected requests are in the records too. A request that finds its queue empty
 * is noted as a problem and treated as refused or cancelled instead of waiting.
 */
#include "ui/scripted_services.h"

#include "ui/common_dialog.h"
#include "ui/form.h"

#include <QDialog>

namespace tavimo::ui {

void ScriptedServices::onModal(const QString& formName, FormAction action)
{
    m_modalSteps.push_back({formName, std::move(action)});
}

void ScriptedServices::answerPrompt(const QString& answer)
{
    m_promptAnswers.emplace_back(answer);
}

void ScriptedServices::cancelPrompt()
{
    // An entry without a value is a cancel, which still uses up one turn in the queue. For prompts
    // the caller sees the same empty text as for an empty answer.
    m_promptAnswers.emplace_back(std::nullopt);
}

void ScriptedServices::answerQuestion(bool yes)
{
    m_questionAnswers.push_back(yes);
}

void ScriptedServices::answerSave(const QString& path)
{
    m_saveAnswers.emplace_back(path);
}

void ScriptedServices::answerOpen(const QString& path)
{
    m_openAnswers.push_back(path);
}

void ScriptedServices::cancelSave()
{
    m_saveAnswers.emplace_back(std::nullopt);
}

// Adds the unused script entries to the problems met so far. Nothing is consumed, but a call
// before the script has run its course also lists the steps still to come.
QStringList ScriptedServices::problems() const
{
    QStringList all = m_problems;
    for (const auto& step : m_modalSteps) {
        all << QStringLiteral("%1 was never shown modally").arg(step.formName);
    }
    if (!m_promptAnswers.empty()) {
        all << QStringLiteral("%1 prompt answer(s) left unused").arg(m_promptAnswers.size());
    }
    if (!m_questionAnswers.empty()) {
        all << QStringLiteral("%1 question answer(s) left unused").arg(m_questionAnswers.size());
    }
    if (!m_openAnswers.empty()) {
        all << QStringLiteral("%1 open dialog answer(s) left unused").arg(m_openAnswers.size());
    }
    if (!m_saveAnswers.empty()) {
        all << QStringLiteral("%1 save dialog answer(s) left unused").arg(m_saveAnswers.size());
    }
    return all;
}

void ScriptedServices::messageBox(const QString& text, const QString& title, MessageIcon icon)
{
    m_messages.push_back({text, title, icon});
}

bool ScriptedServices::question(const QString& text, const QString& title)
{
    m_questions.push_back({text, title, MessageIcon::None});
    if (m_questionAnswers.empty()) {
        m_problems << QStringLiteral("unexpected question: %1").arg(text);
        return false;
    }
    const bool yes = m_questionAnswers.front();
    m_questionAnswers.pop_front();
    return yes;
}

QString ScriptedServices::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    m_prompts.push_back({prompt, title, defaultText});
    if (m_promptObserver) {
        // Runs before the queue is checked, so the observer sees unexpected prompts too, and an
        // answer queued from within it still serves this prompt.
        m_promptObserver(m_prompts.back());
    }
    if (m_promptAnswers.empty()) {
        m_problems << QStringLiteral("unexpected prompt: %1").arg(prompt);
        return {};
    }
    const std::optional<QString> answer = m_promptAnswers.front();
    m_promptAnswers.pop_front();
    return answer.value_or(QString());
}

bool ScriptedServices::showSave(CommonDialog& dialog)
{
    // Copies the settings before FileName is overwritten below, so the record shows what the
    // caller asked for, not the answer.
    m_saveDialogs.push_back({dialog.FileName, dialog.DefaultExt, dialog.DialogTitle, dialog.InitDir, dialog.Filter,
                             dialog.CancelIsError, dialog.Flags});
    if (m_saveAnswers.empty()) {
        m_problems << QStringLiteral("unexpected save dialog: %1").arg(dialog.DialogTitle);
        return false;
    }
    const std::optional<QString> answer = m_saveAnswers.front();
    m_saveAnswers.pop_front();
    if (!answer) {
        return false;
    }
    // The path is handed over exactly as scripted; unlike the Qt version, it is neither made
    // absolute nor checked for an existing folder.
    dialog.FileName = *answer;
    return true;
}

bool ScriptedServices::showOpen(CommonDialog& dialog)
{
    m_openDialogs.push_back({dialog.FileName, dialog.DefaultExt, dialog.DialogTitle, dialog.InitDir, dialog.Filter,
                             dialog.CancelIsError, dialog.Flags});
    if (m_openAnswers.empty()) {
        m_problems << QStringLiteral("unexpected open dialog: %1").arg(dialog.DialogTitle);
        return false;
    }
    dialog.FileName = m_openAnswers.front();
    m_openAnswers.pop_front();
    return true;
}

void ScriptedServices::runModal(Form& form)
{
    m_modalShows << form.name();
    if (QDialog* window = form.window()) {
        // show() returns at once, unlike exec(), so the scripted action runs on this call stack
        // with the form visible.
        window->show();
    }
    if (m_modalSteps.empty()) {
        m_problems << QStringLiteral("unexpected modal showing of %1").arg(form.name());
        form.hide();
        return;
    }
    // The step leaves the queue before its action runs, because the action may open another form
    // and re-enter this method, which must then find the following step. If A hides and opens B,
    // and B hides and shows A again, the script needs A, B, A: the second showing of A starts only
    // after A's first action has returned.
    const ModalStep step = std::move(m_modalSteps.front());
    m_modalSteps.pop_front();
    // A step for another form is used up all the same, so one showing out of order can make later
    // ones mismatch as well.
    if (step.formName != form.name()) {
        m_problems << QStringLiteral("%1 shown modally where the script expected %2").arg(form.name(), step.formName);
        form.hide();
        return;
    }
    const FormAction& action = step.action;
    if (action) {
        action(form);
    }
    // An action has to hide or unload its form, as a user would. One left open, also by an empty
    // action, is reported and hidden, so the caller gets back a form that is no longer shown.
    if (form.isVisible()) {
        m_problems << QStringLiteral("%1 was still open when its script ended").arg(form.name());
        form.hide();
    }
}

} // namespace tavimo::ui
