/*
 * Window-free map input rules: the measure line's bearing and the F4 cycle through the vessel
 * sensors.
 */
#include "navigation/MapInput.h"

#include <cmath>

namespace nav {

double MeasureLineBearing(double dx, double dy)
{
    // A zero northing becomes a tiny positive one, so the ratio takes dx's sign: east gives 90 and
    // west gives 270.
    const double north = dy == 0 ? 1e-16 : dy;
    const double ratio = dx / north;
    double bearing = std::atan(ratio);
    if (north < 0)
        bearing += M_PI;
    else if (ratio < 0)
        bearing += 2 * M_PI;
    return bearing * 180.0 / M_PI;
}

int NextTrackingSensor(int current, int sensorCount)
{
    if (current < 0 || current >= sensorCount)
        return 0;
    return current + 1 < sensorCount ? current + 1 : -1;
}

} // namespace nav
