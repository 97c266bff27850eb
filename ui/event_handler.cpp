/*
 * Stops exceptions at the handler's edge: a std::exception is shown by its what() text, anything
 * else thrown by one fixed, translatable sentence.
 */
#include "ui/event_handler.h"

#include "ui/message_box.h"

#include <QCoreApplication>

#include <exception>

namespace tavimo::ui {

void runHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& failure) {
        msgBox(QString::fromStdString(failure.what()));
    } catch (...) {
        msgBox(QCoreApplication::translate("tavimo", "An unexpected failure ended the action."));
    }
}

} // namespace tavimo::ui
