// Decoding of GGA, RMC and VTG and the order of the events of one line.
#include "GpsRig.h"

using Events = std::vector<std::string>;
using testsupport::GpsRig;
using testsupport::num;

namespace {

struct State {
    double lat, lon, alt;
    int fix, sats;
    double speed, course;
};

State stateOf(const TVarnekSerialGPS& g)
{
    return {g.GetLatitude(), g.GetLongitude(), g.GetAltitude(), g.GetFixQuality(), g.GetSatellites(),
            g.GetSpeedKmh(), g.GetCourse()};
}

std::string pos(double lat, double lon, double alt)
{
    return "position " + num(lat) + " " + num(lon) + " " + num(alt);
}

const double kLat = 48 + 7.038 / 60;
const double kLon = 11 + 31.0 / 60;

} // namespace

TEST(VarnekSerialGPSDecode, SentencesInSequence)
{
    struct Step {
        const char* sentence;
        Events decoded; // events after the line event
        State after;
    };
    const Step steps[] = {
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
         {pos(kLat, kLon, 545.4)}, {kLat, kLon, 545.4, 1, 8, 0, 0}},
        // Same position, new quality and satellites: no event, values updated.
        {"$GPGGA,123520,4807.038,N,01131.000,E,4,12,0.9,545.4,M,46.9,M,,*47", {},
         {kLat, kLon, 545.4, 4, 12, 0, 0}},
        // Empty altitude keeps the stored one; empty quality and satellites keep theirs.
        {"$GNGGA,123521,4807.038,S,01131.000,W,,,0.9,,M,46.9,M,,*00",
         {pos(-kLat, -kLon, 545.4)}, {-kLat, -kLon, 545.4, 4, 12, 0, 0}},
        // A wrong checksum is decoded; the checksum never reaches a field.
        {"$GPGGA,1,4807.038,N,01131.000,E,2,05,0.9,12.5,M,,M,,*FF,999",
         {pos(kLat, kLon, 12.5)}, {kLat, kLon, 12.5, 2, 5, 0, 0}},
        // Empty position fields give 0 and 0.
        {"$GPGGA,1,,,,,0,00,,,M,,M,,", {pos(0, 0, 12.5)}, {0, 0, 12.5, 0, 0, 0, 0}},
        // Fields that are no numbers give 0.
        {"$GPGGA,1,,,,,x,y,,z,M", {pos(0, 0, 0)}, {0, 0, 0, 0, 0, 0, 0}},
        // Too few fields, too short, other types, no "$": nothing decoded.
        {"$GPGGA,1,4807.038,N,01131.000,E,1,08,0.9", {}, {0, 0, 0, 0, 0, 0, 0}},
        {"$GPGG*,1,4807.038,N,01131.000,E,1,08,0.9,545.4,M", {}, {0, 0, 0, 0, 0, 0, 0}},
        {"$GPZDA,201530.00,04,07,2002,00,00*60", {}, {0, 0, 0, 0, 0, 0, 0}},
        {"GPGGA,1,4807.038,N,01131.000,E,1,08,0.9,545.4,M", {}, {0, 0, 0, 0, 0, 0, 0}},
        {"!AIVDM,1,1,,A,GGA,0*00", {}, {0, 0, 0, 0, 0, 0, 0}},
        // RMC: knots to km/h; the course is stored after the speed event.
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,10.0,084.4,230394,003.1,W*6A", {"speed " + num(18.52)},
         {0, 0, 0, 0, 0, 18.52, 84.4}},
        {"$GNRMC,123520,A,4807.038,N,01131.000,E,10.0,090.0,230394,003.1,W", {},
         {0, 0, 0, 0, 0, 18.52, 90.0}},
        // Eight fields: the speed but no course.
        {"$GPRMC,1,A,4807.038,N,01131.000,E,1.0", {"speed " + num(1.852)}, {0, 0, 0, 0, 0, 1.852, 90.0}},
        {"$GPRMC,1,A,4807.038,N,01131.000,E,,45.0", {}, {0, 0, 0, 0, 0, 1.852, 45.0}},
        {"$GPRMC,1,A,4807.038,N,01131.000", {}, {0, 0, 0, 0, 0, 1.852, 45.0}},
        // VTG: true course and km/h.
        {"$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48", {"speed " + num(10.2)}, {0, 0, 0, 0, 0, 10.2, 54.7}},
        {"$INVTG,,T,,M,,N,10.2,K", {}, {0, 0, 0, 0, 0, 10.2, 54.7}},
        {"$GPVTG,100.0,T,,M,,N,,K", {}, {0, 0, 0, 0, 0, 10.2, 100.0}},
        {"$GPVTG,200.0,T,,M,,N", {}, {0, 0, 0, 0, 0, 10.2, 100.0}},
    };
    GpsRig rig;
    rig.gps.Open();
    rig.take();
    for (const auto& step : steps) {
        rig.feed(std::string(step.sentence) + "\r\n");
        Events expected{std::string("line ") + step.sentence};
        expected.insert(expected.end(), step.decoded.begin(), step.decoded.end());
        EXPECT_EQ(rig.take(), expected) << step.sentence;
        const State s = stateOf(rig.gps);
        EXPECT_DOUBLE_EQ(s.lat, step.after.lat) << step.sentence;
        EXPECT_DOUBLE_EQ(s.lon, step.after.lon) << step.sentence;
        EXPECT_DOUBLE_EQ(s.alt, step.after.alt) << step.sentence;
        EXPECT_EQ(s.fix, step.after.fix) << step.sentence;
        EXPECT_EQ(s.sats, step.after.sats) << step.sentence;
        EXPECT_DOUBLE_EQ(s.speed, step.after.speed) << step.sentence;
        EXPECT_DOUBLE_EQ(s.course, step.after.course) << step.sentence;
    }

    rig.gps.Close(); // clears every decoded value
    const State s = stateOf(rig.gps);
    EXPECT_EQ(s.lat + s.lon + s.alt + s.speed + s.course, 0);
    EXPECT_EQ(s.fix + s.sats, 0);
}

