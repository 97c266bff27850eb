#pragma once

// Modal services that answer from a script instead of waiting for a person, so that whole
// flows run headless with real widgets (QT_QPA_PLATFORM=offscreen):
//
//     ui::ScriptedServices script;
//     ui::ServicesOverride use(script);
//     script.onModal("frm_ahpCritDef", [](ui::Form& step1) { ...click buttons... });
//     script.answerPrompt("3");
//     command.OnClick();
//     EXPECT_EQ(script.messages().at(0).text, "...");
//     EXPECT_TRUE(script.problems().empty());
//
// Message boxes are recorded and answered OK at once. Questions, prompts and save dialogs
// take their answers from queues, in the order they are asked (an unforeseen question is
// answered No). A dialog shown modally is made visible
// and handed to the next queued action, which must name that dialog; when the action
// returns, the dialog must be hidden or unloaded, as a real modal loop would have ended
// only then. Anything the script did not foresee is noted in problems() and answered as a
// cancel, so that a faulty test fails instead of hanging.

#include "ui/modal_services.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tavimo::ui {

struct RecordedMessage {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
};

struct RecordedPrompt {
    QString prompt;
    QString title;
    QString defaultText;
};

// The save dialog's settings at the moment it was shown.
struct RecordedSaveDialog {
    QString fileName;
    QString defaultExt;
    QString title;
    QString initDir;
    QString filter;
    bool cancelError = false;
    long flags = 0;
};

class ScriptedServices : public ModalServices {
public:
    using FormAction = std::function<void(Form&)>;
    using PromptObserver = std::function<void(const RecordedPrompt&)>;

    // The next modal showing must be of the dialog named formName; action plays the user.
    void onModal(const QString& formName, FormAction action);
    void answerPrompt(const QString& answer);
    // The answer to the next question (AskYesNo): true for Yes.
    void answerQuestion(bool yes);
    void cancelPrompt();
    // Called while each prompt is open, before it is answered.
    void observePrompts(PromptObserver observer) { m_promptObserver = std::move(observer); }
    void answerSave(const QString& path);
    void cancelSave();
    // The answer to the next open-file dialog; its settings are recorded as a save dialog's.
    void answerOpen(const QString& path);

    const std::vector<RecordedMessage>& messages() const { return m_messages; }
    const std::vector<RecordedMessage>& questions() const { return m_questions; }
    const std::vector<RecordedPrompt>& prompts() const { return m_prompts; }
    const std::vector<RecordedSaveDialog>& saveDialogs() const { return m_saveDialogs; }
    const std::vector<RecordedSaveDialog>& openDialogs() const { return m_openDialogs; }
    const QStringList& modalShows() const { return m_modalShows; } // names, in order
    // What happened that the script did not foresee, or answers it held that nobody asked.
    QStringList problems() const;

    void messageBox(const QString& text, const QString& title, MessageIcon icon) override;
    bool question(const QString& text, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool showSave(CommonDialog& dialog) override;
    bool showOpen(CommonDialog& dialog) override;
    void runModal(Form& form) override;

private:
    struct ModalStep {
        QString formName;
        FormAction action;
    };

    std::deque<ModalStep> m_modalSteps;
    std::deque<std::optional<QString>> m_promptAnswers;
    std::deque<std::optional<QString>> m_saveAnswers;
    std::deque<bool> m_questionAnswers;
    std::deque<QString> m_openAnswers;
    PromptObserver m_promptObserver;

    std::vector<RecordedMessage> m_messages;
    std::vector<RecordedMessage> m_questions;
    std::vector<RecordedPrompt> m_prompts;
    std::vector<RecordedSaveDialog> m_saveDialogs;
    std::vector<RecordedSaveDialog> m_openDialogs;
    QStringList m_modalShows;
    QStringList m_problems;
};

} // namespace tavimo::ui
