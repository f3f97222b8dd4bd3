// The echogram's history and chart layout, and the waterfall window's edges.
#include "navigation/DepthProfile.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// Chart size in pixels; rows below map depths onto the H rows.
const int W = 388, H = 147;

// Gathers the grid labels so a chart's lines compare as one vector.
std::vector<std::string> labels(const nav::ChartLayout& c)
{
    std::vector<std::string> out;
    for (const auto& g : c.Grid)
        out.push_back(g.Label);
    return out;
}

} // namespace

TEST(DepthProfile, FourValidSamplesSetTheRangeAboutThem)
{
    nav::DepthHistory h;
    nav::ChartLayout c;
    const double depths[] = {10.0, 10.2, 10.4, 10.6};
    for (double d : depths)
        c = h.Append(d, 0, 50, 4, W, H);
    // With four valid samples the window is their span widened by 10% of it, but by at least 0.3
    // m. Here 0.6 × 0.1 = 0.06, so 0.3 wins and the window is 9.7 to 10.9, a range of 1.2 with
    // step 0.5.
    const double margin = std::max(0.3, (10.6 - 10.0) * 0.1);
    EXPECT_NEAR(c.Low, 10.0 - margin, 1e-9);
    EXPECT_NEAR(c.High, 10.6 + margin, 1e-9);
    EXPECT_NEAR(c.Step, 0.5, 1e-12);
    EXPECT_EQ(labels(c), (std::vector<std::string>{"10.0m", "10.5m"}));
    for (const auto& g : c.Grid) {
        const double v = std::stod(g.Label);
        // A line's row is its depth above Low scaled into H rows, truncated.
        EXPECT_EQ(g.Y, int((v - c.Low) * H / c.Range)) << g.Label;
    }
    ASSERT_EQ(c.Columns.size(), 4u);
    // One profile segment joins each pair of neighbouring samples, so four samples give three
    // segments.
    EXPECT_EQ(c.Profile.size(), 3u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(h.Rows()[i], std::trunc((depths[i] - c.Low) * H / c.Range)) << i;
    EXPECT_TRUE(c.ShowDepth);
    EXPECT_EQ(c.DepthText, "10.6m");
}

TEST(DepthProfile, ThreeOrFewerSamplesUseTheGivenWindow)
{
    nav::DepthHistory h;
    nav::ChartLayout c;
    for (double d : {12.0, 0.0, 13.0, 14.0})
        c = h.Append(d, 0, 50, 4, W, H);
    // The 0 sample is not counted, which leaves three, so the given 0–50 window stays and
    // GridStep(50) gives 20.
    EXPECT_EQ(c.Low, 0);
    EXPECT_EQ(c.High, 50);
    EXPECT_EQ(c.Step, 20);
    EXPECT_EQ(labels(c), (std::vector<std::string>{"0m", "20m", "40m"}));
    EXPECT_EQ(c.Columns.size(), 3u);
    EXPECT_EQ(c.Profile.size(), 1u) << "only 13 and 14 are neighbours";
}

TEST(DepthProfile, GridSteps)
{
    // A quarter of the range, rounded up to 1, 2, 2.5, 5 or 10 times a power of ten.
    const std::pair<double, double> cases[] = {{4, 1}, {8, 2}, {9, 2.5}, {20, 5}, {30, 10}, {50, 20}, {1.2, 0.5}};
    for (const auto& [range, step] : cases)
        EXPECT_NEAR(nav::GridStep(range), step, 1e-12) << range;
}

TEST(DepthProfile, OneSampleFillsTheWidthWithoutAProfile)
{
    nav::DepthHistory h;
    // A lone sample's column spans from 0 to W.
    const nav::ChartLayout c = h.Append(8.5, 0, 50, 1, W, H);
    ASSERT_EQ(c.Columns.size(), 1u);
    EXPECT_EQ(c.Columns[0].X0, 0);
    EXPECT_EQ(c.Columns[0].X1, W);
    EXPECT_TRUE(c.Profile.empty());
}

TEST(DepthProfile, SampleCountIsKeptWithinTheHistory)
{
    struct Case {
        int asked, used;
    };
    // Requests below 1 become 1, and requests above 200 become 200.
    const Case cases[] = {{0, 1}, {-5, 1}, {1, 1}, {50, 50}, {200, 200}, {201, 200}, {100000, 200}};
    for (const Case& c : cases)
        EXPECT_EQ(nav::ClampDataWidth(c.asked), c.used) << c.asked;

    nav::DepthHistory h;
    // After 250 appends the last 200 remain, so the oldest left is 51.
    for (int i = 1; i <= 250; ++i)
        h.Append(i, 0, 50, 1000, W, H);
    EXPECT_EQ(h.Samples().back(), 250);
    EXPECT_EQ(h.Samples().front(), 51) << "the oldest are dropped";
    // A count of −3 clamps to 1, leaving the newest sample, 7, first.
    h.Append(7, 0, 50, -3, W, H);
    EXPECT_EQ(h.Samples()[0], 7);

    // Intervals under 10 become 10; larger ones pass unchanged.
    for (const auto& [asked, used] : {std::pair{0, 10}, {-100, 10}, {9, 10}, {10, 10}, {100, 100}})
        EXPECT_EQ(nav::ClampEchogramInterval(asked), used) << asked;
}

TEST(DepthProfile, CurrentDepthLineOnlyWhereThereIsRoom)
{
    nav::DepthHistory h;
    // 0..50 window: row = depth * H / 50.
    struct Case {
        double depth;
        bool line;
    };
    const Case cases[] = {{1, false}, {3, true}, {30, true}, {40, false}};
    for (const Case& c : cases) {
        nav::DepthHistory fresh;
        const nav::ChartLayout layout = fresh.Append(c.depth, 0, 50, 50, W, H);
        // Depth 3 gives row int(8.82) = 8, which is drawn. Depth 1 gives row 2, too near the top,
        // and depth 40 gives row 117, which fails row < H − 30 = 117.
        const int row = int(c.depth * H / 50);
        EXPECT_EQ(layout.DepthLine, row >= 6 && row < H - 30) << c.depth;
        EXPECT_EQ(layout.DepthLine, c.line) << c.depth;
    }
    EXPECT_FALSE(h.Append(0, 0, 50, 50, W, H).ShowDepth);
}

TEST(WaterfallEdges, HitCodes)
{
    struct Case {
        int x, y, code;
    };
    const Case cases[] = {{0, 0, 13},       {W - 1, 0, 14},     {0, H - 1, 16},   {W - 1, H - 1, 17},
                          {2, 70, 10},      {W - 3, 70, 11},    {200, 5, 12},     {200, H - 6, 15},
                          {6, 6, 0},        {W - 7, H - 7, 0},  {200, 70, 0}};
    // Each corner and each edge band gives its own code. Points 6 pixels in from both edges give
    // 0.
    for (const Case& c : cases)
        EXPECT_EQ(nav::WaterfallHitCode(c.x, c.y, W, H), c.code) << c.x << "," << c.y;
}
