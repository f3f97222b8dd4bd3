/*
 * Tests the pure parts of the sound-velocity profile editor. These cover reading "depth,sv,hits"
 * lines into points, writing points back one line per metre, fitting a view around points, mapping
 * values to pixels and back, grid lines, point hits, lasso selection and wheel zoom. One test runs
 * the whole chain on the probe cast: extraction, per-metre averaging, deleting a spike, writing
 * back and building the column, with the column checked against a running mean computed here.
 */
#include "setup/SvpGraph.h"
#include "setup/SvpProcessing.h"
#include "setup/SvpCasts.h"

#include "platform/Format.h"

#include <gtest/gtest.h>

using namespace svp;

namespace {

// Every point made here has one hit and starts unselected.
std::vector<TSVPPoint> points(std::initializer_list<std::pair<int, double>> depthAndSv)
{
    std::vector<TSVPPoint> result;
    for (const auto& [depth, sv] : depthAndSv)
        result.push_back({depth, sv, 1, false});
    return result;
}

// An averaged line as the editor writes it back: its mean with two decimals.
QString twoDecimals(const QString& line)
{
    const QStringList f = line.split(',');
    // Only the middle field is reformatted; depth and hits stay as they were written.
    return f[0] + ',' + QString::fromStdString(plat::formatFixed(f[1].toDouble(), 2)) + ',' + f[2];
}

std::vector<double> values(const std::vector<GridLine>& lines)
{
    std::vector<double> result;
    for (const GridLine& l : lines)
        result.push_back(l.value);
    return result;
}

} // namespace

// ---- Points and lines

TEST(SvpGraphPoints, LinesWithDepthAndSoundVelocityBecomePoints)
{
    // Of seven lines, the empty one, "junk" and "5" (no sound velocity) give no point, leaving
    // four.
    const std::vector<TSVPPoint> p = PointsFromLines({"0,1528.100,1", "", "2,1527.50,4", "3,1527.00,0", "4,1526",
                                                      "junk", "5"});
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].Depth, 0);
    EXPECT_DOUBLE_EQ(p[0].SV, 1528.1);
    EXPECT_EQ(p[1].Depth, 2);
    EXPECT_EQ(p[1].Hits, 4);
    EXPECT_EQ(p[2].Hits, 0);
    EXPECT_EQ(p[3].Depth, 4);
    EXPECT_EQ(p[3].Hits, 1) << "a line without a hit count counts one";
    for (const TSVPPoint& q : p)
        EXPECT_FALSE(q.Selected);
}

TEST(SvpGraphPoints, EachPointGoesBackOnTheLineOfItsMetre)
{
    std::vector<TSVPPoint> p = points({{0, 1528.1}, {2, 1527.456}, {3, 1527.0}});
    p[1].Hits = 4;
    p[2].Hits = 0;
    // The second argument is a minimum line count. Line index equals depth, missing metres are
    // empty, and the velocity gets two decimals, so 1527.456 becomes 1527.46.
    EXPECT_EQ(PointsToLines(p, 6), QStringList({"0,1528.10,1", "", "2,1527.46,4", "3,1527.00,0", "", ""}));
    EXPECT_EQ(PointsToLines(p, 0), QStringList({"0,1528.10,1", "", "2,1527.46,4", "3,1527.00,0"}))
        << "the list grows to hold the deepest point";
    EXPECT_EQ(PointsToLines(points({{-2, 1500}, {1, 1500}, {1, 1510}}), 3), QStringList({"", "1,1510.00,1", ""}))
        << "no line for a negative depth; the later of two points of one metre is kept";
    EXPECT_EQ(PointsToLines({}, 3), QStringList({"", "", ""}));
    // A point below the deepest ocean (a working file's line "2000000000,1500,1") makes
    // no line, and no line for each metre above it.
    const QStringList deep = PointsToLines(PointsFromLines({"0,1500,1", "2000000000,1500,1", "11000,1490,2"}), 2);
    // 11001 lines are metres 0 to 11000; the 2000000000 m point is dropped.
    ASSERT_EQ(deep.size(), 11001);
    EXPECT_EQ(deep.front(), "0,1500.00,1");
    EXPECT_EQ(deep.back(), "11000,1490.00,2");
}

