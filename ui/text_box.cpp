/*
 * Converts line ends where text crosses the widget's border: plain LF inside the box, CR LF for
 * those who call text().
 */
#include "ui/text_box.h"

#include "ui/qt_modal_services.h"

namespace tavimo::ui {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {}

QString TextBox::text() const
{
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TextBox::setText(const QString& text)
{
    setPlainText(displayLineBreaks(text));
}

} // namespace tavimo::ui
