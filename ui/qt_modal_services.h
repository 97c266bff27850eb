#pragma once

#include "ui/modal_services.h"

namespace tavimo::ui {

// The modal services over Qt Widgets: QMessageBox, QInputDialog, QFileDialog and QDialog's
// own modal loop (which ends when the dialog is hidden).
class QtModalServices : public ModalServices {
public:
    void messageBox(const QString& text, const QString& title, MessageIcon icon) override;
    bool question(const QString& text, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool showSave(CommonDialog& dialog) override;
    bool showOpen(CommonDialog& dialog) override;
    void runModal(Form& form) override;
};

// Text with CR LF or a lone CR as line breaks, as the toolkit displays it (LF only).
QString displayLineBreaks(QString text);

// The name filters of a QFileDialog for a filter text "Description|pattern|...": a
// description that does not end with its pattern in parentheses gets it appended.
QStringList qtNameFilters(const QString& filter);

} // namespace tavimo::ui