// After a spike is deleted in the editor, the averaged lines keep one line per
// metre, so the column built from them still gives line e for metre e.
TEST(SvpGraphPoints, DeletingASpikeKeepsTheColumnsMetresInLine)
{
    const QStringList extracted = ExtractSamples(testsupport::castLines("cast-probe.txt"), "%*23s %lf,%lf", true,
                                                 [](double, int) { return OutOfRange::SkipLine; });
    // Averaging to 200 m gives metres 0 to 200, and the size check below requires every metre to
    // have a value.
    const QStringList averaged = AverageByMetre(extracted, 200);
    std::vector<TSVPPoint> p = PointsFromLines(averaged);
    ASSERT_EQ(p.size(), 201u);
    // The spike of 1587.3 m/s lifts its metre well above its neighbours.
    int spike = -1;
    // A spike is more than 10 m/s above both neighbours; if several qualify, the deepest is kept.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        if (p[i].SV > p[i - 1].SV + 10 && p[i].SV > p[i + 1].SV + 10)
            spike = int(i);
    }
    ASSERT_GT(spike, 0);
    const int spikeDepth = p[spike].Depth;
    p.erase(p.begin() + spike);

    // Passing the averaged line count keeps the list at 201 lines, with the deleted metre left as
    // an empty line.
    const QStringList saved = PointsToLines(p, averaged.size());
    ASSERT_EQ(saved.size(), averaged.size());
    for (int d = 0; d < saved.size(); ++d)
        EXPECT_EQ(saved[d], d == spikeDepth ? QString() : twoDecimals(averaged[d])) << d;

    const ColumnResult column = BuildColumn(saved, 200);
    ASSERT_EQ(column.status, ColumnResult::Status::Built);
    ASSERT_EQ(column.column.size(), 201);
    // The metre of the spike repeats the metre above it; every other metre adds its own value.
    double mean = 0;
    double previous = 0;
    // Each metre is folded into the running mean with weight d. At the spike's metre, both the
    // value and the weight come from the metre above.
    for (int e = 0; e <= 200; ++e) {
        const double v = e == spikeDepth ? previous : saved[e].section(',', 1, 1).toDouble();
        const int d = e == spikeDepth ? e - 1 : e;
        mean = (d * mean + v) / (d + 1);
        previous = v;
        EXPECT_NEAR(column.column[e].toDouble(), mean, 0.006) << e;
    }
    EXPECT_LT(column.column[spikeDepth + 1].toDouble(), BuildColumn(averaged, 200).column[spikeDepth + 1].toDouble())
        << "without the spike the mean below it is lower";
}

// ---- The view

TEST(SvpGraphView, TheViewCoversThePointsWithAMargin)
{
    struct Case {
        std::vector<TSVPPoint> points;
        double svMin, svMax, depthMin, depthMax;
    };
    // In the first case the SV span is 40, so the margin is 2 on each side. In the second, the
    // minimum is lowered to 1600, giving a span of 100 and a margin of 5. Spans of 5 and 0 both
    // get a margin of 0.5. Depth gets no margin.
    const Case cases[] = {
        {points({{3, 1480}, {20, 1500}, {40, 1520}}), 1478, 1522, 3, 40},
        {points({{0, 1650}, {5, 1700}}), 1595, 1705, 0, 5},       // never starts above 1600
        {points({{0, 1250}, {5, 1280}}), 1247.5, 1302.5, 0, 5},   // never ends below 1300
        {points({{2, 1500}, {9, 1505}}), 1499.5, 1505.5, 2, 9},   // a span of at least 10
        {points({{7, 1500}}), 1499.5, 1500.5 + 0, 7, 7},
        {points({{12000, 1500}, {15000, 1501}}), 1499.5, 1501.5, 10000, 15000},
        {points({{-5, 1500}, {-2, 1501}}), 1499.5, 1501.5, -5, 0},
    };
    for (const Case& c : cases) {
        SvpView v;
        ResetView(v, c.points);
        EXPECT_DOUBLE_EQ(v.SVMin, c.svMin);
        EXPECT_DOUBLE_EQ(v.SVMax, c.svMax);
        EXPECT_DOUBLE_EQ(v.DepthMin, c.depthMin);
        EXPECT_DOUBLE_EQ(v.DepthMax, c.depthMax);
    }
}

TEST(SvpGraphView, WithoutPointsTheViewStays)
{
    SvpView v{1400, 1450, 3, 9};
    // With no points the earlier view is left as it was.
    ResetView(v, {});
    EXPECT_EQ(v.SVMin, 1400);
    EXPECT_EQ(v.SVMax, 1450);
    EXPECT_EQ(v.DepthMin, 3);
    EXPECT_EQ(v.DepthMax, 9);
}

