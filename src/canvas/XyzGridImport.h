#pragma once
// Reading a text file of x, y, z points (such as a gridded depth model) onto a layer, coloured
// by z: a mosaic of filled cells when the points form a regular grid, else coloured points.
//
// Input: one point per line, x, y and z separated by blanks or commas; empty lines, lines
// beginning with "#" or ";" and lines that do not begin with three finite numbers ("nan",
// "inf" and numbers out of a double's range are none) are skipped.
// Whether the points form a grid is judged from the first 1000 points and near neighbours in
// file order only, so the test costs the same for any file size.
#include "canvas/Drawing.h"
#include "platform/Color.h"

#include <QString>
#include <functional>
#include <string_view>
#include <vector>

// The colour of value on the ramp red, yellow, green, cyan, blue from min to max (t clamped to
// 0..1; a range of 0 or less counts as 1; a value or range that gives no finite position is at
// min).
TColor GridRampColor(double value, double min, double max);

struct TXyzPoint {
    double X = 0, Y = 0, Z = 0;
};

// The points of the file's text, in reading order.
std::vector<TXyzPoint> ReadXyzPoints(std::string_view text);

// The cell size when the points form a regular grid: the smallest steps in x and y among near
// neighbours of the first 1000 points, accepted when at least 80 per cent of up to 100 checked
// differences are whole multiples of them (within 0.1). False for 10 points or fewer.
bool FindXyzGridSteps(const std::vector<TXyzPoint>& points, double& stepX, double& stepY);

// Reads the file onto the layer: one filled cell (a plain rectangle of the grid steps about the
// point) or one single-pixel point per line, with its z in Z and its colour from the ramp. The
// ramp runs from zmin to zmax, or from the smallest to the largest z read when both are 0.
// Then repaints, calls zoomExtents and returns true; false when the file cannot be opened or
// holds no point.
bool LoadXYZGrid(TVDrawing& drawing, const QString& fileName, int layerId, double zmin, double zmax,
                 const std::function<void()>& zoomExtents);
