// The test main of the layers without widgets: an event loop for timers, sockets
// and worker calls, and numbers always in the "C" locale as in the program.
#include "TestDirs.h"

#include <QCoreApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testsupport::TestDirs::setUp();
    int rc = 0;
    {
        QCoreApplication app(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        rc = RUN_ALL_TESTS();
    }
    testsupport::TestDirs::tearDown();
    return rc;
}
