// XYZ points as grid cells or coloured points.
#include "canvas/XyzGridImport.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>

// Four equal quarters of t: red to yellow raises green, yellow to green lowers red, green to cyan
// raises blue, and cyan to blue lowers green. E.g. value 5 on 0..10 gives t = 0.5, in the third
// quarter, so rgb(0, 255, 0).
TColor GridRampColor(double value, double min, double max)
{
    double range = max - min;
    if (range <= 0)
        range = 1;
    double t = (value - min) / range;
    if (!std::isfinite(t)) // a NaN value, or a range too wide for a double
        t = 0;
    t = std::clamp(t, 0.0, 1.0);
    // ch truncates, so only t giving exactly 1.0 reaches 255.
    const auto ch = [](double v) { return int(v * 255); };
    if (t < 0.25)
        return plat::rgb(255, ch(4 * t), 0);
    if (t < 0.5)
        return plat::rgb(ch(1 - 4 * (t - 0.25)), 255, 0);
    if (t < 0.75)
        return plat::rgb(0, 255, ch(4 * (t - 0.5)));
    return plat::rgb(0, ch(1 - 4 * (t - 0.75)), 255);
}

namespace {

// Commas count as blanks, so "1,2,3", "1 2 3" and "1, 2, 3" read alike. Newlines never reach here
// because lines are split on them first.
bool isBlank(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A number at pos after blanks: sign, digits, point, exponent; pos moves past it. False when
// no number starts there, and for "nan", "inf" and a number out of a double's range: as in
// every device and file text, such a value never becomes a coordinate or a depth.
bool readNumber(std::string_view line, size_t& pos, double& out)
{
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    size_t start = pos;
    if (start < line.size() && line[start] == '+')
        ++start; // from_chars reads no "+"
    // The general format takes fixed and exponent notation. A leading "-" is read by from_chars
    // itself, and a second sign after "+" fails.
    const auto r = std::from_chars(line.data() + start, line.data() + line.size(), out, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(out))
        return false;
    pos = size_t(r.ptr - line.data());
    return true;
}

} // namespace

// Text is split on '\n'. A trailing '\r' counts as a blank, so CRLF files read the same. Text
// after the third number is ignored. A comment mark counts only as a line's first character: a
// blank before "#" makes the line fail as a number and be skipped.
std::vector<TXyzPoint> ReadXyzPoints(std::string_view text)
{
    std::vector<TXyzPoint> points;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t end = text.find('\n', lineStart);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(lineStart, end - lineStart);
        lineStart = end + 1;
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        TXyzPoint p;
        size_t pos = 0;
        if (readNumber(line, pos, p.X) && readNumber(line, pos, p.Y) && readNumber(line, pos, p.Z))
            points.push_back(p);
    }
    return points;
}

// Each of the first 1000 points is compared with the next 49 in file order, keeping the smallest
// non-zero difference in x and in y. E.g. rows of points 10 apart in x give stepX = 10. Then up to
// 100 differences to the next 9 points must mostly be whole multiples of those steps.
bool FindXyzGridSteps(const std::vector<TXyzPoint>& points, double& stepX, double& stepY)
{
    const size_t n = points.size();
    if (n <= 10)
        return false;
    const size_t head = std::min<size_t>(n, 1000);
    // 1e30 marks that no step was found. A step still at or above 1e20, as when all compared
    // points share an x or a y, means no grid.
    stepX = 1e30;
    stepY = 1e30;
    for (size_t i = 0; i < head; ++i)
        for (size_t j = i + 1; j < head && j <= i + 49; ++j) {
            const double dx = std::fabs(points[j].X - points[i].X);
            const double dy = std::fabs(points[j].Y - points[i].Y);
            // Differences of 1e-9 or less count as equal coordinates.
            if (dx > 1e-9)
                stepX = std::min(stepX, dx);
            if (dy > 1e-9)
                stepY = std::min(stepY, dy);
        }
    if (!(stepX > 0 && stepX < 1e20 && stepY > 0 && stepY < 1e20))
        return false;

    int tests = 0, passed = 0;
    const auto check = [&](double d, double step) {
        if (d <= 1e-9 || tests >= 100)
            return;
        const double r = d / step;
        ++tests;
        if (std::fabs(r - std::round(r)) < 0.1)
            ++passed;
    };
    for (size_t i = 0; i < head && tests < 100; ++i)
        for (size_t j = i + 1; j < head && j <= i + 9 && tests < 100; ++j) {
            check(std::fabs(points[j].X - points[i].X), stepX);
            check(std::fabs(points[j].Y - points[i].Y), stepY);
        }
    // Integer percent: 80 of 100 gives 80 > 79 and is accepted, while 79 of 100 is rejected; 4 of
    // 5 gives 80 and is accepted.
    return tests > 0 && passed * 100 / tests > 79;
}

bool LoadXYZGrid(TVDrawing& drawing, const QString& fileName, int layerId, double zmin, double zmax,
                 const std::function<void()>& zoomExtents)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    const std::vector<TXyzPoint> points = ReadXyzPoints(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (points.empty())
        return false;

    // Both bounds 0 means the ramp is taken from the data. points is not empty here, so lo and hi
    // are valid.
    if (zmin == 0 && zmax == 0) {
        const auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                                  [](const TXyzPoint& a, const TXyzPoint& b) { return a.Z < b.Z; });
        zmin = lo->Z;
        zmax = hi->Z;
    }
    double sx = 0, sy = 0;
    const bool grid = FindXyzGridSteps(points, sx, sy);
    for (const TXyzPoint& p : points) {
        const TColor color = GridRampColor(p.Z, zmin, zmax);
        if (grid) {
            // Each cell is one grid step wide and tall and centred on its point, so neighbouring
            // cells touch. Its outline colour matches its fill.
            auto cell = std::make_unique<TVRectangle>(p.X - sx / 2, p.Y - sy / 2, p.X + sx / 2, p.Y + sy / 2, layerId,
                                                      0, p.Z);
            cell->Color = color;
            cell->FillColor = color;
            cell->BrushStyle = bsSolid;
            cell->Width = 0;
            drawing.AppendShape(std::move(cell));
        } else {
            auto point = std::make_unique<TVPoint>(p.X, p.Y, layerId); // bounding box +-3
            point->Z = p.Z;
            point->Extent = 1;
            point->Color = color;
            point->Width = 0;
            drawing.AppendShape(std::move(point));
        }
    }
    // One repaint notice for the whole file, after every shape is appended.
    drawing.Changed(TVDrawing::Repaint::Dirty);
    if (zoomExtents)
        zoomExtents();
    return true;
}
