/*
 * Answers requests for messages, questions, text and files with Qt dialogs that live on the stack,
 * have the active window as parent and block in exec() until the user is done. A form is
 * different: its own window is run instead. The file dialogs read their settings from a
 * CommonDialog and write back only FileName, and only once the user has confirmed, so a cancel
 * leaves the caller's value as it was.
 */
#include "ui/qt_modal_services.h"

#include "ui/common_dialog.h"
#include "ui/form.h"

#include <QApplication>
#include <QDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace tavimo::ui {

namespace {

// None leaves the switch by break and shares the final return, so a value outside the enumeration
// also gives a box without an icon.
QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

bool isPattern(const QString& fileName)
{
    return fileName.contains(QLatin1Char('*')) || fileName.contains(QLatin1Char('?'));
}

} // namespace

QString displayLineBreaks(QString text)
{
    // Pairs go first: if lone CRs were replaced before them, "a\r\nb" would become "a\n\nb", with
    // an empty line in between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStringList qtNameFilters(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Takes the parts two by two; a last description without a pattern is dropped. An empty filter
    // splits into one empty part and so gives an empty list, which the callers take as a reason to
    // keep Qt's default filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString pattern = parts[i + 1].trimmed();
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt separates patterns by spaces and reads them from the parentheses: "Text
        // files|*.txt;*.csv" becomes "Text files (*.txt *.csv)", while "Text (*.txt)|*.txt" stays
        // as it is.
        if (!description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'))) {
            description += QStringLiteral(" (") + pattern + QLatin1Char(')');
        }
        filters << description;
    }
    return filters;
}

void QtModalServices::messageBox(const QString& text, const QString& title, MessageIcon icon)
{
    QMessageBox box(qtIcon(icon), title, displayLineBreaks(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtModalServices::question(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, displayLineBreaks(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    // Closing the box with Escape counts as No, so only an explicit Yes gives true.
    return box.exec() == QMessageBox::Yes;
}

QString QtModalServices::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(displayLineBreaks(prompt));
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.textValue();
}

bool QtModalServices::showSave(CommonDialog& settings)
{
    QFileDialog dialog(QApplication::activeWindow(), settings.DialogTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = qtNameFilters(settings.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    QString suffix = settings.DefaultExt;
    // Both ".txt" and "txt" end up as the suffix "txt".
    if (suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    dialog.setDefaultSuffix(suffix);
    if (!settings.InitDir.isEmpty()) {
        dialog.setDirectory(settings.InitDir);
    }
    // A pattern as the initial name only says what to list; the filter already does that.
    if (!settings.FileName.isEmpty() && !isPattern(settings.FileName)) {
        dialog.selectFile(settings.FileName);
    }
    // Qt asks before overwriting unless told otherwise, so the option is the reverse of the flag:
    // it is set when the flag is absent.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (settings.Flags & kFileDialogOverwritePrompt) == 0);

    // A refused choice runs the same dialog object again, so its settings carry over to the next
    // try; only a cancel leaves the loop without a file.
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) {
            continue;
        }
        const QFileInfo file(chosen.first());
        if ((settings.Flags & kFileDialogPathMustExist) && !file.absoluteDir().exists()) {
            QMessageBox::warning(&dialog, settings.DialogTitle,
                                 QCoreApplication::translate("tavimo::ui::QtModalServices",
                                                             "The folder %1 does not exist.\n"
                                                             "Please choose an existing folder.")
                                     .arg(QDir::toNativeSeparators(file.absolutePath())));
            continue;
        }
        settings.FileName = file.absoluteFilePath();
        return true;
    }
    return false;
}

bool QtModalServices::showOpen(CommonDialog& settings)
{
    QFileDialog dialog(QApplication::activeWindow(), settings.DialogTitle);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = qtNameFilters(settings.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    // No loop is needed here, because the ExistingFile mode already keeps the dialog open until an
    // existing file is chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    settings.FileName = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
    return true;
}

void QtModalServices::runModal(Form& form)
{
    // exec() returns once the window is hidden. Unloading ends it too, since Form hides its window
    // before scheduling the deletion. Without a window there is nothing to wait for, and the call
    // returns at once.
    if (QDialog* window = form.window()) {
        window->exec();
    }
}

} // namespace tavimo::ui
