#pragma once
// The line an event mark appends to the day's events log.
#include <QDateTime>
#include <string>

namespace nav {

struct EventMark {
    int Number = 0;
    QDateTime Moment;
    double Easting = 0, Northing = 0;
    std::string HighDepthText, LowDepthText; // as the realtime window shows them
    double Heading = 0;
};

// "\nEvent No:<n>,Date & Time:<date time>,Easting:<E>,Northing:<N>,True Depth:<high>,
// True Depth:<low>,Heading:<h>" with grid values and heading to two decimals; it
// begins with its own line feed and ends without one.
std::string EventLine(const EventMark& mark);

} // namespace nav
