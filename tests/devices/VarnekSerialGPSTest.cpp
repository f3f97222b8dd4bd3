// The serial component's port, lines, log and watchdog, on a pseudo-terminal.
#include "GpsRig.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/EventLoopWait.h"
#include "support/TestDirs.h"

using Events = std::vector<std::string>;
using testsupport::GpsRig;

namespace {

// Reads the file in binary so that CRLF endings and high bytes compare byte for byte.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// The cases show a case-blind "COM" prefix or a bare number. Values above 256 clamp to 256, and
// anything unreadable or below 1 gives 1. PortName gives "COM" plus the number and round-trips
// through PortFromName.
TEST(VarnekSerialGPS, PortNamesAndNumbers)
{
    struct Case {
        const char* name;
        int port;
    };
    const Case cases[] = {
        {"com7", 7}, {"COM7", 7}, {"7", 7}, {"COM20", 20}, {"COM25", 25}, {"COM256", 256},
        {"COM300", 256}, {"COM0", 1}, {"", 1}, {"X", 1}, {"COM", 1}, {"COM-3", 1}, {"COMx", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TVarnekSerialGPS::PortFromName(c.name), c.port) << c.name;
    for (int n : {1, 7, 20, 25, 256})
        EXPECT_EQ(TVarnekSerialGPS::PortFromName(TVarnekSerialGPS::PortName(n)), n);
    EXPECT_EQ(TVarnekSerialGPS::PortName(7), "COM7");
    EXPECT_EQ(TVarnekSerialGPS::PortName(cpCOMLast), "COM256");
}

TEST(VarnekSerialGPS, OnlyTheOfferedBaudRatesPass)
{
    // Every rate that is not listed falls back to 9600, including 56000 and 460800, so 9600
    // appears only among the fallbacks.
    for (int rate : {110, 300, 600, 1200, 2400, 4800, 14400, 19200, 38400, 57600, 115200, 230400})
        EXPECT_EQ(TVarnekSerialGPS::ValidBaudRate(rate), rate);
    for (int rate : {9600, 12345, 0, -1, 460800, 56000})
        EXPECT_EQ(TVarnekSerialGPS::ValidBaudRate(rate), 9600) << rate;
}

TEST(VarnekSerialGPS, DefaultsOfANewComponent)
{
    TVarnekSerialGPS gps;
    EXPECT_FALSE(gps.Handle);
    EXPECT_FALSE(gps.Connected);
    EXPECT_EQ(gps.CommPort, cpCOM1);
    EXPECT_EQ(gps.Baud, 9600);
    EXPECT_EQ(gps.DataBitsCode, 4);
    EXPECT_EQ(gps.StopBitsCode, 1);
    EXPECT_EQ(gps.ParityCode, 0);
    EXPECT_EQ(gps.PriorityCode, 3);
    EXPECT_EQ(gps.ReadInterval, 50);
    EXPECT_EQ(gps.WatchdogInterval, 10000);
    EXPECT_FALSE(gps.LogNMEA || gps.LogTimestamps || gps.DTREnabled || gps.RTSEnabled);
    // The timers take their intervals from the fields at construction and stay off until Open.
    EXPECT_EQ(gps.ReadTimer->interval(), 50);
    EXPECT_EQ(gps.WatchdogTimer->interval(), 10000);
    EXPECT_FALSE(gps.ReadTimer->enabled() || gps.WatchdogTimer->enabled());
    EXPECT_EQ(gps.TimeFormat, "hhnnsszzz");
    EXPECT_EQ(gps.DateFormat, "YYYY-MM-DD");
}

TEST(VarnekSerialGPS, OpenAndCloseRaiseTheirEventsOnce)
{
    // Port 25 is the number the connect and disconnect events report.
    GpsRig rig(25);
    // Zero and negative intervals are replaced at Open by 50 and 10000, as the checks after Open
    // show.
    rig.gps.ReadInterval = 0;
    rig.gps.WatchdogInterval = -5;
    rig.gps.Open();
    ASSERT_TRUE(rig.gps.Connected);
    ASSERT_TRUE(rig.gps.Handle);
    EXPECT_TRUE(rig.gps.ReadTimer->enabled());
    EXPECT_TRUE(rig.gps.WatchdogTimer->enabled());
    EXPECT_EQ(rig.gps.ReadTimer->interval(), 50);
    EXPECT_EQ(rig.gps.WatchdogTimer->interval(), 10000);
    const auto handle = rig.gps.Handle;
    rig.gps.Open(); // already open: nothing
    EXPECT_EQ(rig.gps.Handle, handle);
    EXPECT_EQ(rig.take(), (Events{"connect 25"}));

    rig.gps.Close();
    EXPECT_FALSE(rig.gps.Connected);
    EXPECT_FALSE(rig.gps.Handle);
    EXPECT_FALSE(rig.gps.ReadTimer->enabled() || rig.gps.WatchdogTimer->enabled());
    rig.gps.Close(); // already closed: nothing
    EXPECT_EQ(rig.take(), (Events{"disconnect 25"}));

    // The intervals are read again at each Open, so the new values 20 and 300 reach the timers.
    rig.gps.ReadInterval = 20;
    rig.gps.WatchdogInterval = 300;
    rig.gps.Open();
    EXPECT_EQ(rig.gps.ReadTimer->interval(), 20);
    EXPECT_EQ(rig.gps.WatchdogTimer->interval(), 300);
    EXPECT_EQ(rig.take(), (Events{"connect 25"}));
}

TEST(VarnekSerialGPS, APortThatCannotBeOpenedLeavesItClosedSilently)
{
    GpsRig rig;
    rig.gps.CommPort = cpCOM7; // not mapped: a serial device that does not exist here
    // OVX_SERIAL_MAP maps a COM name to a device path, and Locations::reload makes the component
    // see the change.
    setenv("OVX_SERIAL_MAP", "COM7=/nonexistent/ttyX", 1);
    plat::Locations::reload();
    rig.gps.Open();
    EXPECT_FALSE(rig.gps.Connected);
    EXPECT_FALSE(rig.gps.Handle);
    EXPECT_FALSE(rig.gps.ReadTimer->enabled());
    // On a component that never opened, Close, both ticks and Send raise no event.
    rig.gps.Close();
    rig.gps.ReadTimerTick();
    rig.gps.WatchdogTimerTick();
    rig.gps.Send("x");
    EXPECT_EQ(rig.take(), Events{});

    rig.gps.CommPort = cpCOM5;
    rig.gps.DataBitsCode = 0; // four data bits: no port takes it
    // The mapped pseudo-terminal exists, so the failure here comes only from the data-bits
    // setting, and again no connect event is raised.
    setenv("OVX_SERIAL_MAP", ("COM5=" + rig.pty.path()).c_str(), 1);
    plat::Locations::reload();
    rig.gps.Open();
    EXPECT_FALSE(rig.gps.Connected);
    EXPECT_EQ(rig.take(), Events{});
}

TEST(VarnekSerialGPS, SendWritesToThePortAndReportsIt)
{
    GpsRig rig;
    rig.gps.Send("$PX,early\r\n"); // closed: nothing
    rig.gps.Open();
    rig.take();
    rig.gps.Send("$PASHS,NME,GGA,A,ON\r\n");
    // The bytes reach the terminal unchanged, CRLF included. The 21 is the length of the sent
    // text.
    EXPECT_EQ(rig.pty.read(21), "$PASHS,NME,GGA,A,ON\r\n");
    EXPECT_EQ(rig.take(), (Events{"send $PASHS,NME,GGA,A,ON\r\n"}));
}

TEST(VarnekSerialGPS, AHandedOutHandleWritesNothingAfterClose)
{
    GpsRig rig;
    rig.gps.Open();
    // Copies of Handle share the underlying port. Close closes it for every copy, and write then
    // returns -1.
    const plat::SerialHandlePtr kept = rig.gps.Handle; // as the NTRIP client keeps it
    EXPECT_EQ(kept->write("abc", 3), 3);
    EXPECT_EQ(rig.pty.read(3), "abc");
    rig.gps.Close();
    EXPECT_FALSE(kept->isOpen());
    EXPECT_EQ(kept->write("xyz", 3), -1);
    rig.gps.Open(); // a new opening is a new handle; the old one stays closed
    EXPECT_NE(rig.gps.Handle, kept);
    EXPECT_EQ(kept->write("xyz", 3), -1);
}

TEST(VarnekSerialGPS, LinesAreCutTrimmedAndLoneLineEndsIgnored)
{
    GpsRig rig;
    rig.gps.Open();
    rig.take();
    rig.feed("\r\n");
    // Bytes up to 32 are trimmed from both ends of a line, so \x01 and \x1f go, while \xe9 is
    // kept. Lone "\r\n" and "\n" give nothing. "third " has no line end, so it waits and joins
    // "part" with its inner space kept.
    rig.feed("  first line \t\r\n\x01 second\x1f\n\r\n\n");
    rig.feed("third ");
    EXPECT_EQ(rig.take(), (Events{"line first line", "line second"}));
    rig.feed("part\r\nfourth\xe9\r\n");
    EXPECT_EQ(rig.take(), (Events{"line third part", "line fourth\xe9"}));
}

TEST(VarnekSerialGPS, AReadTakesAtMost1023Bytes)
{
    GpsRig rig;
    rig.gps.Open();
    rig.take();
    const std::string line(1500, 'a');
    rig.pty.write(line + "\n");
    // Waits until all 1501 bytes ('a' times 1500 plus '\n') are queued on the descriptor, so the
    // tick sees the whole of it.
    ASSERT_TRUE(testsupport::waitQueued(rig.gps.Handle->fd(), 1501));
    rig.gps.ReadTimerTick();
    // One tick reads 1023 bytes and leaves 478 queued. No newline has arrived yet, so no line
    // event comes until the second tick.
    EXPECT_EQ(rig.gps.Handle->queued(), 1501 - 1023);
    EXPECT_EQ(rig.take(), Events{});
    rig.gps.ReadTimerTick();
    EXPECT_EQ(rig.take(), (Events{"line " + line}));
}

TEST(VarnekSerialGPS, ZeroBytesAreDroppedAndTheRestOfTheReadKept)
{
    GpsRig rig;
    rig.gps.Open();
    rig.take();
    static const char raw[] = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K\0*48\r\n\0\0$GP\0ZDA,1\r\n";
    // The NULs are removed inside one read, so "K\0*48" becomes "K*48" and "\0\0$GP\0ZDA" becomes
    // "$GPZDA". The VTG decodes to a speed of 10.2 km/h and a course of 54.7.
    rig.feed(std::string(raw, sizeof raw - 1)); // one read
    EXPECT_EQ(rig.take(), (Events{"line $GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48", "speed 10.200000000",
                                  "line $GPZDA,1"}));
    EXPECT_DOUBLE_EQ(rig.gps.GetCourse(), 54.7);
}

TEST(VarnekSerialGPS, ARunWithoutLineEndsKeepsItsNewest2048Characters)
{
    GpsRig rig;
    rig.gps.Open();
    rig.take();
    std::string run;
    for (int i = 0; run.size() < 5000; ++i)
        run += std::to_string(i) + ";";
    run.resize(5000);
    // 4000 characters are kept after the fourth read. The fifth makes 5000, past 4096, so only the
    // newest 2048 remain for the line the "\n" ends.
    rig.feed(run); // five reads: 1000 ... 5000 characters, cut when past 4096
    EXPECT_EQ(rig.take(), Events{});
    rig.feed("\n");
    EXPECT_EQ(rig.take(), (Events{"line " + run.substr(5000 - 2048)}));

    // Up to 4096 characters are kept whole.
    const std::string whole = run.substr(0, 4096);
    rig.feed(whole);
    rig.feed("\n");
    EXPECT_EQ(rig.take(), (Events{"line " + whole}));
}

TEST(VarnekSerialGPS, OpenEmptiesWhatThePreviousOpeningLeft)
{
    GpsRig rig;
    rig.gps.Open();
    // The GGA has no line end, so it is still buffered at Close. The next Open discards it, and
    // "tail" arrives alone.
    rig.feed("$GPGGA,1,4807.0,N,01131.0,E,1,08,0.9,545.4,M");
    rig.gps.Close();
    rig.gps.Open();
    rig.take();
    rig.feed("tail\n");
    EXPECT_EQ(rig.take(), (Events{"line tail"}));
}

TEST(VarnekSerialGPS, WatchdogRaisesIdleOncePerSilence)
{
    GpsRig rig;
    rig.gps.WatchdogTimerTick(); // closed: nothing
    rig.gps.Open();
    rig.take();
    rig.gps.WatchdogTimerTick();
    rig.gps.WatchdogTimerTick();
    rig.gps.WatchdogTimerTick();
    // Three silent ticks give one idle, not three.
    EXPECT_EQ(rig.take(), (Events{"idle"}));

    rig.feed("x\n"); // data: the silence ends
    // The data arrived since the previous tick, so this tick stays quiet and the next silent one
    // raises idle again.
    rig.gps.WatchdogTimerTick(); // data since the tick before: no idle
    EXPECT_EQ(rig.take(), (Events{"line x"}));
    rig.gps.WatchdogTimerTick();
    rig.gps.WatchdogTimerTick();
    EXPECT_EQ(rig.take(), (Events{"idle"}));

    rig.feed(std::string("\0", 1)); // even bytes that hold no character end a silence
    rig.gps.WatchdogTimerTick();
    rig.gps.WatchdogTimerTick();
    EXPECT_EQ(rig.take(), (Events{"idle"}));

    rig.gps.Close();
    // Drops the disconnect event, so the check after it covers only the tick on a closed port.
    rig.take();
    rig.gps.WatchdogTimerTick();
    EXPECT_EQ(rig.take(), Events{});
}

TEST(VarnekSerialGPS, TheTimersPollThePortInTheEventLoop)
{
    GpsRig rig;
    rig.gps.ReadInterval = 5;
    rig.gps.Open();
    rig.take();
    rig.pty.write("$GPZDA,1\r\n$GPZDA,2\r\n");
    // ReadInterval is 5 ms and there are no manual ticks, so the lines arrive only if the read
    // timer polls while the event loop runs.
    testsupport::runEventsUntil([&] { return rig.events.size() >= 2; });
    EXPECT_EQ(rig.take(), (Events{"line $GPZDA,1", "line $GPZDA,2"}));
}

TEST(VarnekSerialGPS, RawLogGetsEveryLineWithCrLf)
{
    const std::string path = testsupport::TestDirs::dataRoot() + "/raw log.log";
    std::ofstream(path, std::ios::binary) << "earlier\r\n";
    GpsRig rig;
    rig.gps.LogNMEA = true;
    rig.gps.LogFileName = path;
    rig.gps.Open();
    rig.feed("$GPGGA,1\r\n\r\n  x y \n\xfe\n");
    // The file is appended, so "earlier" stays. Each non-empty trimmed line is written with CRLF,
    // the empty line is skipped, and the high byte \xfe passes through.
    EXPECT_EQ(fileBytes(path), "earlier\r\n$GPGGA,1\r\nx y\r\n\xfe\r\n"); // flushed at once

    rig.gps.LogNMEA = false; // read for every line
    rig.feed("not logged\n");
    rig.gps.LogNMEA = true;
    rig.feed("logged\n");
    rig.gps.Close(); // closes the log
    EXPECT_EQ(fileBytes(path), "earlier\r\n$GPGGA,1\r\nx y\r\n\xfe\r\nlogged\r\n");
}

TEST(VarnekSerialGPS, RawLogWithTimestamps)
{
    const std::string path = testsupport::TestDirs::dataRoot() + "/stamped.log";
    plat::TestClock clock(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9, 45)));
    GpsRig rig;
    rig.gps.LogNMEA = true;
    rig.gps.LogTimestamps = true;
    rig.gps.LogFileName = path;
    rig.gps.Open();
    rig.feed("$GPZDA,1\r\n");
    clock.setNow(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)));
    rig.feed("$GPZDA,2\r\n");
    rig.gps.LogTimestamps = false; // read for every line
    rig.feed("$GPZDA,3\r\n");
    // Each stamp is the test clock's date, its time to milliseconds (45 ms shows as 045) and a
    // space. LogTimestamps is read per line, so the third line has no stamp.
    EXPECT_EQ(fileBytes(path), "2026-03-05 07:08:09.045 $GPZDA,1\r\n"
                               "2026-12-31 23:59:59.999 $GPZDA,2\r\n"
                               "$GPZDA,3\r\n");
}

