/*
 * Runs every test in the C locale inside temporary folders that are removed afterwards.
 */
#include "TestDirs.h"

#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::setlocale(LC_ALL, "C");
    testsupport::TestDirs::setUp();
    const int rc = RUN_ALL_TESTS();
    testsupport::TestDirs::tearDown();
    return rc;
}
