#include "TestDirs.h"

#include "widgets/Application.h"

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
        // The program's own application object: exceptions escaping an event
        // handler end in its notify(), and numbers are always "C".
        plat::Application app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    testsupport::TestDirs::tearDown();
    return rc;
}
