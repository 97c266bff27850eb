#pragma once

// The modal message box and text prompt the dialogs use. Both go through the current modal
// services (modal_services.h), so that tests can answer them.

#include <QString>

namespace tavimo::ui {

// The title of messages that have none of their own: the component's name.
inline const QString kComponentTitle = QStringLiteral("tavimo");

enum class MessageIcon { None, Critical, Exclamation, Information };

// Shows text with a single OK button and waits until it is closed. A CR (character 13),
// alone or before a LF, breaks the line.
void msgBox(const QString& text, const QString& title = kComponentTitle, MessageIcon icon = MessageIcon::None);

// Asks a question with Yes and No buttons (No is the default) and waits for the answer;
// true for Yes.
bool askYesNo(const QString& text, const QString& title = kComponentTitle);

// Asks for a line of text; returns it, or the empty text when the user cancelled.
QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {});

} // namespace tavimo::ui
