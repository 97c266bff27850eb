/*
 * Works in two passes: the first collects the letters captions already mark, the second marks the
 * first free letter in each remaining caption, so no button takes a letter that a later one
 * already has.
 */
#include "ui/mnemonics.h"

#include <QAbstractButton>
#include <QSet>

namespace tavimo::ui {

namespace {

// The letter after a single '&' of text; a null character when there is none ("&&" is an
// ampersand shown as such).
QChar mnemonicOf(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                return text[i + 1].toLower();
            }
            // Skips the second '&' of a pair; otherwise "A&&B" would seem to mark B.
            ++i;
        }
    }
    return QChar();
}

} // namespace

void giveMnemonics(const std::vector<QAbstractButton*>& buttons)
{
    QSet<QChar> taken;
    for (QAbstractButton* button : buttons) {
        if (const QChar own = mnemonicOf(button->text()); !own.isNull()) {
            taken.insert(own);
        }
    }
    for (QAbstractButton* button : buttons) {
        QString text = button->text();
        if (!mnemonicOf(text).isNull()) {
            continue;
        }
        // With "Open" before "Options", o goes to the first, so the second becomes "O&ptions".
        for (int i = 0; i < text.size(); ++i) {
            const QChar letter = text[i].toLower();
            if (text[i].isLetter() && !taken.contains(letter)) {
                taken.insert(letter);
                text.insert(i, QLatin1Char('&'));
                button->setText(text);
                break;
            }
        }
    }
}

} // namespace tavimo::ui
