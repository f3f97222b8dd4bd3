/*
 * Builds one events-log line by concatenation. The two depth texts are inserted as given, with no
 * reformatting, while the grid values and heading are rounded to two decimals here.
 */
#include "navigation/EventMarks.h"

#include "platform/DateTimeFormat.h"
#include "platform/Format.h"

namespace nav {

std::string EventLine(const EventMark& m)
{
    return "\nEvent No:" + std::to_string(m.Number) + ",Date & Time:" + plat::dateTimeToStr(m.Moment)
        + ",Easting:" + plat::formatFixed(m.Easting, 2) + ",Northing:" + plat::formatFixed(m.Northing, 2)
        + ",True Depth:" + m.HighDepthText + ",True Depth:" + m.LowDepthText
        + ",Heading:" + plat::formatFixed(m.Heading, 2);
}

} // namespace nav
