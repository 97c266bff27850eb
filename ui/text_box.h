#pragma once

// A multi-line text box whose text, as a program reads and writes it, ends its lines with
// CR LF; the box itself shows plain lines.

#include <QPlainTextEdit>

namespace tavimo::ui {

class TextBox : public QPlainTextEdit {
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
};

} // namespace tavimo::ui
