// main() of the host's widget tests: one QApplication (offscreen) for the whole run.

#include <gdal.h>
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    GDALAllRegister();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
