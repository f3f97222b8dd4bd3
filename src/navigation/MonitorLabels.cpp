/*
 * Labels each monitor by where its top-left corner lies among the others' corners, then numbers
 * the labels that repeat so that each screenshot name differs.
 */
#include "navigation/MonitorLabels.h"

#include <map>

namespace nav {

namespace {

std::string labelOf(const std::vector<QPoint>& monitors, size_t self)
{
    int left = 0, right = 0, higher = 0, lower = 0, sameLeft = 0;
    const QPoint p = monitors[self];
    for (size_t i = 0; i < monitors.size(); ++i) {
        if (i == self)
            continue;
        const QPoint o = monitors[i];
        left += o.x() < p.x();
        right += o.x() > p.x();
        higher += o.y() < p.y();
        lower += o.y() > p.y();
        sameLeft += o.x() == p.x();
    }
    // Left and Right are checked before Top and Bottom, so a monitor with nothing further left but
    // something further right is Left even when others sit above or below it.
    if (left == 0 && right > 0)
        return "Left";
    if (right == 0 && left > 0)
        return "Right";
    if (left > 0 && right > 0)
        return "Middle";
    // Top and Bottom need every other monitor on the same left edge; three stacked at x 0 give
    // Top, Monitor2 (the middle one) and Bottom.
    const bool column = sameLeft == int(monitors.size()) - 1;
    if (column && higher == 0 && lower > 0)
        return "Top";
    if (column && lower == 0 && higher > 0)
        return "Bottom";
    return "Monitor" + std::to_string(self + 1);
}

} // namespace

std::vector<std::string> MonitorLabels(const std::vector<QPoint>& topLefts)
{
    if (topLefts.size() == 1)
        return {"Primary"};
    std::vector<std::string> labels;
    std::map<std::string, int> uses;
    for (size_t i = 0; i < topLefts.size(); ++i) {
        labels.push_back(labelOf(topLefts, i));
        ++uses[labels.back()];
    }
    // A repeated label takes its 1-based index: two monitors at x 0 beside one at x 1920 give
    // Left1, Left2 and Right.
    for (size_t i = 0; i < labels.size(); ++i) {
        if (uses[labels[i]] > 1)
            labels[i] += std::to_string(i + 1);
    }
    return labels;
}

} // namespace nav
