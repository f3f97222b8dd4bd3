#pragma once
// Rules of the main window's map input that need no window: the bearing of the
// measure line drawn from one right click to the next, and the choice of the
// tracked vessel point by the F4 key.

namespace nav {

// The bearing, in degrees clockwise from grid north (0 to 360), of a line dx east
// and dy north. A line with no northing part is taken as one a hair north of east
// or west (90 or 270); a line of no length has bearing 0.
double MeasureLineBearing(double dx, double dy);

// The tracked point after the next F4 with sensorCount vessel sensors: the next
// sensor, or -1 (the GNSS antenna) after the last one. An index outside the list
// stands for the antenna, so the next one is the first sensor.
int NextTrackingSensor(int current, int sensorCount);

} // namespace nav
