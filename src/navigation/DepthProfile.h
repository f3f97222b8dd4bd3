#pragma once
// The echogram of the acoustic waterfall window: the history of the last depths
// and the layout of the chart drawn from it (water columns, the depth profile,
// grid lines with labels, the current depth), in pixels of a W x H client with
// depth growing downwards.
#include <array>
#include <string>
#include <vector>

namespace nav {

// Samples the chart holds at most.
inline constexpr int kDepthHistoryCapacity = 200;

// The number of samples a chart shows: 1 to the capacity.
int ClampDataWidth(int dataWidth);
// The echogram timer's interval: at least 10 ms.
int ClampEchogramInterval(int intervalMs);

struct ChartColumn {
    int X0 = 0, X1 = 0, Y = 0;
};
struct ChartSegment {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};
struct ChartGridLine {
    int Y = 0;
    std::string Label;
};

struct ChartLayout {
    double Low = 0, High = 0, Range = 1;
    double Step = 0;
    std::vector<ChartColumn> Columns;   // one per sample above 0
    std::vector<ChartSegment> Profile;  // between neighbouring samples above 0
    std::vector<ChartGridLine> Grid;
    bool ShowDepth = false;             // the current depth box
    std::string DepthText;              // "12.3m"
    bool DepthLine = false;             // the line from the newest row down to the box
    int DepthLineY = 0;
};

// The grid step for a depth range: a power of ten times 1, 2, 2.5, 5 or 10 that
// cuts the range into about four.
double GridStep(double range);

class DepthHistory {
public:
    // Appends the depth as the newest of n samples (n clamped to the capacity)
    // and returns the chart of those n samples for the depth window minDepth to
    // maxDepth (or about the samples when more than three are valid).
    ChartLayout Append(double depth, double minDepth, double maxDepth, int n, int width, int height);

    const std::array<double, kDepthHistoryCapacity>& Samples() const { return m_depth; }
    const std::array<double, kDepthHistoryCapacity>& Rows() const { return m_rows; }

private:
    std::array<double, kDepthHistoryCapacity> m_depth{};
    std::array<double, kDepthHistoryCapacity> m_rows{};
};

// The window-edge hit codes of a point of the waterfall window's client W x H with
// a border of 6 pixels: 13 top-left, 14 top-right, 16 bottom-left, 17 bottom-right,
// 10 left, 11 right, 12 top, 15 bottom; 0 inside.
int WaterfallHitCode(int x, int y, int width, int height);

} // namespace nav
