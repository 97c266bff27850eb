#pragma once

// The common file dialog in its Save mode, set up by properties and then shown. The
// properties keep the values they were given; ShowSave puts the chosen path into FileName.

#include <QString>

#include <stdexcept>

namespace tavimo::ui {

// What ShowSave throws when the user cancels and CancelIsError is set.
class CancelError : public std::runtime_error {
public:
    CancelError() : std::runtime_error("Cancel was selected.") {}
};

inline constexpr long kFileDialogOverwritePrompt = 0x2; // ask before replacing a file
inline constexpr long kFileDialogPathMustExist = 0x800; // refuse a folder that does not exist

class CommonDialog {
public:
    QString FileName;   // initial name (a pattern like "*.txt" only filters); then the choice
    QString DefaultExt; // ".txt": added to a name typed without an extension
    QString DialogTitle;
    QString InitDir;            // the folder the dialog opens in; empty: the toolkit's choice
    QString Filter;             // "Description|pattern|Description|pattern..."
    bool CancelIsError = false; // a cancel is reported by throwing CancelError
    long Flags = 0;

    // Shows the dialog modally. Returns when the user confirmed a file name (FileName then
    // holds its full path); on cancel throws CancelError if CancelIsError is set, otherwise
    // returns with FileName emptied.
    void showSave();
    // The same for a file that exists, to be read.
    void showOpen();
};

} // namespace tavimo::ui
