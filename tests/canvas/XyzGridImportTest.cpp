/*
 * Tests of the XYZ import. ReadXyzPoints turns lines of three numbers into points, and
 * FindXyzGridSteps looks for a regular x and y spacing among them. GridRampColor maps z across a
 * range onto a ramp from red through yellow, green and cyan to blue. LoadXYZGrid puts the points
 * on a drawing layer as filled cells when they form a grid and as point shapes otherwise, calling
 * its callback once after a successful load. The fixture writes the text to a file and counts
 * those callback calls; a failed load must add no shapes and make no call.
 */
#include "canvas/XyzGridImport.h"

#include "DxfTestSupport.h"

#include <cmath>
#include <limits>
#include <random>
#include <sstream>

using dxftest::shapesOf;
using dxftest::write;

namespace {

class XyzGrid : public ::testing::Test {
protected:
    TVDrawing drawing;
    // This member is set up after drawing because drawing is declared first, so AddLayer has a
    // drawing to work on.
    int layer = drawing.AddLayer("Grid");
    int zooms = 0;

    bool load(const QString& name, const std::string& text, double zmin = 0, double zmax = 0)
    {
        // With zmin and zmax both 0, the colours span the data's own z range, as
        // RegularGridGivesCells shows.
        return LoadXYZGrid(drawing, write(name, text), layer, zmin, zmax, [this] { ++zooms; });
    }
};

// nx x ny points, row by row, spaced dx and dy, z = row + column.
std::string gridText(int nx, int ny, double dx, double dy, const char* sep = " ")
{
    std::ostringstream s;
    // Twelve significant digits print coordinates like 4500000.5 exactly.
    s.precision(12);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            s << 500000 + i * dx << sep << 4500000 + j * dy << sep << -(i + j) << "\n";
    return s.str();
}

} // namespace

TEST(XyzGridRamp, Colours)
{
    struct Case {
        double value, min, max;
        TColor color;
    } cases[] = {
        {0, 0, 10, plat::rgb(255, 0, 0)},      // red
        {-5, 0, 10, plat::rgb(255, 0, 0)},     // clamped
        {1.25, 0, 10, plat::rgb(255, 127, 0)}, // red -> yellow
        {2.5, 0, 10, plat::rgb(255, 255, 0)},  // yellow
        {3.75, 0, 10, plat::rgb(127, 255, 0)}, // yellow -> green
        {5, 0, 10, plat::rgb(0, 255, 0)},      // green
        {6.25, 0, 10, plat::rgb(0, 255, 127)}, // green -> cyan
        {7.5, 0, 10, plat::rgb(0, 255, 255)},  // cyan
        {8.75, 0, 10, plat::rgb(0, 127, 255)}, // cyan -> blue
        {10, 0, 10, plat::rgb(0, 0, 255)},     // blue
        {99, 0, 10, plat::rgb(0, 0, 255)},     // clamped
        {3, 3, 3, plat::rgb(255, 0, 0)},       // no range: divisor 1
        {3.5, 3, 3, plat::rgb(0, 255, 0)},
        {3.5, 3, 2, plat::rgb(0, 255, 0)},
    };
    // Ramp stops sit at each quarter of the range, and halfway between two stops a channel is 127.
    // When max is not above min the divisor is 1, so 3.5 with a min of 3 is half way and green.
    for (const Case& c : cases)
        EXPECT_EQ(GridRampColor(c.value, c.min, c.max), c.color) << c.value << " " << c.min << " " << c.max;
}

TEST(XyzGridRead, SeparatorsAndSkippedLines)
{
    // The first four lines show commas, spaces, CRLF endings, tabs and trailing text all being
    // accepted. Lines starting with # or ;, empty lines, a line led by text and a line of two
    // numbers give no point. The last line reads as 15, -2 and 0.5.
    const auto points = ReadXyzPoints("1,2,3\n1 2 3\n1, 2, 3\r\n\t1\t2\t3 extra\n#4 5 6\n;7 8 9\n\n"
                                      "x 1 2 3\n1 2\n+1.5e1 -2. .5\n");
    ASSERT_EQ(points.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i].X, 1) << i;
        EXPECT_EQ(points[i].Y, 2) << i;
        EXPECT_EQ(points[i].Z, 3) << i;
    }
    EXPECT_EQ(points[4].X, 15);
    EXPECT_EQ(points[4].Y, -2);
    EXPECT_EQ(points[4].Z, 0.5);
}

TEST(XyzGridRead, NonFiniteOrOutOfRangeNumbersMakeNoPoint)
{
    // Each line has one field a double cannot hold as a finite number.
    const char* lines[] = {"0 2 nan", "nan 2 3", "1 NaN 3", "1 2 inf", "-inf 2 3", "1 2 infinity",
                           "1 2 1e999", "-1e400 2 3", "1 2 -1e309"};
    for (const char* line : lines)
        EXPECT_TRUE(ReadXyzPoints(std::string(line) + "\n").empty()) << line;
    // Nor does a value out of the ramp's reach give anything but its lowest colour.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = std::numeric_limits<double>::max();
    // NaN, and a range too wide to subtract without overflow, both give the lowest (red) colour.
    EXPECT_EQ(GridRampColor(nan, 0, 10), GridRampColor(0, 0, 10));
    EXPECT_EQ(GridRampColor(big, -big, big), GridRampColor(-big, -big, big));
}

