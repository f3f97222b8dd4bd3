#pragma once
// Survey lines planned from a route: lines across the route at a fixed spacing
// (perpendicular) or copies of the route offset to both sides at multiples of
// the spacing (parallel). Pure geometry in map units (metres of the grid).
#include <string_view>
#include <vector>

namespace setup {

struct RunlinePoint {
    double X = 0;
    double Y = 0;
};

using RunlinePath = std::vector<RunlinePoint>;

// A spacing or length as generation uses it: the text read as a decimal number
// ("." separator), the fallback when it is not a number or not greater than 0.
double RunlineDistance(std::string_view text, double fallback);

// The most lines one generation makes: generation runs again at every keystroke,
// and a tiny spacing would otherwise ask for millions of shapes.
inline constexpr double kMaxRunlines = 10000;

// The number of lines the generator (perpendicular or parallel) makes for these
// values, counted without making them; +inf when it does not fit a double.
double RunlineCount(const RunlinePath& route, double spacing, double length, bool perpendicular);

// One two-point line per station, in route order. Each segment of at least
// 0.001 has stations at 0, spacing, 2 x spacing ... up to its length, measured
// from its own start; the line runs from length to the left of the station to
// length to its right. spacing must be greater than 0. Makes no line when there
// would be more than kMaxRunlines.
std::vector<RunlinePath> PerpendicularRunlines(const RunlinePath& route, double spacing, double length);

// For k = 1 .. the integer part of length / spacing, the route offset by
// k x spacing to the left, then to the right, each vertex moved along its
// vertex normal (below) without correction for the turn angle.
// spacing must be greater than 0. Makes no line when there would be more than
// kMaxRunlines.
std::vector<RunlinePath> ParallelRunlines(const RunlinePath& route, double spacing, double length);

// The unit left normals of the route's vertices: at the ends that of the first
// and of the last segment; at an interior vertex the mean of the two adjacent
// segments' normals, scaled to unit length when it is longer than 0.001 and
// kept as it is otherwise. A segment of 0.001 or shorter has the normal (0, 0).
std::vector<RunlinePoint> VertexNormals(const RunlinePath& route);

} // namespace setup
