#pragma once
// One line of a point list (XYZ, TXT or CSV file) of grid positions with a depth or height.
#include <string_view>

struct TListedPoint {
    double X = 0; // easting (m)
    double Y = 0; // northing (m)
    double Z = 0; // depth or height (m)
};

// Reads a line: it must be at least 3 characters long and begin with a digit, "+" or "-"
// (comments, headers and lines beginning with a blank are skipped); TABs and commas separate
// like blanks; of the first four numbers read, three are x, y, z, four are a point number (dropped) and x, y, z; any
// other count, a number that is not finite and the position (0, 0) give false.
bool ReadPointListLine(std::string_view line, TListedPoint& point);
