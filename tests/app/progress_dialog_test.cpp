#include "app/progress_dialog.h"
#include "qt_printing.h"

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

    EXPECT_TRUE(monitor->report(0.25));
    EXPECT_EQ(dialog->value(), 250);
    EXPECT_TRUE(monitor->report(2.0));
    EXPECT_EQ(dialog->value(), 1000);

    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text(), "Cancel");
    cancel->click();
    EXPECT_FALSE(monitor->report(0.5));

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
    ASSERT_EQ(QApplication::activeModalWidget(), &wizard);
    auto monitor = progressDialogFactory(&window)("work");
    EXPECT_EQ(static_cast<ProgressDialogMonitor&>(*monitor).dialog()->parentWidget(), &wizard);
}

} // namespace
} // namespace tavimo::app
