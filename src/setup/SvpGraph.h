#pragma once
// The geometry of the sound-velocity graph editor: its points, its view, the
// mapping between the view and the pixels of the plot, the grid, hit tests,
// the lasso and the wheel zoom. The plot shows sound velocity across and depth
// downwards inside margins of 60 (left), 20 (right), 20 (top) and 40 (bottom)
// pixels. Pixel results are truncated to whole pixels.
#include <QPoint>
#include <QStringList>
#include <vector>

namespace svp {

// One point of the averaged profile.
struct TSVPPoint {
    int Depth = 0;      // whole metres
    double SV = 0;      // m/s
    int Hits = 1;       // samples averaged
    bool Selected = false;
};

// The part of the profile the plot shows; before the first points the plot shows
// the sound velocities a point may be dragged to, down to 200 m.
struct SvpView {
    double SVMin = 1300;
    double SVMax = 1700;
    double DepthMin = 0;
    double DepthMax = 200;
};

inline constexpr int kMarginLeft = 60;
inline constexpr int kMarginRight = 20;
inline constexpr int kMarginTop = 20;
inline constexpr int kMarginBottom = 40;
// A dragged point takes sound velocities in this range (both included).
inline constexpr double kDragSvMin = 1300;
inline constexpr double kDragSvMax = 1700;

// The points of the averaged lines: each line read as "depth,sv,hits" (hits 1
// when missing) that gives at least depth and sound velocity; other lines, such
// as the empty ones of metres without samples, give no point.
std::vector<TSVPPoint> PointsFromLines(const QStringList& averaged);

// The averaged lines of the points: the point of depth d on line d as
// "d,sv,hits" (two decimals), an empty line for every metre without a point, so
// that line d still describes metre d. The list keeps at least listLength lines
// and grows to hold the deepest point. Points of negative depth or deeper than
// kMaxProfileDepth have no line and are left out (the editor refuses to save
// those); of two points of one depth the later one is kept.
QStringList PointsToLines(const std::vector<TSVPPoint>& points, qsizetype listLength);

// The view that shows every point: the sound-velocity range reaches at least
// down to 1600 and up to 1300, spans at least 10 m/s and gets 5 % of its span on
// each side; the depth range reaches at least down to 10000 and up to 0 and is
// not widened. Without points the view stays as it is.
void ResetView(SvpView& view, const std::vector<TSVPPoint>& points);

// The plot of a paint box of width by height pixels showing a view.
class SvpPlot {
public:
    SvpPlot(const SvpView& view, int width, int height) : m_view(view), m_width(width), m_height(height) {}

    int x(double sv) const;
    int y(double depth) const;
    double svAt(int x) const;
    double depthAt(int y) const;

    int left() const { return kMarginLeft; }
    int right() const { return m_width - kMarginRight; }
    int top() const { return kMarginTop; }
    int bottom() const { return m_height - kMarginBottom; }
    const SvpView& view() const { return m_view; }

private:
    SvpView m_view;
    int m_width;
    int m_height;
};

// One grid line: its value (m/s or m) and its pixel (x or y).
struct GridLine {
    double value;
    int pixel;
};

// The vertical lines at every multiple of 10 m/s and the horizontal lines at
// every multiple of the depth step that lie inside the plot. Lines closer to
// each other than a pixel would only fill the plot, so a range holding more
// lines than the plot has pixels gets none.
std::vector<GridLine> SvGridLines(const SvpPlot& plot);
std::vector<GridLine> DepthGridLines(const SvpPlot& plot);
// 10 m for a depth span up to 200 m, 50 m up to 500 m, 100 m beyond.
int DepthGridStep(double span);

// The index of the first point whose pixel lies within 7 pixels of (x, y)
// across and down; -1 when none does.
int PointAt(const std::vector<TSVPPoint>& points, const SvpPlot& plot, QPoint at);

// Even-odd test of a pixel against the closed lasso; fewer than three vertices
// contain nothing.
bool InLasso(const std::vector<QPoint>& lasso, QPoint at);

// Marks each point selected exactly when its pixel lies inside the lasso;
// returns the number selected.
int SelectInLasso(std::vector<TSVPPoint>& points, const SvpPlot& plot, const std::vector<QPoint>& lasso);

// One wheel step at the pixel under the mouse: away from the user (delta > 0)
// shrinks both spans to 90 %, towards the user widens them to 110 %, never
// below 5; the value under the mouse keeps its place in the plot.
SvpView ZoomedView(const SvpPlot& plot, QPoint mouse, int delta);

} // namespace svp
