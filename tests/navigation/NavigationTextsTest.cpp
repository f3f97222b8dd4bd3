// The texts of the navigation cycle, the event line, the monitor labels.
#include "navigation/EventMarks.h"
#include "navigation/MonitorLabels.h"
#include "navigation/NavigationTexts.h"

#include <gtest/gtest.h>

// Checks the texts built from navigation values: fix names, the info box line,
// degree-minute-second and grid coordinates, time differences and running means, the event mark
// line and the monitor labels. Most tests run a table of inputs through one nav function and
// compare the whole string, so any change of spacing, decimals or separators fails here. No test
// relies on state left by another.
TEST(NavigationTexts, FixNames)
{
    // Codes 0, 1, 2, 4 and 5 have names. Any other code, including 3, 6 and negatives, gives
    // "Fix:" followed by the number.
    const std::pair<int, const char*> cases[] = {{0, "No Fix"}, {1, "GPS"},    {2, "DGPS"},  {3, "Fix:3"},
                                                 {4, "RTK Fix"}, {5, "RTK Float"}, {6, "Fix:6"}, {-2, "Fix:-2"}};
    for (const auto& [q, text] : cases)
        EXPECT_EQ(nav::FixText(q), text) << q;
}

TEST(NavigationTexts, InfoBox)
{
    nav::InfoBoxValues v;
    v.FixQuality = 4;
    v.SpeedKnots = 4.26;
    v.Satellites = 17;
    v.AntennaHeight = 2.345;
    v.TideText = "0.42";
    // Speed keeps one decimal (4.26 gives 4.3) and antenna height two (2.345 gives 2.35). The tide
    // text is copied with " m" added. With the default sounder and sensor settings no depth or
    // tracking part follows.
    const std::string base = "RTK Fix | Spd: 4.3 kn | SV: 17 | Ant: 2.35 m | Tide: 0.42 m";
    EXPECT_EQ(nav::InfoBoxText(v), base);

    struct Case {
        const char* name;
        void (*change)(nav::InfoBoxValues&);
        std::string tail;
    };
    // Each tail is added to the base text. A depth appears only with the sounder enabled. Two
    // depths need both the two-depth format and a low depth. Tracking with two sensors: -1 names
    // the antenna GPS, a valid index gives the first three letters of the sensor name, and an
    // index past the list leaves the value empty.
    const Case cases[] = {
        {"sounder off", [](nav::InfoBoxValues& x) { x.HighDepth = 12.3; }, ""},
        {"one depth",
         [](nav::InfoBoxValues& x) {
             x.SounderEnabled = true;
             x.HighDepth = 12.345;
             x.LowDepth = 13;
         },
         " | Depth: 12.35 m"},
        {"two depths",
         [](nav::InfoBoxValues& x) {
             x.SounderEnabled = true;
             x.SounderFormat = "Varnek XDR H/L";
             x.HighDepth = 12.3;
             x.LowDepth = 13.1;
         },
         " | HDepth: 12.30 m | LDepth: 13.10 m"},
        {"two-depth format without a low depth",
         [](nav::InfoBoxValues& x) {
             x.SounderEnabled = true;
             x.SounderFormat = "Varnek XDR H/L";
             x.HighDepth = 12.3;
         },
         " | Depth: 12.30 m"},
        {"antenna tracked",
         [](nav::InfoBoxValues& x) {
             x.SensorCount = 2;
             x.TrackedSensor = -1;
         },
         " | Trk: GPS"},
        {"sensor tracked",
         [](nav::InfoBoxValues& x) {
             x.SensorCount = 2;
             x.TrackedSensor = 1;
             x.TrackedSensorName = "Transducer";
         },
         " | Trk: Tra"},
        {"index outside the list",
         [](nav::InfoBoxValues& x) {
             x.SensorCount = 2;
             x.TrackedSensor = 5;
         },
         " | Trk: "},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so changes from one case never leak into the next.
        nav::InfoBoxValues x = v;
        c.change(x);
        EXPECT_EQ(nav::InfoBoxText(x), base + c.tail) << c.name;
    }
    // A missing position replaces the whole line, whatever else is set.
    v.NoValidPosition = true;
    EXPECT_EQ(nav::InfoBoxText(v), "*** EMPTY GGA - NO POSITION ***");
}

TEST(NavigationTexts, DegreesMinutesSeconds)
{
    struct Case {
        double value;
        bool latitude;
        int d, m;
        double s;
        char hemisphere;
    };
    // Seconds keep three decimals. For 12.3456789, 0.3456789 × 3600 = 1244.444 s, which is 20'
    // 44.444". For 3.9997222, 3598.99992 s is 59' 58.99992", printed as 59.000.
    const Case cases[] = {{41.5, true, 41, 30, 0, 'N'},       {-33.25, true, 33, 15, 0, 'S'},
                          {29.0125, false, 29, 0, 45, 'E'},  {-0.5, false, 0, 30, 0, 'W'},
                          {7.0, true, 7, 0, 0, 'N'},          {12.3456789, false, 12, 20, 44.444, 'E'},
                          // Rounded before the split: never 60.000 seconds or 60 minutes.
                          {40.9999999, true, 41, 0, 0, 'N'},  {-28.99999999, false, 29, 0, 0, 'W'},
                          {41.01666665, true, 41, 1, 0, 'N'}, {3.9997222, false, 3, 59, 59.0, 'E'}};
    for (const Case& c : cases) {
        const QString expected = QString("%1%2%3'%4\"%5")
                                     .arg(c.d)
                                     .arg(QChar(0xB0))
                                     .arg(c.m)
                                     .arg(c.s, 0, 'f', 3)
                                     .arg(QChar(c.hemisphere));
        EXPECT_EQ(nav::DmsText(c.value, c.latitude), expected) << c.value;
    }
    // Two decimals each, easting with E first, then northing with N.
    EXPECT_EQ(nav::GridText(512345.678, 4545000.004), "E512345.68, N4545000.00");
}

