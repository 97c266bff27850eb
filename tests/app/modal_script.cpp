#include "modal_script.h"

#include <QDateTime>
#include <QDialog>
#include <QTimer>

namespace tavimo::app::testing {

namespace {

// How often the script looks for the window of its next step.
constexpr int kPollMilliseconds = 10;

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
    m_stepStarted = QDateTime::currentMSecsSinceEpoch();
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
        if (QDateTime::currentMSecsSinceEpoch() - m_stepStarted > m_timeout) {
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
        if (step.act(widget)) {
            m_stepStarted = QDateTime::currentMSecsSinceEpoch();
        } else {
            m_steps.push_front(std::move(step));
        }
        return;
    }
    if (QDateTime::currentMSecsSinceEpoch() - m_stepStarted > m_timeout) {
        giveUp();
        return;
    }
    QTimer::singleShot(kPollMilliseconds, next);
}

void ModalScript::giveUp()
{
    m_failure = "timed out waiting for: " + m_steps.front().what;
    m_steps.clear();
    closeModals();
}

void ModalScript::closeModals()
{
    // Every modal window goes, so that the test gets control back and can report.
    QTimer::singleShot(0, [] {
        while (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
            if (QApplication::activeModalWidget() == modal) {
                modal->hide();
            }
        }
    });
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