TEST(SvpGraphView, PixelsMapBothWays)
{
    // In a 700 by 500 plot, SV runs over x 60 to 680 (620 px) and depth over y 20 to 460 (440 px).
    // For example, 1500 lies 22 of 44 into the SV span, giving x 370.
    const SvpPlot plot(SvpView{1478, 1522, 3, 40}, 700, 500);
    EXPECT_EQ(plot.x(1478), 60);
    EXPECT_EQ(plot.x(1522), 680);
    EXPECT_EQ(plot.x(1500), 60 + 620 * 22 / 44);
    EXPECT_EQ(plot.x(1478.05), 60) << "truncated";
    EXPECT_EQ(plot.y(3), 20);
    EXPECT_EQ(plot.y(40), 460);
    EXPECT_DOUBLE_EQ(plot.svAt(370), 1500);
    EXPECT_DOUBLE_EQ(plot.depthAt(460), 40);
    EXPECT_DOUBLE_EQ(plot.depthAt(20), 3);

    // A view with no span puts every value at the left or top edge and maps any pixel back to its
    // single value.
    const SvpPlot empty(SvpView{1500, 1500, 7, 7}, 80, 60);
    EXPECT_EQ(empty.x(1600), 60);
    EXPECT_EQ(empty.y(100), 20);
    EXPECT_DOUBLE_EQ(empty.svAt(300), 1500);
    EXPECT_DOUBLE_EQ(empty.depthAt(300), 7);
}

