#include "app/progress_dialog.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tavimo::app {

namespace {

// The bar counts in tenths of a percent, so that small steps still move it.
constexpr int kSteps = 1000;

// Work that ends sooner shows no dialog at all: no window flashes up for small rasters.
constexpr int kShowAfterMilliseconds = 400;

} // namespace

ProgressDialogMonitor::ProgressDialogMonitor(QWidget* parent, const QString& title)
    : m_dialog(new QProgressDialog(title, QCoreApplication::translate("tavimo::app::ProgressDialogMonitor", "Cancel"),
                                   0, kSteps, parent))
{
    m_dialog->setObjectName(kProgressDialogObjectName);
    m_dialog->setWindowTitle(QStringLiteral("tavimo-map"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(kShowAfterMilliseconds);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

ProgressDialogMonitor::~ProgressDialogMonitor()
{
    delete m_dialog.data();
}

bool ProgressDialogMonitor::report(double fractionDone)
{
    if (!m_dialog) {
        return false;
    }
    const double clamped = std::isfinite(fractionDone) ? std::clamp(fractionDone, 0.0, 1.0) : 0.0;
    // setValue also processes events while the dialog is modal and shown.
    m_dialog->setValue(static_cast<int>(std::lround(clamped * kSteps)));
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

hosting::ProgressMonitorFactory progressDialogFactory(QWidget* fallbackParent)
{
    QPointer<QWidget> fallback(fallbackParent);
    return [fallback](const std::string& title) -> std::unique_ptr<hosting::ProgressMonitor> {
        QWidget* parent = QApplication::activeModalWidget();
        if (!parent) {
            parent = fallback.data();
        }
        return std::make_unique<ProgressDialogMonitor>(parent, QString::fromStdString(title));
    };
}

} // namespace tavimo::app
