#include "ui/common_dialog.h"

#include "ui/modal_services.h"

namespace tavimo::ui {

void CommonDialog::ShowSave()
{
    if (!services().showSave(*this)) {
        FileName.clear();
        if (CancelIsError) {
            throw ui::CancelError();
        }
    }
}

void CommonDialog::ShowOpen()
{
    if (!services().showOpen(*this)) {
        FileName.clear();
        if (CancelIsError) {
            throw ui::CancelError();
        }
    }
}

} // namespace tavimo::ui
