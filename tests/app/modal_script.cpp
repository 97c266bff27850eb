#include "modal_script.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace tavimo::app::testing {

namespace {

// How often the script looks for the window of its next step.
constexpr int kPollMilliseconds = 10;
// How long closing the windows left open may take before the program gives up on itself.
constexpr qint64 kCloseMilliseconds = 10000;

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Closes the modal window on top, then the next one from a timer of its own. Closing a
// window may open another in a loop of its own (step 2 asks before it discards typed
// values), and only a timer that fires inside that loop can reach it; a question is
// answered Yes, so that the window that asked goes too.
void closeModalsUntil(qint64 deadline)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        return;
    }
    if (now() > deadline) {
        // A test that cannot get its windows closed would wait for ever: better end it here,
        // saying what stayed.
        std::fprintf(stderr, "the test could not close its windows; still open: %s\n", openWindowsText().c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    QTimer::singleShot(kPollMilliseconds, [deadline] { closeModalsUntil(deadline); });
    if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(QMessageBox::Yes)) {
        box->button(QMessageBox::Yes)->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
    if (QApplication::activeModalWidget() == modal) {
        modal->hide();
    }
}

} // namespace

ModalScript::ModalScript(int timeoutMilliseconds) : m_timeout(timeoutMilliseconds) {}

ModalScript::~ModalScript()
{
    *m_token = false;
}

ModalScript& ModalScript::then(std::string what, Find find, Act act)
{
    return retry(std::move(what), std::move(find), [act = std::move(act)](QWidget* widget) {
        act(widget);
        return true;
    });
}

ModalScript& ModalScript::retry(std::string what, Find find, std::function<bool(QWidget*)> act)
{
    m_steps.push_back({std::move(what), std::move(find), std::move(act)});
    return *this;
}

void ModalScript::start()
{
    m_stepStarted = now();
    poll();
}

void ModalScript::poll()
{
    if (!m_failure.empty()) {
        return;
    }
    // Each poll is its own single-shot timer, so a step whose action blocks in a modal
    // loop does not keep the next step from running inside that loop.
    std::weak_ptr<bool> alive = m_token;
    const auto next = [this, alive] {
        if (alive.lock()) {
            poll();
        }
    };
    if (m_steps.empty()) {
        // Every step ran; a window still open after that would block the test for good.
        if (!activeModal()) {
            return;
        }
        if (now() - m_stepStarted > m_timeout) {
            m_failure = "a window stayed open after the last step: " + activeModal()->windowTitle().toStdString();
            closeModals();
            return;
        }
        QTimer::singleShot(kPollMilliseconds, next);
        return;
    }
    if (QWidget* widget = m_steps.front().find()) {
        // Taken off before it acts: the action may block, and the polls inside its loop
        // must see the next step.
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        QTimer::singleShot(kPollMilliseconds, next);
        // A window just shown or resized by the window manager lays itself out from the
        // queue: act on the geometry the user sees.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (step.act(widget)) {
            m_stepStarted = now();
        } else {
            m_steps.push_front(std::move(step));
        }
        return;
    }
    if (now() - m_stepStarted > m_timeout) {
        giveUp();
        return;
    }
    QTimer::singleShot(kPollMilliseconds, next);
}

void ModalScript::giveUp()
{
    m_failure = "timed out waiting for: " + m_steps.front().what + " (open: " + openWindowsText() + ")";
    m_steps.clear();
    closeModals();
}

void ModalScript::closeModals()
{
    // Every modal window goes, so that the test gets control back and can report.
    QTimer::singleShot(0, [] { closeModalsUntil(now() + kCloseMilliseconds); });
}

std::string openWindowsText()
{
    QStringList windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            windows << QStringLiteral("%1 \"%2\"%3")
                           .arg(QString::fromLatin1(widget->metaObject()->className()), widget->windowTitle(),
                                widget == QApplication::activeModalWidget() ? QStringLiteral(" (modal, on top)")
                                                                            : QString());
        }
    }
    return windows.isEmpty() ? std::string("none") : windows.join(QStringLiteral(", ")).toStdString();
}

QWidget* visibleWindowNamed(const QString& objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == objectName) {
            return widget;
        }
    }
    return nullptr;
}

QWidget* activeModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

} // namespace tavimo::app::testing
