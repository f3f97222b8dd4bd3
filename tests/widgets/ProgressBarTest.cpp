/*
 * Checks a progress bar's default range of 0 to 100, its start at position 0 with text hidden, and
 * that every position set is clamped into the current range.
 */
#include "widgets/ProgressBar.h"

#include <gtest/gtest.h>

TEST(ProgressBar, PositionIsHeldInsideTheRange)
{
    plat::ProgressBar bar;
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.position(), 0);
    EXPECT_FALSE(bar.isTextVisible());
    const struct {
        int set, shown;
    } cases[] = {{42, 42}, {100, 100}, {101, 100}, {-5, 0}, {0, 0}, {99, 99}};
    for (const auto& c : cases) {
        bar.setPosition(c.set);
        EXPECT_EQ(bar.position(), c.shown) << c.set;
    }
    bar.setRange(10, 20);
    // 5 lies below the new minimum, so the position is clamped to 10.
    bar.setPosition(5);
    EXPECT_EQ(bar.position(), 10);
}
