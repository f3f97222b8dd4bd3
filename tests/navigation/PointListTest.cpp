/*
 * Tests ReadPointListLine on single lines of a point list. A line holds X, Y and Z, or a point
 * number followed by them, separated by commas, blanks or tabs. The function returns whether it
 * read the line, and the point is checked only then.
 */
#include "navigation/PointList.h"

#include <gtest/gtest.h>

TEST(PointList, LinesOfThreeOrFourNumbers)
{
    struct Case {
        const char* line;
        bool read;
        double x, y, z;
    };
    // Rejected: X and Y both zero, semicolons, headers, comment marks, a leading blank, fewer than
    // three numbers, a non-number and empty text.
    const Case cases[] = {
        {"12, 100.5, 200.25, -7.5\n", true, 100.5, 200.25, -7.5},
        {"12 100.5 200.25 -7.5", true, 100.5, 200.25, -7.5},
        {"12\t100.5\t200.25\t-7.5", true, 100.5, 200.25, -7.5},
        {"100.5,200.25,-7.5", true, 100.5, 200.25, -7.5},
        {"+100.5 200.25 7", true, 100.5, 200.25, 7},
        {"-3 4 5", true, -3, 4, 5},
        {"1 2 3 4 5", true, 2, 3, 4}, // the first four numbers count
        {"0,0,5", false, 0, 0, 0},
        {"7,0,0,5", false, 0, 0, 0}, // point number 7 at (0, 0)
        {"100.5;200.25;-7.5", false, 0, 0, 0},
        {"X,Y,Z", false, 0, 0, 0},
        {"# 1 2 3", false, 0, 0, 0},
        {"/ 1 2 3", false, 0, 0, 0},
        {" 1 2 3", false, 0, 0, 0},
        {"1 2", false, 0, 0, 0},
        {"1 2 x", false, 0, 0, 0},
        {"12", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Starting at -1 shows that a successful read overwrites all three values.
        TListedPoint p{-1, -1, -1};
        EXPECT_EQ(ReadPointListLine(c.line, p), c.read);
        if (c.read) {
            EXPECT_EQ(p.X, c.x);
            EXPECT_EQ(p.Y, c.y);
            EXPECT_EQ(p.Z, c.z);
        }
    }
}
