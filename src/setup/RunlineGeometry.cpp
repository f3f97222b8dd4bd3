/*
 * Computes survey lines from a route of points: lines across each segment at the stations, or
 * offset copies of the whole route. Each generator first asks RunlineCount how many lines it would
 * make and returns none when that is over kMaxRunlines, so the counts follow the same comparisons
 * as the loops. A segment shorter than 0.001 is skipped by the perpendicular generator, and one of
 * 0.001 or less gives the parallel generator a zero normal.
 */
#include "setup/RunlineGeometry.h"

#include "platform/Format.h"

#include <cmath>
#include <limits>

namespace setup {
namespace {

// Segments shorter than this carry no direction.
constexpr double kTinySegment = 0.001;

RunlinePoint operator+(RunlinePoint a, RunlinePoint b) { return {a.X + b.X, a.Y + b.Y}; }
RunlinePoint operator-(RunlinePoint a, RunlinePoint b) { return {a.X - b.X, a.Y - b.Y}; }
RunlinePoint operator*(RunlinePoint a, double k) { return {a.X * k, a.Y * k}; }
double norm(RunlinePoint a) { return std::hypot(a.X, a.Y); }

// The unit left normal of the segment a -> b; (0, 0) when it is 0.001 or shorter.
RunlinePoint segmentNormal(RunlinePoint a, RunlinePoint b)
{
    const RunlinePoint d = b - a;
    const double len = norm(d);
    if (len <= kTinySegment)
        return {};
    return {-d.Y / len, d.X / len};
}

// The stations of one segment of length len: the whole steps k >= 0 with k x spacing <= len,
// counted as the generator's loop would find them; +inf for a count beyond any loop.
double stationCount(double len, double spacing)
{
    const double estimate = std::floor(len / spacing);
    // A spacing that is not positive (NaN included) or a quotient of 1e15 or more gives +inf,
    // which every limit check rejects.
    if (!(spacing > 0) || !(estimate < 1e15))
        return std::numeric_limits<double>::infinity();
    double last = estimate;
    // The quotient can be off after rounding, so it is corrected with the same products k x
    // spacing that the generator compares; e.g. len 0.3, spacing 0.1: floor gives 2, and 3 x 0.1 =
    // 0.30000000000000004 exceeds 0.3, so last stays 2 and the count is 3.
    while (last > 0 && last * spacing > len)
        --last;
    while ((last + 1) * spacing <= len)
        ++last;
    return last + 1;
}

} // namespace

double RunlineCount(const RunlinePath& route, double spacing, double length, bool perpendicular)
{
    if (route.size() < 2)
        return 0;
    if (!perpendicular) {
        // Two lines per whole multiple of the spacing within length; e.g. length 25 and spacing 10
        // give kMax 2 and 4 lines; a NaN quotient gives 0.
        const double kMax = std::floor(length / spacing);
        return kMax >= 1 ? 2 * kMax : 0;
    }
    double count = 0;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const double len = norm(route[i + 1] - route[i]);
        // The negated >= also skips a NaN length.
        if (!(len >= kTinySegment))
            continue;
        count += stationCount(len, spacing);
    }
    return count;
}

double RunlineDistance(std::string_view text, double fallback)
{
    const double value = plat::strToFloatDef(text, fallback);
    return value > 0 ? value : fallback;
}

std::vector<RunlinePath> PerpendicularRunlines(const RunlinePath& route, double spacing, double length)
{
    std::vector<RunlinePath> lines;
    // The negated comparison also refuses a count of +inf or NaN.
    if (!(RunlineCount(route, spacing, length, true) <= kMaxRunlines))
        return lines;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const RunlinePoint p = route[i];
        const RunlinePoint d = route[i + 1] - p;
        const double len = norm(d);
        if (!(len >= kTinySegment))
            continue;
        const RunlinePoint n{-d.Y / len, d.X / len};
        for (long step = 0;; ++step) {
            const double s = step * spacing;
            if (s > len)
                break;
            // Stations are measured from each segment's own start, so a shared vertex gets a line
            // from both segments when the first one's length is an exact multiple of the spacing.
            const RunlinePoint q = p + d * (s / len);
            // From length along the left normal to length along the right one.
            lines.push_back({q + n * length, q - n * length});
        }
    }
    return lines;
}

std::vector<RunlinePoint> VertexNormals(const RunlinePath& route)
{
    std::vector<RunlinePoint> normals(route.size());
    if (route.size() < 2)
        return normals;
    const size_t last = route.size() - 1;
    normals[0] = segmentNormal(route[0], route[1]);
    // The end vertices take only their own segment's normal.
    normals[last] = segmentNormal(route[last - 1], route[last]);
    for (size_t i = 1; i < last; ++i) {
        const RunlinePoint a =
            (segmentNormal(route[i - 1], route[i]) + segmentNormal(route[i], route[i + 1])) * 0.5;
        const double len = norm(a);
        // At a reversal the two normals cancel; a mean of 0.001 or shorter is kept unscaled, so
        // such a vertex barely moves.
        normals[i] = len > kTinySegment ? a * (1 / len) : a;
    }
    return normals;
}

std::vector<RunlinePath> ParallelRunlines(const RunlinePath& route, double spacing, double length)
{
    std::vector<RunlinePath> lines;
    const double count = RunlineCount(route, spacing, length, false);
    // count is even here, as RunlineCount makes it 2 x kMax.
    if (!(count >= 2 && count <= kMaxRunlines))
        return lines;
    const std::vector<RunlinePoint> normals = VertexNormals(route);
    // With count 4 the offsets are spacing and 2 x spacing, each giving a left and then a right
    // copy.
    for (int k = 1; k <= int(count) / 2; ++k) {
        const double offset = k * spacing;
        RunlinePath left, right;
        for (size_t i = 0; i < route.size(); ++i) {
            left.push_back(route[i] + normals[i] * offset);
            right.push_back(route[i] - normals[i] * offset);
        }
        lines.push_back(std::move(left));
        lines.push_back(std::move(right));
    }
    return lines;
}

} // namespace setup
