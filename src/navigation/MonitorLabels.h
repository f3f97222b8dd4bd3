#pragma once
// The labels of the monitors in the screenshot file names, from the left and top
// edges of their desktop rectangles.
#include <QPoint>
#include <string>
#include <vector>

namespace nav {

// One monitor: "Primary". Several: "Left", "Right" and "Middle" by the monitors
// further left and right, "Top" and "Bottom" for a column sharing one left edge,
// else "Monitor" + its position counted from 1. A label that two or more monitors
// would share takes each one's position, so that every file name is distinct.
std::vector<std::string> MonitorLabels(const std::vector<QPoint>& topLefts);

} // namespace nav
