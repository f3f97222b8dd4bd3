/*
 * Implements the graph editor's geometry. It converts between averaged lines and points, fits the
 * view to the points, and maps values to pixels and back through SvpPlot. It also builds grid
 * lines, hit-tests points, selects by lasso and zooms with the wheel. SvpPlot holds its own copy
 * of a view and the paint-box size; grid lines, hit tests and the lasso all go through its x and
 * y, so they agree on the same truncated pixels. ZoomedView uses svAt and depthAt to turn the
 * mouse pixel back into values before rescaling.
 */
#include "setup/SvpGraph.h"

#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/ScanFormat.h"
#include "setup/SvpProcessing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace svp {

namespace {

// A pixel position truncated to a whole pixel; positions far outside any screen
// (a typed value of 1e300) stay far outside instead of overflowing.
int toPixel(double position)
{
    // 1e8 lies far beyond any screen yet well inside the int range, so the conversion cannot
    // overflow.
    constexpr double kFar = 1e8;
    return int(std::clamp(position, -kFar, kFar));
}

// The lines first, first + step, ... up to last whose pixel lies in lo .. hi.
template <class PixelOf>
std::vector<GridLine> gridLines(double first, double step, double last, int lo, int hi, PixelOf pixelOf)
{
    std::vector<GridLine> lines;
    // Example: first 1300, step 10 and last 1705 give floor(40.5) + 1 = 41 lines, 1300 .. 1700.
    const double count = std::floor((last - first) / step) + 1;
    // The negated test also rejects a count that is no number. The cap at the pixel span (at least
    // 1) bounds the loop when the view range is huge.
    if (!(count > 0) || count > std::max(1, hi - lo + 1))
        return lines;
    for (int k = 0; k < int(count); ++k) {
        const double value = first + k * step;
        const int pixel = pixelOf(value);
        if (pixel >= lo && pixel <= hi)
            lines.push_back({value, pixel});
    }
    return lines;
}

// New ends of one axis after a wheel step at value c: the span becomes
// factor times as large (at least 5) and c keeps its relative place; an empty
// range is opened around c.
void zoomAxis(double& low, double& high, double c, double factor)
{
    const double span = high - low;
    // Example: low 0, high 200, c 50 and factor 0.9 give span 200, newSpan 180 and r 0.25, so the
    // new ends are 5 .. 185 and 50 stays a quarter of the way down.
    const double newSpan = std::max(5.0, factor * span);
    // With a zero span there is no relative place, so c is put in the middle of the new range.
    const double r = span != 0 ? (c - low) / span : 0.5;
    low = c - newSpan * r;
    high = c + newSpan * (1 - r);
}

} // namespace

std::vector<TSVPPoint> PointsFromLines(const QStringList& averaged)
{
    // Hits is preset before each scan so that a line giving only depth and sound velocity keeps 1;
    // the scan returns how many fields it filled.
    const plat::ScanFormat format("%d,%lf,%d");
    std::vector<TSVPPoint> points;
    for (const QString& line : averaged) {
        TSVPPoint p;
        p.Hits = 1;
        if (format.scan(plat::toAnsi(line), {&p.Depth, &p.SV, &p.Hits}) >= 2)
            points.push_back(p);
    }
    return points;
}

QStringList PointsToLines(const std::vector<TSVPPoint>& points, qsizetype listLength)
{
    // A negative listLength is treated as 0.
    qsizetype length = std::max<qsizetype>(listLength, 0);
    for (const TSVPPoint& p : points)
        if (p.Depth <= kMaxProfileDepth)
            length = std::max<qsizetype>(length, qsizetype(p.Depth) + 1);
    QStringList lines;
    lines.reserve(length);
    for (qsizetype i = 0; i < length; ++i)
        lines << QString();
    for (const TSVPPoint& p : points) {
        if (p.Depth >= 0 && p.Depth <= kMaxProfileDepth)
            lines[p.Depth] = QString::number(p.Depth) + ',' +
                             QString::fromStdString(plat::formatFixed(p.SV, 2)) + ',' + QString::number(p.Hits);
    }
    return lines;
}

void ResetView(SvpView& view, const std::vector<TSVPPoint>& points)
{
    if (points.empty())
        return;
    // The starting extremes cross each other on purpose, so the first point replaces them.
    // Example: velocities 1480 .. 1520 give svMin 1480 and svMax 1520, span 40 and a view of 1478
    // .. 1522.
    double svMin = 1600;
    double svMax = 1300;
    double depthMin = 10000;
    double depthMax = 0;
    for (const TSVPPoint& p : points) {
        svMin = std::min(svMin, p.SV);
        svMax = std::max(svMax, p.SV);
        depthMin = std::min(depthMin, double(p.Depth));
        depthMax = std::max(depthMax, double(p.Depth));
    }
    // The floor of 10 keeps a single point from giving a zero span: one point at 1500 gives a view
    // of 1499.5 .. 1500.5.
    const double span = std::max(10.0, svMax - svMin);
    view.SVMin = svMin - 0.05 * span;
    view.SVMax = svMax + 0.05 * span;
    view.DepthMin = depthMin;
    view.DepthMax = depthMax;
}

