#pragma once
// A TVarnekSerialGPS on one end of a pseudo-terminal pair, with every event
// written down in the order it came. The test plays the receiver on the other
// end and polls the component by calling its read-timer tick.
#include "devices/VarnekSerialGPS.h"
#include "platform/Locations.h"
#include "support/PtyPair.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testsupport {

inline std::string num(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9f", v);
    return buf;
}

class GpsRig {
public:
    explicit GpsRig(int port = 5)
    {
        setenv("OVX_SERIAL_MAP", ("COM" + std::to_string(port) + "=" + pty.path()).c_str(), 1);
        plat::Locations::reload();
        gps.CommPort = static_cast<TVGPSCommPort>(port);
        gps.OnConnect = [this](TVarnekSerialGPS* s, TVGPSCommPort p) {
            check(s);
            events.push_back("connect " + std::to_string(p));
        };
        gps.OnDisconnect = [this](TVarnekSerialGPS* s, TVGPSCommPort p) {
            check(s);
            events.push_back("disconnect " + std::to_string(p));
        };
        gps.OnIdle = [this](TVarnekSerialGPS* s) {
            check(s);
            events.push_back("idle");
        };
        gps.OnNewCommand = [this](TVarnekSerialGPS* s, const std::string& line) {
            check(s);
            events.push_back("line " + line);
        };
        gps.OnSend = [this](TVarnekSerialGPS* s, const std::string& text) {
            check(s);
            events.push_back("send " + text);
        };
        gps.OnPosition3DChange = [this](TVarnekSerialGPS* s, double lat, double lon, double alt) {
            check(s);
            events.push_back("position " + num(lat) + " " + num(lon) + " " + num(alt));
        };
        gps.OnSpeedChange = [this](TVarnekSerialGPS* s, double v) {
            check(s);
            events.push_back("speed " + num(v));
        };
    }

    // Plays bytes on the receiver's end and polls until the component took
    // them all, in reads of at most 1000 bytes.
    void feed(const std::string& bytes)
    {
        for (std::size_t at = 0; at < bytes.size(); at += 1000) {
            const std::string piece = bytes.substr(at, 1000);
            pty.write(piece);
            ASSERT_TRUE(gps.Handle) << "port not open";
            ASSERT_TRUE(waitQueued(gps.Handle->fd(), int(piece.size())));
            gps.ReadTimerTick();
        }
    }

    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    PtyPair pty;
    TVarnekSerialGPS gps;
    std::vector<std::string> events;

private:
    void check(TVarnekSerialGPS* sender) { EXPECT_EQ(sender, &gps); }
};

} // namespace testsupport
