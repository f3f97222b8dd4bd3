// NMEA 0183 decoding of TVarnekSerialGPS: GGA, RMC and VTG.
#include "devices/NmeaFields.h"
#include "devices/VarnekSerialGPS.h"

namespace {
constexpr double kKmhPerKnot = 1.852;
}

// Sentence type (the three letters behind the talker) to decoder. Every talker
// is accepted; other sentences change nothing here (the owner sees them in
// OnNewCommand).
const TVarnekSerialGPS::SentenceDecoder TVarnekSerialGPS::Decoders[] = {
    {"GGA", &TVarnekSerialGPS::ParseGGA},
    {"RMC", &TVarnekSerialGPS::ParseRMC},
    {"VTG", &TVarnekSerialGPS::ParseVTG},
};

void TVarnekSerialGPS::ParseNMEA(std::string_view line)
{
    // The checksum is not tested; it is only cut off.
    const std::size_t star = line.find('*');
    if (star != std::string_view::npos)
        line = line.substr(0, star);
    if (line.size() < 6)
        return;
    const std::string_view type = line.substr(3, 3);
    for (const auto& decoder : Decoders) {
        if (decoder.type == type) {
            (this->*decoder.decode)(devices::SplitFields(line, ','));
            return;
        }
    }
}

// $--GGA,time,lat,N/S,lon,E/W,quality,satellites,hdop,altitude,M,...
void TVarnekSerialGPS::ParseGGA(const Fields& f)
{
    if (f.size() < 10)
        return;
    const double latitude = NmeaToDegrees(f[2], f[3]);
    const double longitude = NmeaToDegrees(f[4], f[5]);
    if (!f[6].empty())
        FixQuality = devices::NmeaInt(f[6]);
    if (!f[7].empty())
        Satellites = devices::NmeaInt(f[7]);
    const double altitude = f[9].empty() ? Altitude : devices::NmeaFloat(f[9]);
    if (latitude == Latitude && longitude == Longitude && altitude == Altitude)
        return;
    Latitude = latitude;
    Longitude = longitude;
    Altitude = altitude;
    if (OnPosition3DChange)
        OnPosition3DChange(this, Latitude, Longitude, Altitude);
}

// $--RMC,time,status,lat,N/S,lon,E/W,speed knots,course,date,...
void TVarnekSerialGPS::ParseRMC(const Fields& f)
{
    if (f.size() < 8)
        return;
    if (!f[7].empty()) {
        const double speed = devices::NmeaFloat(f[7]) * kKmhPerKnot;
        if (speed != SpeedKmh) {
            SpeedKmh = speed;
            if (OnSpeedChange)
                OnSpeedChange(this, speed);
        }
    }
    if (f.size() > 8 && !f[8].empty())
        Course = devices::NmeaFloat(f[8]);
}

// $--VTG,course true,T,course magnetic,M,speed knots,N,speed km/h,K,...
void TVarnekSerialGPS::ParseVTG(const Fields& f)
{
    if (f.size() < 8)
        return;
    if (!f[1].empty())
        Course = devices::NmeaFloat(f[1]);
    if (!f[7].empty()) {
        const double speed = devices::NmeaFloat(f[7]);
        if (speed != SpeedKmh) {
            SpeedKmh = speed;
            if (OnSpeedChange)
                OnSpeedChange(this, speed);
        }
    }
}