TEST(VarnekSerialGPS, ALogThatCannotBeOpenedSwitchesLoggingOff)
{
    const std::string dir = testsupport::TestDirs::dataRoot() + "/a folder";
    std::filesystem::create_directories(dir);
    GpsRig rig;
    rig.gps.LogNMEA = true;
    rig.gps.LogFileName = dir; // a folder is no file
    rig.gps.Open();
    EXPECT_TRUE(rig.gps.Connected);
    rig.feed("$GPZDA,1\r\n");
    // The port still connects as COM5, the rig's default, and the line is still reported even
    // though the folder cannot be written as a log.
    EXPECT_EQ(rig.take(), (Events{"connect 5", "line $GPZDA,1"}));
}

TEST(VarnekSerialGPS, DestroyingAnOpenComponentClosesWithoutAnEvent)
{
    // This test uses its own terminal and port mapping instead of a GpsRig, so that the component
    // can be destroyed inside the block while the handle copy outlives it.
    testsupport::PtyPair pty;
    setenv("OVX_SERIAL_MAP", ("COM3=" + pty.path()).c_str(), 1);
    plat::Locations::reload();
    Events events;
    plat::SerialHandlePtr kept;
    {
        TVarnekSerialGPS gps;
        gps.CommPort = cpCOM3;
        gps.OnDisconnect = [&](TVarnekSerialGPS*, TVGPSCommPort) { events.push_back("disconnect"); };
        gps.Open();
        ASSERT_TRUE(gps.Connected);
        kept = gps.Handle;
    }
    // Destruction closes the port but raises no disconnect event.
    EXPECT_EQ(events, Events{});
    EXPECT_FALSE(kept->isOpen());
}

TEST(VarnekSerialGPS, ComNamesAreComAndANumberInRange)
{
    // Accepted names are COM in any case followed by a number from 1 to 256, with no leading zero
    // and nothing after it.
    for (const char* yes : {"COM1", "com7", "Com20", "COM256"})
        EXPECT_TRUE(TVarnekSerialGPS::IsComName(yes)) << yes;
    for (const char* no : {"COM0", "COM257", "COM", "COM01", "COM1a", "ttyUSB0", "/dev/ttyS0", "", "COM-1"})
        EXPECT_FALSE(TVarnekSerialGPS::IsComName(no)) << no;
}
