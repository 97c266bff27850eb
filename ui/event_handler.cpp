#include "ui/event_handler.h"

#include "ui/message_box.h"

#include <QCoreApplication>

#include <exception>

namespace tavimo::ui {

void RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& failure) {
        MsgBox(QString::fromStdString(failure.what()));
    } catch (...) {
        MsgBox(QCoreApplication::translate("tavimo", "An unexpected failure ended the action."));
    }
}

} // namespace tavimo::ui