TEST_F(XyzGrid, RegularGridGivesCells)
{
    ASSERT_TRUE(load("grid.xyz", gridText(20, 20, 5, 2, ",")));
    const auto cells = shapesOf<TVRectangle>(drawing, layer);
    ASSERT_EQ(cells.size(), 400u);
    EXPECT_EQ(drawing.Shapes().size(), 400u);
    const TVRectangle& first = *cells[0];
    // Each cell reaches half a step to each side of its point: 2.5 in x and 1 in y.
    EXPECT_DOUBLE_EQ(first.X1, 500000 - 2.5);
    EXPECT_DOUBLE_EQ(first.X2, 500000 + 2.5);
    EXPECT_DOUBLE_EQ(first.Y1, 4500000 - 1);
    EXPECT_DOUBLE_EQ(first.Y2, 4500000 + 1);
    EXPECT_EQ(first.Z, 0);
    EXPECT_EQ(first.Style, 0);
    EXPECT_EQ(first.ShapeType, skRectangle);
    EXPECT_EQ(first.Width, 0);
    EXPECT_EQ(first.BrushStyle, bsSolid);
    // z from 0 (the highest: blue) down to -38 (the lowest: red).
    EXPECT_EQ(first.Color, plat::rgb(0, 0, 255));
    EXPECT_EQ(first.FillColor, first.Color);
    EXPECT_EQ(cells[399]->Color, plat::rgb(255, 0, 0));
    EXPECT_EQ(cells[399]->Z, -38);
    EXPECT_EQ(zooms, 1);
}

TEST_F(XyzGrid, FewOrScatteredPointsGivePoints)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1000);
    std::ostringstream scattered;
    scattered.precision(17);
    for (int i = 0; i < 200; ++i)
        scattered << u(rng) << " " << u(rng) << " " << i * 0.1 << "\n";

    const std::pair<const char*, std::string> cases[] = {
        {"ten.xyz", gridText(5, 2, 5, 5)}, // a 5 m grid of only 10 points
        {"scattered.xyz", scattered.str()},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        drawing.DeleteLayerShapes(-1);
        ASSERT_TRUE(load(name, text, 0, 10));
        const auto points = shapesOf<TVPoint>(drawing, layer);
        ASSERT_EQ(points.size(), drawing.Shapes().size());
        ASSERT_GE(points.size(), 10u);
        const TVPoint& p = *points[0];
        EXPECT_EQ(p.Extent, 1);
        EXPECT_EQ(p.Width, 0);
        EXPECT_DOUBLE_EQ(p.MaxX - p.X, 3); // the box of a point of extent 3
        EXPECT_DOUBLE_EQ(p.Y - p.MinY, 3);
        EXPECT_EQ(p.Color, GridRampColor(p.Z, 0, 10));
    }
    // zmin 0 and zmax 10: a z of 5 is green.
    const auto points = shapesOf<TVPoint>(drawing, layer);
    // The fiftieth scattered point has z = 50 × 0.1 = 5, half way between 0 and 10, which is
    // green.
    EXPECT_EQ(points[50]->Z, 5);
    EXPECT_EQ(points[50]->Color, plat::rgb(0, 255, 0));
}

TEST_F(XyzGrid, StepSearch)
{
    const auto steps = [](const std::string& text, double& sx, double& sy) {
        return FindXyzGridSteps(ReadXyzPoints(text), sx, sy);
    };
    double sx = 0, sy = 0;
    EXPECT_TRUE(steps(gridText(30, 40, 0.5, 25), sx, sy));
    EXPECT_DOUBLE_EQ(sx, 0.5);
    EXPECT_DOUBLE_EQ(sy, 25);
    EXPECT_FALSE(steps(gridText(11, 1, 5, 5), sx, sy)); // one row: no y step
    EXPECT_FALSE(steps(gridText(5, 2, 5, 5), sx, sy));  // 10 points
    EXPECT_TRUE(steps(gridText(11, 2, 5, 5), sx, sy));  // 22 points
}

TEST_F(XyzGrid, FailuresLeaveTheDrawingAlone)
{
    // A missing file fails before anything is drawn or zoomed.
    EXPECT_FALSE(LoadXYZGrid(drawing, dxftest::path("missing.xyz"), layer, 0, 0, [this] { ++zooms; }));
    // A file of only comment and empty lines has no points, so it fails too.
    EXPECT_FALSE(load("comments.xyz", "# x y z\n; nothing\n\n"));
    EXPECT_TRUE(drawing.Shapes().empty());
    EXPECT_EQ(zooms, 0);
}
