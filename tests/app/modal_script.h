#pragma once

// Answers modal windows in tests. Modal dialogs run their own event loop, so a test
// cannot reach them by returning; instead it lists steps beforehand, each waiting for a
// window (or any state) and then acting on it, and the steps run from timers inside
// whatever loop is running.

#include <QApplication>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace tavimo::app::testing {

class ModalScript {
public:
    using Find = std::function<QWidget*()>;
    using Act = std::function<void(QWidget*)>;

    explicit ModalScript(int timeoutMilliseconds = 20000);
    ~ModalScript();

    // Once find() returns a widget, act on it. Steps run in order, one at a time; an
    // action may open a modal window of its own, the next step then runs inside it.
    ModalScript& then(std::string what, Find find, Act act);
    // The same, but the step stays until act returns true (tried again at every poll).
    ModalScript& retry(std::string what, Find find, std::function<bool(QWidget*)> act);
    void start();

    bool done() const { return m_steps.empty() && m_failure.empty(); }
    // The step that ran out of time, or empty.
    const std::string& failure() const { return m_failure; }

private:
    struct Step {
        std::string what;
        Find find;
        std::function<bool(QWidget*)> act; // true: the step is done
    };
    void poll();
    void giveUp();
    static void closeModals();

    std::deque<Step> m_steps;
    int m_timeout;
    qint64 m_stepStarted = 0;
    std::string m_failure;
    std::shared_ptr<bool> m_token = std::make_shared<bool>(true);
};

// A visible top-level window of class T (QMessageBox, QInputDialog, ...) whose title is
// title (any title when empty).
template <typename T>
T* visibleWindow(const QString& title = {})
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<T*>(widget);
        if (window && window->isVisible() && (title.isEmpty() || window->windowTitle() == title)) {
            return window;
        }
    }
    return nullptr;
}

QWidget* visibleWindowNamed(const QString& objectName);
// The visible top-level windows, by class and title, for a failure message.
std::string openWindowsText();
// The visible modal window on top, or null.
QWidget* activeModal();

// The child of a window, by type and object name; null when missing.
template <typename T>
T* child(QWidget* window, const QString& objectName)
{
    return window ? window->findChild<T*>(objectName) : nullptr;
}

} // namespace tavimo::app::testing
