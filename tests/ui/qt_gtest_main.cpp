// main() of the test programs that create widgets: one QApplication on the offscreen
// platform for the whole run, and the dialog instances destroyed while it still exists.

#include "state/analysis_state.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // A locale that groups digits, so that the tests see grouping switched off; tests about
    // other locales set their own.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    tavimo::state::session().reset();
    return result;
}