TEST(NavigationTexts, LatencyAcrossMinuteHourAndMidnight)
{
    struct Case {
        QTime start, end;
    };
    // The reference adds a day when the end falls before the start, so 23:59:59.995 to
    // 00:00:00.005 must give 10 ms. Equal times give 0.
    const Case cases[] = {{QTime(12, 9, 59, 990), QTime(12, 10, 0, 10)},
                          {QTime(12, 59, 59, 900), QTime(13, 0, 0, 150)},
                          {QTime(23, 59, 59, 995), QTime(0, 0, 0, 5)},
                          {QTime(8, 0, 0, 0), QTime(8, 0, 0, 0)}};
    for (const Case& c : cases) {
        const QDateTime a(QDate(2024, 5, 7), c.start);
        QDateTime b(QDate(2024, 5, 7), c.end);
        if (b < a)
            b = b.addDays(1);
        EXPECT_EQ(nav::ElapsedMs(c.start, c.end), a.msecsTo(b)) << c.start.toString().toStdString();
    }
    // Mean of 10, 20, 60 after each value.
    double mean = 0;
    const int values[] = {10, 20, 60};
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        // RunningMean takes the previous mean, the new value and the count including it: 10, then
        // 15, then (10 + 20 + 60) / 3 = 30.
        mean = nav::RunningMean(mean, values[i], i + 1);
        sum += values[i];
        EXPECT_DOUBLE_EQ(mean, sum / (i + 1));
    }
}

TEST(EventMarks, LineWithItsFields)
{
    nav::EventMark m;
    m.Number = 7;
    m.Moment = QDateTime(QDate(2024, 5, 7), QTime(14, 3, 9, 45));
    m.Easting = 512000.456;
    m.Northing = 4545000.1;
    m.HighDepthText = "12.34";
    m.LowDepthText = "--.--";
    m.Heading = 365.004;
    // 14:03:09.045 is written as 140309045 after the date. The heading keeps two decimals and is
    // not wrapped at 360. Both depth texts are copied under the same label.
    EXPECT_EQ(nav::EventLine(m), "\nEvent No:7,Date & Time:2024-05-07 140309045,Easting:512000.46,Northing:4545000.10,"
                                 "True Depth:12.34,True Depth:--.--,Heading:365.00");
    m.Moment = QDateTime(QDate(2024, 5, 8), QTime(0, 0));
    m.Number = 8;
    // The 36 characters end at the comma before Easting, so at exactly midnight no time digits
    // follow the date.
    EXPECT_EQ(nav::EventLine(m).substr(0, 36), "\nEvent No:8,Date & Time:2024-05-08,E") << "midnight: the date alone";
}

TEST(MonitorLabels, ByTheEdgesOfTheDesktopRectangles)
{
    struct Case {
        const char* name;
        std::vector<QPoint> monitors;
        std::vector<std::string> labels;
    };
    // Labels follow where each top-left corner lies among the others and come back in input order.
    // The middle of three stacked monitors, and monitors sharing a corner, get "Monitor" plus
    // their 1-based position. In a two-by-two grid the columns decide the labels.
    const Case cases[] = {
        {"one", {{0, 0}}, {"Primary"}},
        {"one not at the origin", {{1920, 200}}, {"Primary"}},
        {"side by side", {{0, 0}, {1920, 0}}, {"Left", "Right"}},
        {"side by side, listed right first", {{1920, 0}, {0, 0}}, {"Right", "Left"}},
        {"stacked", {{0, 0}, {0, 1080}}, {"Top", "Bottom"}},
        {"stacked, bottom first", {{0, 1080}, {0, 0}}, {"Bottom", "Top"}},
        {"three in a row", {{0, 0}, {1920, 0}, {3840, 0}}, {"Left", "Middle", "Right"}},
        {"three stacked", {{0, 0}, {0, 1080}, {0, 2160}}, {"Top", "Monitor2", "Bottom"}},
        {"same corner", {{0, 0}, {0, 0}}, {"Monitor1", "Monitor2"}},
        // Repeated labels take the monitor's position so no file overwrites another.
        {"four in a row", {{0, 0}, {1920, 0}, {3840, 0}, {5760, 0}}, {"Left", "Middle2", "Middle3", "Right"}},
        {"two by two", {{0, 0}, {1920, 0}, {0, 1080}, {1920, 1080}}, {"Left1", "Right2", "Left3", "Right4"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nav::MonitorLabels(c.monitors), c.labels) << c.name;
}
