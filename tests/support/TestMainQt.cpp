#include "TestDirs.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testsupport::TestDirs::setUp();
    int rc = 0;
    {
        QApplication app(argc, argv);
        // Qt sets the locale from the environment; numbers are always "C" here.
        std::setlocale(LC_NUMERIC, "C");
        rc = RUN_ALL_TESTS();
    }
    testsupport::TestDirs::tearDown();
    return rc;
}
