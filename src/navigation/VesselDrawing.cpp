/*
 * Computes the vessel's geometry on the east/north grid: hull offsets turned by the heading, the
 * arrow lines, the ring radii and the sensor markers. It also reads the symbol sizes from edit
 * texts. Headings are in degrees clockwise from north, so moving along a heading changes easting
 * by sin and northing by cos.
 */
#include "navigation/VesselDrawing.h"

#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nav {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// At angle 0, length 5 gives (E, N + 5); at pi/2 it gives (E + 5, N).
GridPoint along(const GridPoint& from, double angle, double length)
{
    return {from.E + length * std::sin(angle), from.N + length * std::cos(angle)};
}

} // namespace

GridPoint RotateOffset(const GridPoint& antenna, double headingDegrees, double offsetX, double offsetY)
{
    const double h = radians(headingDegrees);
    // At a heading of 90 degrees, a bow offset Y = 10 lands 10 m east of the antenna, and a
    // starboard offset X = 2 lands 2 m south of it.
    return {antenna.E + offsetY * std::sin(h) + offsetX * std::cos(h),
            antenna.N + offsetY * std::cos(h) - offsetX * std::sin(h)};
}

std::vector<std::string> ApplyVesselSizeTexts(const VesselSizeTexts& texts, VesselSizes& sizes)
{
    std::vector<std::string> unreadable;
    if (!texts.Amount.empty()) {
        // A readable count is clamped, so "-3" gives 0 rings and "5000" gives kMaxRingCount.
        if (const auto v = plat::tryStrToInt(texts.Amount))
            sizes.RingCount = std::clamp(*v, 0, kMaxRingCount);
        else
            unreadable.push_back("edAmount");
    }
    // Each entry binds an edit's name, its text and the size it sets, so a single loop handles all
    // four decimals.
    const struct {
        const char* edit;
        const std::string& text;
        double& into;
    } decimals[] = {
        {"edInterval", texts.Interval, sizes.RingInterval},
        {"edRadious", texts.Radius, sizes.RingRadius},
        {"edLArrow", texts.SideArrow, sizes.SideArrowLength},
        {"edBArrow", texts.BowArrow, sizes.BowArrowLength},
    };
    for (const auto& d : decimals) {
        if (d.text.empty())
            continue;
        if (const auto v = plat::tryStrToFloat(d.text))
            d.into = *v;
        else
            unreadable.push_back(d.edit);
    }
    return unreadable;
}

std::vector<GridLine> VesselArrow(const GridPoint& t, double headingDegrees, const VesselSizes& sizes)
{
    const double h = radians(headingDegrees);
    const GridPoint bow = along(t, h, sizes.BowArrowLength);
    const GridPoint left = along(t, h + std::numbers::pi / 2, sizes.SideArrowLength);
    const GridPoint right = along(t, h - std::numbers::pi / 2, sizes.SideArrowLength);
    // A triangle with its tip at the bow and its base through T, plus the three lines from T to
    // its corners.
    return {{t, bow}, {t, left}, {t, right}, {bow, left}, {bow, right}};
}

std::vector<double> RingRadii(const VesselSizes& sizes)
{
    std::vector<double> radii;
    // A radius of 10, an interval of 5 and a count of 3 give 10, 15 and 20.
    for (int i = 0; i < sizes.RingCount; ++i)
        radii.push_back(sizes.RingRadius + i * sizes.RingInterval);
    return radii;
}

PointMarker MarkerAt(const GridPoint& c, double size)
{
    // Size 6 gives radius 3, arms reaching 4.5 from the centre, and the label placed 6.75 to the
    // right and 6.75 up.
    const double r = size * 0.5;
    const double arm = 1.5 * r;
    const double label = 2.25 * r;
    return {c, r, {{c.E - arm, c.N}, {c.E + arm, c.N}}, {{c.E, c.N - arm}, {c.E, c.N + arm}},
            {c.E + label, c.N + label}};
}

// A name shorter than three characters is returned whole.
std::string ShortName(const std::string& name) { return name.substr(0, 3); }

} // namespace nav
