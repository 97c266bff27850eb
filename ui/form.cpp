#include "ui/form.h"

#include "ui/event_handler.h"
#include "ui/modal_services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace tavimo::ui {

// The window of a Form. A close by the frame, and Escape (which Qt turns into reject()),
// go to the form, which decides whether that unloads or hides.
class FormWindow : public QDialog {
public:
    explicit FormWindow(Form& form) : m_form(&form) {}

    void detach() { m_form = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        frameClose();
        // A form that chose to stay (its user said no to losing something) stays shown.
        if (m_form && isVisible()) {
            event->ignore();
        } else {
            event->accept();
        }
    }
    void reject() override { frameClose(); }

private:
    void frameClose()
    {
        if (m_form) {
            Form* form = m_form;
            runHandler([form] { form->onFrameClose(); });
        }
    }

    Form* m_form;
};

Form::Form(QString name) : m_name(std::move(name)) {}

Form::~Form()
{
    // At thread exit the toolkit may already be gone; the process is ending then, and the
    // window goes with it.
    if (m_window && QCoreApplication::instance()) {
        static_cast<FormWindow*>(m_window.data())->detach();
        delete m_window.data();
    }
}

bool Form::isVisible() const
{
    return m_window && m_window->isVisible();
}

void Form::load()
{
    if (m_window) {
        return;
    }
    auto* window = new FormWindow(*this);
    window->setObjectName(m_name);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window = window;
    m_placed = false;
    try {
        createControls(*window);
        onLoad();
    } catch (...) {
        destroyWindow();
        throw;
    }
}

QDialog& Form::loadedWindow()
{
    load();
    return *m_window;
}

void Form::showModal(QWidget* opener)
{
    if (m_inModal) {
        m_showAgain = true;
        return;
    }
    load();
    if (!m_placed) {
        QDialog& window = *m_window;
        fitToContents();
        QRect area;
        if (opener) {
            area = opener->frameGeometry();
        } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            area = screen->availableGeometry();
        }
        if (area.isValid()) {
            window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
        }
        m_placed = true;
    }
    keepWithMainWindowOf(opener);
    m_inModal = true;
    m_showAgain = false;
    try {
        services().runModal(*this);
        // Shown again from inside the showing that just ended: once more, as it was left.
        while (m_showAgain && isLoaded()) {
            m_showAgain = false;
            services().runModal(*this);
        }
    } catch (...) {
        m_inModal = false;
        m_showAgain = false;
        throw;
    }
    m_inModal = false;
    m_showAgain = false;
}

void Form::keepWithMainWindowOf(QWidget* opener)
{
    if (!opener || !m_window) {
        return;
    }
    // The main window at the root of the opener's chain, not the opener itself: a step opened
    // from a step that then hides would else stay with a window that is no longer mapped,
    // and a modal window left without a mapped owner is minimised alone, out of reach behind
    // a main window it blocks.
    QWindow* owner = opener->window()->windowHandle();
    while (owner && owner->transientParent()) {
        owner = owner->transientParent();
    }
    m_window->winId(); // the native window, which the owner is set on
    if (owner && m_window->windowHandle() && owner != m_window->windowHandle()) {
        m_window->windowHandle()->setTransientParent(owner);
    }
}

void Form::fitToContents()
{
    if (!m_window || !m_window->layout()) {
        return;
    }
    QDialog& window = *m_window;
    QSize wanted = window.sizeHint().expandedTo(window.minimumSizeHint());
    if (const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        // Room for the window manager's frame, which is not known before the window is shown.
        const QSize frame = window.frameGeometry().size() - window.geometry().size();
        const QSize margins = frame.isEmpty() ? QSize(16, 40) : frame;
        wanted = wanted.boundedTo(screen->availableGeometry().size() - margins);
    }
    window.resize(wanted.expandedTo(window.minimumSize()));
}

void Form::hide()
{
    if (m_window) {
        m_window->hide();
    }
}

void Form::unload()
{
    if (!m_window) {
        return;
    }
    onUnload();
    destroyWindow();
}

void Form::destroyWindow()
{
    releaseControls();
    auto* window = static_cast<FormWindow*>(m_window.data());
    m_window = nullptr;
    m_placed = false;
    m_showAgain = false;
    window->detach();
    // Hiding ends a modal loop the window may be running; the window itself goes once the
    // handler that unloaded it (possibly one of its own buttons) has returned.
    window->hide();
    window->deleteLater();
}

} // namespace tavimo::ui
