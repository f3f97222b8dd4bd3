#pragma once
// The vessel on the grid: offsets fixed to the hull turned by the heading, the
// vessel symbol (arrow and range rings), the sensor markers, and the symbol sizes
// the vessel geometry window's edits give.
#include <string>
#include <vector>

namespace nav {

struct GridPoint {
    double E = 0, N = 0;
    bool operator==(const GridPoint&) const = default;
};

struct GridLine {
    GridPoint From, To;
};

// The grid point of a hull offset (X to starboard, Y towards the bow, metres) from
// the antenna at `antenna` with the grid heading in degrees.
GridPoint RotateOffset(const GridPoint& antenna, double headingDegrees, double offsetX, double offsetY);

// The most range rings drawn; a larger count typed is taken as this (a count of
// hundreds of thousands would hold the navigation cycle for many seconds).
constexpr int kMaxRingCount = 100;

// The symbol sizes in metres and the number of range rings.
struct VesselSizes {
    int RingCount = 0;
    double RingInterval = 0;
    double RingRadius = 0;
    double SideArrowLength = 0;
    double BowArrowLength = 0;
};

// The texts of the edits edAmount, edInterval, edRadious, edLArrow, edBArrow.
struct VesselSizeTexts {
    std::string Amount, Interval, Radius, SideArrow, BowArrow;
};

// Takes every text that is not empty into `sizes` (the amount as a whole number
// taken into 0 to kMaxRingCount, the others as decimals). A text that holds no
// number keeps the value `sizes` had; its edit's name is returned.
std::vector<std::string> ApplyVesselSizeTexts(const VesselSizeTexts& texts, VesselSizes& sizes);

// The arrow at the tracked point T: T-bow, T-left, T-right, bow-left, bow-right.
std::vector<GridLine> VesselArrow(const GridPoint& tracked, double headingDegrees, const VesselSizes& sizes);

// Radii of the range rings, innermost first; none for a count below 1.
std::vector<double> RingRadii(const VesselSizes& sizes);

// A marker of size s at P: circle of radius s/2, a cross with arms 1.5 times that
// radius and the label 2.25 times that radius to the upper right.
struct PointMarker {
    GridPoint Centre;
    double Radius = 0;
    GridLine Horizontal, Vertical;
    GridPoint LabelAt;
};
PointMarker MarkerAt(const GridPoint& centre, double size);

// The label of a sensor on the map and in the info box: its first three characters.
std::string ShortName(const std::string& name);

} // namespace nav