TEST(VarnekSerialGPSDecode, TheLineHandlerRunsBeforeItsSentenceIsDecoded)
{
    GpsRig rig;
    std::vector<std::string> seen;
    rig.gps.OnNewCommand = [&](TVarnekSerialGPS* s, const std::string& line) {
        seen.push_back(line.substr(3, 3) + " fix " + std::to_string(s->GetFixQuality()) + " speed " +
                       num(s->GetSpeedKmh()));
    };
    rig.gps.OnPosition3DChange = [&](TVarnekSerialGPS* s, double, double, double) {
        seen.push_back("position fix " + std::to_string(s->GetFixQuality()) + " sats " +
                       std::to_string(s->GetSatellites()));
    };
    rig.gps.OnSpeedChange = [&](TVarnekSerialGPS* s, double v) {
        seen.push_back("speed " + num(v) + " course " + num(s->GetCourse()));
    };
    rig.gps.Open();
    rig.feed("$GPGGA,1,4807.038,N,01131.000,E,4,09,0.9,5.0,M\r\n"
             "$GPRMC,1,A,4807.038,N,01131.000,E,2.0,033.0,230394\r\n"
             "$GPGGA,2,4807.038,N,01131.000,E,5,09,0.9,5.0,M\r\n");
    EXPECT_EQ(seen, (Events{
                        "GGA fix 0 speed " + num(0),
                        "position fix 4 sats 9",
                        "RMC fix 4 speed " + num(0),
                        "speed " + num(3.704) + " course " + num(0), // course not yet stored
                        "GGA fix 4 speed " + num(3.704),
                    }));
    EXPECT_EQ(rig.gps.GetFixQuality(), 5);
    EXPECT_DOUBLE_EQ(rig.gps.GetCourse(), 33.0);
}
