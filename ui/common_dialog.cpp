/*
 * Passes the dialog itself to the modal services; on a cancel FileName is emptied before
 * CancelError is thrown, so no earlier name survives.
 */
#include "ui/common_dialog.h"

#include "ui/modal_services.h"

namespace tavimo::ui {

void CommonDialog::showSave()
{
    if (!services().showSave(*this)) {
        FileName.clear();
        if (CancelIsError) {
            throw ui::CancelError();
        }
    }
}

void CommonDialog::showOpen()
{
    if (!services().showOpen(*this)) {
        FileName.clear();
        if (CancelIsError) {
            throw ui::CancelError();
        }
    }
}

} // namespace tavimo::ui
