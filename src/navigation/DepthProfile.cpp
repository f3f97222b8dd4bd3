/*
 * Keeps a rolling history of depth soundings and turns it into a drawable chart of columns,
 * profile segments, grid lines and a current-depth marker. Append shifts the first n samples one
 * slot left, stores the new depth last, fits the depth range to the valid samples, and maps each
 * sample to a pixel row. The grid step comes from GridStep, and labels use the fixed notation.
 * WaterfallHitCode classifies a pointer position against a 6-pixel border.
 */
#include "navigation/DepthProfile.h"

#include "platform/Format.h"

#include <algorithm>
#include <cmath>

namespace nav {

namespace {

struct Range {
    double Low, High, Span;
};

Range chartRange(const double* samples, int n, double minDepth, double maxDepth)
{
    double lo = minDepth, hi = maxDepth;
    int valid = 0;
    double largest = 0, smallest = 0;
    for (int i = 0; i < n; ++i) {
        if (samples[i] <= 0)
            continue;
        largest = valid ? std::max(largest, samples[i]) : samples[i];
        smallest = valid ? std::min(smallest, samples[i]) : samples[i];
        ++valid;
    }
    if (valid > 3 && largest > smallest) {
        const double margin = std::max(0.3, (largest - smallest) * 0.1);
        lo = std::max(0.0, smallest - margin);
        hi = largest + margin;
    }
    // A span of 1 replaces a zero or negative span, so the row mapping never divides by zero.
    const double span = hi - lo > 0 ? hi - lo : 1;
    return {lo, hi, span};
}

void layGrid(ChartLayout& chart, int height)
{
    chart.Step = GridStep(chart.Range);
    const int decimals = chart.Step < 0.1 ? 2 : chart.Step < 1 ? 1 : 0;
    // Starts at the first multiple of the step at or above Low. The 1e-9 tolerance keeps a value
    // that lies on a multiple from being skipped through rounding.
    for (double k = std::ceil(chart.Low / chart.Step - 1e-9);; ++k) {
        const double v = k * chart.Step;
        if (v > chart.High + 1e-9)
            break;
        const int y = int((v - chart.Low) * height / chart.Range);
        if (y >= 0 && y <= height)
            chart.Grid.push_back({y, plat::formatFixed(v, decimals) + "m"});
    }
}

} // namespace

int ClampDataWidth(int dataWidth) { return std::clamp(dataWidth, 1, kDepthHistoryCapacity); }

int ClampEchogramInterval(int intervalMs) { return std::max(intervalMs, 10); }

// Picks the first of 1, 2, 2.5, 5 or 10 times a power of ten that is not below a quarter of the
// range. For a range of 2.6 the quarter is 0.65, the power is 0.1 and m is 6.5, so the step is 1.
double GridStep(double range)
{
    const double quarter = range / 4;
    const double step = std::pow(10.0, std::floor(std::log10(quarter)));
    const double m = quarter / step;
    if (m <= 1)
        return step;
    if (m <= 2)
        return step * 2;
    if (m <= 2.5)
        return step * 2.5;
    if (m <= 5)
        return step * 5;
    return step * 10;
}

ChartLayout DepthHistory::Append(double depth, double minDepth, double maxDepth, int n, int W, int H)
{
    // n is limited to 1..kDepthHistoryCapacity, and only the first n slots shift, so the oldest
    // sample drops off and the newest sits at n − 1.
    n = ClampDataWidth(n);
    if (n >= 2) {
        std::move(m_depth.begin() + 1, m_depth.begin() + n, m_depth.begin());
        std::move(m_rows.begin() + 1, m_rows.begin() + n, m_rows.begin());
    }
    m_depth[n - 1] = depth;

    ChartLayout chart;
    const Range r = chartRange(m_depth.data(), n, minDepth, maxDepth);
    chart.Low = r.Low;
    chart.High = r.High;
    chart.Range = r.Span;
    for (int i = 0; i < n; ++i)
        m_rows[i] = m_depth[i] > 0 ? std::trunc((m_depth[i] - r.Low) * H / r.Span) : 0;

    // Columns are at least one pixel wide; for W = 300 and n = 100 each column is 3 pixels.
    const double c = std::max(1.0, double(W) / n);
    for (int i = 0; i < n; ++i) {
        if (m_depth[i] > 0)
            chart.Columns.push_back({int(i * c), int((i + 1) * c), std::clamp(int(m_rows[i]), 0, H)});
    }
    // Each segment joins the centres of two neighbouring columns and is drawn only when both have
    // a reading.
    for (int k = 1; k < n; ++k) {
        if (m_depth[k - 1] > 0 && m_depth[k] > 0)
            chart.Profile.push_back({int((k - 0.5) * c), int(m_rows[k - 1]), int((k + 0.5) * c), int(m_rows[k])});
    }
    layGrid(chart, H);
    if (depth > 0) {
        chart.ShowDepth = true;
        chart.DepthText = plat::formatFixed(depth, 1) + "m";
        const int y = int(m_rows[n - 1]);
        // The depth line is shown only from row 6 up to 30 pixels above the bottom.
        chart.DepthLine = y >= 6 && y < H - 30;
        chart.DepthLineY = y;
    }
    return chart;
}

// Corner zones are tested first, so a point in a corner gets the corner code rather than an edge
// code; inside the border the result is 0.
int WaterfallHitCode(int x, int y, int W, int H)
{
    const int border = 6;
    const bool left = x < border, right = x >= W - border, top = y < border, bottom = y >= H - border;
    if (top && left)
        return 13;
    if (top && right)
        return 14;
    if (bottom && left)
        return 16;
    if (bottom && right)
        return 17;
    if (left)
        return 10;
    if (right)
        return 11;
    if (top)
        return 12;
    if (bottom)
        return 15;
    return 0;
}

} // namespace nav