TEST(SvpGraphView, GridLinesInsideThePlot)
{
    const SvpPlot plot(SvpView{1478, 1522, 3, 40}, 700, 500);
    // SV lines fall on every 10 m/s inside the view. The depth step is 10 for spans up to 200, 50
    // up to 500 and 100 beyond.
    EXPECT_EQ(values(SvGridLines(plot)), std::vector<double>({1480, 1490, 1500, 1510, 1520}));
    EXPECT_EQ(values(DepthGridLines(plot)), std::vector<double>({10, 20, 30, 40})) << "0 lies above the plot";
    for (const GridLine& l : DepthGridLines(plot))
        EXPECT_EQ(l.pixel, plot.y(l.value));

    struct Step {
        double span;
        int step;
    };
    for (const Step& s : {Step{0, 10}, Step{200, 10}, Step{200.5, 50}, Step{500, 50}, Step{501, 100}})
        EXPECT_EQ(DepthGridStep(s.span), s.step) << s.span;
    EXPECT_EQ(values(DepthGridLines(SvpPlot(SvpView{1478, 1522, 0, 1000}, 700, 500))),
              std::vector<double>({0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
}

TEST(SvpGraphView, AGridDenserThanThePixelsIsLeftOut)
{
    // A sound velocity of 1e300 typed into the table stretches the view.
    SvpView v;
    // With SV stretched to 1e300, lines every 10 m/s would crowd closer than a pixel, so none are
    // drawn; both points still map inside the plot.
    ResetView(v, points({{0, 1500}, {1, 1e300}}));
    const SvpPlot plot(v, 700, 500);
    EXPECT_TRUE(SvGridLines(plot).empty());
    EXPECT_LE(plot.x(1e300), 680);
    EXPECT_GE(plot.x(1500), 60);
    EXPECT_FALSE(DepthGridLines(plot).empty());
}

// ---- Hits, lasso and zoom

TEST(SvpGraphMouse, APointIsHitWithinSevenPixels)
{
    const std::vector<TSVPPoint> p = points({{10, 1500}, {11, 1500}});
    // Points 1 m apart are 4.4 px apart, so both lie within reach; (7, -7) still hits, so the
    // reach is 7 px along each axis rather than a radius.
    const SvpPlot plot(SvpView{1450, 1550, 0, 100}, 700, 500); // 4.4 pixels per metre
    const QPoint at(plot.x(1500), plot.y(10));
    EXPECT_EQ(PointAt(p, plot, at), 0) << "the first in list order";
    EXPECT_EQ(PointAt(p, plot, at + QPoint(7, -7)), 0);
    EXPECT_EQ(PointAt(p, plot, at + QPoint(-8, 0)), -1);
    EXPECT_EQ(PointAt(p, plot, at + QPoint(0, -8)), -1);
    EXPECT_EQ(PointAt(p, plot, QPoint(plot.x(1500), plot.y(11) + 7)), 1);
}

TEST(SvpGraphMouse, TheLassoHoldsWhatItEncircles)
{
    const std::vector<QPoint> square = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    // In the concave vee, (30, 20) lies in the notch below the inner vertex and is outside.
    const std::vector<QPoint> vee = {{0, 0}, {30, 60}, {60, 0}, {30, 30}};
    struct Case {
        std::vector<QPoint> lasso;
        QPoint at;
        bool inside;
    };
    const Case cases[] = {
        {square, {30, 30}, true},  {square, {5, 30}, false}, {square, {30, 55}, false},
        {vee, {30, 45}, true},     {vee, {30, 20}, false},   {vee, {4, 5}, true},      {vee, {10, 5}, false},
        {{{10, 10}, {50, 50}}, {30, 30}, false}, // two vertices contain nothing
        {{}, {0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InLasso(c.lasso, c.at), c.inside) << c.at.x() << "," << c.at.y();
}

TEST(SvpGraphMouse, SelectingInALassoMarksExactlyThePointsInside)
{
    std::vector<TSVPPoint> p = points({{10, 1500}, {20, 1540}, {30, 1500}});
    p[0].Selected = true;
    const SvpPlot plot(SvpView{1450, 1550, 0, 40}, 700, 500);
    const int x = plot.x(1540);
    const int y = plot.y(20);
    const std::vector<QPoint> around = {{x - 20, y - 20}, {x + 20, y - 20}, {x + 20, y + 20}, {x - 20, y + 20}};
    // Selection is replaced rather than added: the point selected before is cleared, and the
    // return value counts the points inside.
    EXPECT_EQ(SelectInLasso(p, plot, around), 1);
    EXPECT_FALSE(p[0].Selected);
    EXPECT_TRUE(p[1].Selected);
    EXPECT_FALSE(p[2].Selected);
}

TEST(SvpGraphMouse, TheWheelZoomsAroundTheMouse)
{
    const SvpView start{1478, 1522, 3, 40};
    const SvpPlot plot(start, 700, 500);
    const QPoint centre(370, 240);
    const double c = plot.svAt(centre.x());
    const double d = plot.depthAt(centre.y());

    // A wheel step of +120 scales each span by 0.9, and -120 by 1.1, about the values under the
    // mouse.
    const SvpView in = ZoomedView(plot, centre, 120);
    EXPECT_NEAR(in.SVMax - in.SVMin, 0.9 * 44, 1e-9);
    EXPECT_NEAR(in.DepthMax - in.DepthMin, 0.9 * 37, 1e-9);
    EXPECT_NEAR(SvpPlot(in, 700, 500).svAt(centre.x()), c, 1e-9) << "the value under the mouse stays put";
    EXPECT_NEAR(SvpPlot(in, 700, 500).depthAt(centre.y()), d, 1e-9);

    const SvpView out = ZoomedView(plot, QPoint(60, 20), -120);
    EXPECT_NEAR(out.SVMax - out.SVMin, 1.1 * 44, 1e-9);
    EXPECT_DOUBLE_EQ(out.SVMin, 1478) << "the left edge under the mouse stays";
    EXPECT_DOUBLE_EQ(out.DepthMin, 3);

    SvpView v = start;
    // Sixty steps of 0.9 would shrink 44 to under 0.1, but each span stops at 5.
    for (int i = 0; i < 60; ++i)
        v = ZoomedView(SvpPlot(v, 700, 500), centre, 120);
    EXPECT_NEAR(v.SVMax - v.SVMin, 5, 1e-9);
    EXPECT_NEAR(v.DepthMax - v.DepthMin, 5, 1e-9);
}

TEST(SvpGraphMouse, TheWheelOpensAnEmptyDepthRangeAroundTheProfile)
{
    SvpView v;
    ResetView(v, points({{7, 1500}}));
    // The single point's depth range 7 to 7 opens to a 5 m range centred on 7.
    const SvpView zoomed = ZoomedView(SvpPlot(v, 700, 500), QPoint(370, 240), 120);
    EXPECT_DOUBLE_EQ(zoomed.DepthMin, 4.5);
    EXPECT_DOUBLE_EQ(zoomed.DepthMax, 9.5);
}