int SvpPlot::x(double sv) const
{
    const double range = m_view.SVMax - m_view.SVMin;
    // A zero range maps every value to the left margin instead of dividing by zero.
    if (range == 0)
        return kMarginLeft;
    // SVMin lands on left() and SVMax on right(); values outside the view give pixels outside the
    // margins, which toPixel only bounds.
    return toPixel(kMarginLeft + (m_width - kMarginLeft - kMarginRight) * (sv - m_view.SVMin) / range);
}

int SvpPlot::y(double depth) const
{
    const double range = m_view.DepthMax - m_view.DepthMin;
    if (range == 0)
        return kMarginTop;
    // Pixel y grows downwards, so greater depths are drawn lower, with DepthMin at top() and
    // DepthMax at bottom().
    return toPixel(kMarginTop + (m_height - kMarginTop - kMarginBottom) * (depth - m_view.DepthMin) / range);
}

double SvpPlot::svAt(int x) const
{
    // The inverse of x, using the same width between the margins. A zero width returns SVMin, and
    // a paint box narrower than the margins gives a negative width that still inverts
    // consistently.
    const int width = m_width - kMarginLeft - kMarginRight;
    if (width == 0)
        return m_view.SVMin;
    return m_view.SVMin + (m_view.SVMax - m_view.SVMin) * (x - kMarginLeft) / width;
}

double SvpPlot::depthAt(int y) const
{
    const int height = m_height - kMarginTop - kMarginBottom;
    if (height == 0)
        return m_view.DepthMin;
    return m_view.DepthMin + (m_view.DepthMax - m_view.DepthMin) * (y - kMarginTop) / height;
}

int DepthGridStep(double span)
{
    if (span <= 200)
        return 10;
    if (span <= 500)
        return 50;
    return 100;
}

std::vector<GridLine> SvGridLines(const SvpPlot& plot)
{
    const SvpView& v = plot.view();
    // The first candidate is the multiple of 10 at or below SVMin; candidates left of left() are
    // then dropped by gridLines.
    return gridLines(std::floor(v.SVMin / 10) * 10, 10, v.SVMax, plot.left(), plot.right(),
                     [&](double sv) { return plot.x(sv); });
}

std::vector<GridLine> DepthGridLines(const SvpPlot& plot)
{
    const SvpView& v = plot.view();
    const int step = DepthGridStep(v.DepthMax - v.DepthMin);
    // The start is rounded down to a multiple of the step chosen for the current depth span.
    return gridLines(std::floor(v.DepthMin / step) * step, step, v.DepthMax, plot.top(), plot.bottom(),
                     [&](double depth) { return plot.y(depth); });
}

int PointAt(const std::vector<TSVPPoint>& points, const SvpPlot& plot, QPoint at)
{
    for (size_t i = 0; i < points.size(); ++i) {
        // The first point in list order within the 7-pixel square wins, not the nearest one.
        if (std::abs(plot.x(points[i].SV) - at.x()) <= 7 && std::abs(plot.y(points[i].Depth) - at.y()) <= 7)
            return int(i);
    }
    return -1;
}

bool InLasso(const std::vector<QPoint>& lasso, QPoint at)
{
    if (lasso.size() < 3)
        return false;
    bool inside = false;
    // j trails i, so every edge is visited once, including the closing edge from the last vertex
    // back to the first.
    for (size_t i = 0, j = lasso.size() - 1; i < lasso.size(); j = i++) {
        const qint64 x1 = lasso[i].x(), y1 = lasso[i].y();
        const qint64 x2 = lasso[j].x(), y2 = lasso[j].y();
        // Only edges that straddle the point's row are counted. The half-open test counts a vertex
        // on that row once and skips horizontal edges, so y2 - y1 is never zero below.
        if ((y1 > at.y()) != (y2 > at.y())) {
            // The 64-bit product cannot overflow for screen coordinates; the integer division
            // truncates the crossing to a whole pixel.
            const qint64 crossing = x1 + (at.y() - y1) * (x2 - x1) / (y2 - y1);
            if (at.x() < crossing)
                inside = !inside;
        }
    }
    return inside;
}

int SelectInLasso(std::vector<TSVPPoint>& points, const SvpPlot& plot, const std::vector<QPoint>& lasso)
{
    int selected = 0;
    for (TSVPPoint& p : points) {
        // Every point's flag is overwritten, so points outside the lasso lose any earlier
        // selection.
        p.Selected = InLasso(lasso, QPoint(plot.x(p.SV), plot.y(p.Depth)));
        selected += p.Selected ? 1 : 0;
    }
    return selected;
}

SvpView ZoomedView(const SvpPlot& plot, QPoint mouse, int delta)
{
    // A delta of 0 counts as towards the user and widens the view.
    const double factor = delta > 0 ? 0.9 : 1.1;
    SvpView view = plot.view();
    zoomAxis(view.SVMin, view.SVMax, plot.svAt(mouse.x()), factor);
    zoomAxis(view.DepthMin, view.DepthMax, plot.depthAt(mouse.y()), factor);
    return view;
}

} // namespace svp
