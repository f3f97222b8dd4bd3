// Point-list lines.
#include "navigation/PointList.h"

#include "geodesy/NumberScan.h"

#include <cmath>
#include <string>

bool ReadPointListLine(std::string_view line, TListedPoint& point)
{
    if (line.size() < 3)
        return false;
    const char first = line.front();
    if (!(first >= '0' && first <= '9') && first != '+' && first != '-')
        return false;
    std::string text(line);
    for (char& c : text)
        if (c == '\t' || c == ',')
            c = ' ';
    double v[4] = {0, 0, 0, 0};
    // At most four numbers are read, so a line with more still gives a count of 4 and is taken as
    // a point number with x, y, z.
    const int count = geodesy::scanNumbers(text, v, 4);
    if (count != 3 && count != 4)
        return false;
    // With four numbers the first is skipped: "7 500100.5 4200300.2 -3.1" gives x 500100.5.
    const double* xyz = count == 4 ? v + 1 : v;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(xyz[i]))
            return false;
    // Only x and y are tested, so a depth of 0 is kept.
    if (xyz[0] == 0 && xyz[1] == 0)
        return false;
    point = {xyz[0], xyz[1], xyz[2]};
    return true;
}
