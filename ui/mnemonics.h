#pragma once

// Alt+letter for the buttons of a dialog, from their translated captions: the captions stay
// as translated, with the key letter underlined.

#include <vector>

class QAbstractButton;

namespace tavimo::ui {

// Gives each button, in the order given (the most used first, so they get their first
// letters), the first letter of its caption that no button before it has, marked with '&'.
// A caption with a mnemonic already keeps it; one without a free letter gets none.
void giveMnemonics(const std::vector<QAbstractButton*>& buttons);

} // namespace tavimo::ui
