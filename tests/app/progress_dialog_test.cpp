/*
 * Checks the progress window that long work reports to: its scale, its parent and how Cancel
 * reaches the work. Cancel interrupts nothing by itself; report() returns false from then on, and
 * the work has to stop on that. The first two tests handle the monitor directly, the last leaves
 * the reporting to a map algebra operation.
 */
#include "app/progress_dialog.h"
#include "gis/application.h"
#include "raster/raster.h"
#include "qt_printing.h"
#include "sample_study.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>

namespace tavimo::app {
namespace {

TEST(ProgressDialog, FollowsTheWorkAndStopsItOnCancel)
{
    QWidget window;
    const auto factory = progressDialogFactory(&window);
    auto monitor = factory("Computing the map algebra result");
    auto* dialog = static_cast<ProgressDialogMonitor&>(*monitor).dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->labelText(), "Computing the map algebra result");
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->parentWidget(), &window);

    // The dialog counts in thousandths: 0.25 gives 250, and 2.0 is held at 1000 instead of
    // becoming 2000.
    EXPECT_TRUE(monitor->report(0.25));
    EXPECT_EQ(dialog->value(), 250);
    EXPECT_TRUE(monitor->report(2.0));
    EXPECT_EQ(dialog->value(), 1000);

    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text(), "Cancel");
    cancel->click();
    EXPECT_FALSE(monitor->report(0.5));

    // QPointer turns null when the dialog is destroyed. No event loop runs before the check, so a
    // deletion left to deleteLater() would fail it.
    QPointer<QProgressDialog> gone(dialog);
    monitor.reset();
    EXPECT_TRUE(gone.isNull()) << "the dialog outlived its work";
}

TEST(ProgressDialog, SitsOverTheModalDialogOnTop)
{
    QWidget window;
    QDialog wizard(&window);
    wizard.setModal(true);
    wizard.show();
    // The wizard has to be the active modal window before the factory is called, or the parent
    // check below would prove nothing.
    ASSERT_EQ(QApplication::activeModalWidget(), &wizard);
    auto monitor = progressDialogFactory(&window)("work");
    EXPECT_EQ(static_cast<ProgressDialogMonitor&>(*monitor).dialog()->parentWidget(), &wizard);
}

TEST(ProgressDialog, CancelStopsTheMapAlgebraAndLeavesNoResult)
{
    testing::SampleStudy study;
    gis::Application application;
    application.setResultFolder(study.results().string());
    int dialogs = 0;
    application.setProgressMonitorFactory([&dialogs](const std::string& title) {
        auto monitor = progressDialogFactory(nullptr)(title);
        // The user presses Cancel before the first block is done.
        static_cast<ProgressDialogMonitor&>(*monitor).dialog()->cancel();
        ++dialogs;
        return monitor;
    });
    auto operation = application.factory()->newMapAlgebraOperation();
    operation->bindRaster(raster::Raster::open(study.file("slope.tif").string()), "R0");
    try {
        operation->execute(" [R0] * 0.5 ");
        ADD_FAILURE() << "the cancelled map algebra gave a result";
    } catch (const host::HostError& failure) {
        EXPECT_EQ(std::string(failure.what()), "The map algebra was cancelled; no result was written");
    }
    EXPECT_EQ(dialogs, 1);
    // A folder that was never created counts as no result too; exists() comes first because
    // is_empty() throws on a missing path.
    EXPECT_TRUE(!std::filesystem::exists(study.results()) || std::filesystem::is_empty(study.results()));
}

} // namespace
} // namespace tavimo::app
