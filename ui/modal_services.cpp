/*
 * Routes the free dialog functions to the thread's innermost override, or to a Qt implementation
 * made when the thread first needs one.
 */
#include "ui/modal_services.h"

#include "ui/qt_modal_services.h"

namespace tavimo::ui {

namespace {
thread_local ModalServices* t_current = nullptr;
}

ModalServices& services()
{
    if (t_current) {
        return *t_current;
    }
    thread_local QtModalServices qtServices;
    return qtServices;
}

ServicesOverride::ServicesOverride(ModalServices& replacement) : m_previous(t_current)
{
    t_current = &replacement;
}

// Puts back what was current at construction, so nested overrides must end in reverse order, or an
// ended one's services become current again.
ServicesOverride::~ServicesOverride()
{
    t_current = m_previous;
}

void msgBox(const QString& text, const QString& title, MessageIcon icon)
{
    services().messageBox(text, title, icon);
}

bool askYesNo(const QString& text, const QString& title)
{
    return services().question(text, title);
}

QString inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return services().inputBox(prompt, title, defaultText);
}

} // namespace tavimo::ui
