// The NTRIP window's corrections output (the GNSS port handed over by the main
// window, or a second serial port), base-station detection in received blocks,
// and its run-time captions in Turkish.
#include "NTRIPWindowFixture.h"
#include "app/TranslationManager.h"
#include "devices/VarnekSerialGPS.h"
#include "platform/Clock.h"
#include "platform/DateTimeFormat.h"
#include "platform/FileUtil.h"
#include "platform/Format.h"
#include "support/PtyPair.h"
#include "support/Rtcm3Builder.h"
#include "support/TestDirs.h"

#include <QDir>

using namespace testsupport;

namespace {

// A GNSS component with its port open on a pseudo-terminal, as the main window has it.
struct OpenGps {
    // Declared before gps, so the terminal exists when the constructor opens the port and is
    // destroyed only after gps.
    PtyPair pty;
    TVarnekSerialGPS gps;
    explicit OpenGps(int port)
    {
        // Maps COM<port> to the terminal through OVX_SERIAL_MAP, so port 3 gives "COM3=<terminal
        // path>". The reload then makes the mapping take effect before Open looks the port up.
        setenv("OVX_SERIAL_MAP", ("COM" + std::to_string(port) + "=" + pty.path()).c_str(), 1);
        plat::Locations::reload();
        gps.CommPort = static_cast<TVGPSCommPort>(port);
        gps.Open();
    }
};

// Hands a block to the window as if the NTRIP client had received it. It passes the string's full
// size, so zero and high bytes go through unchanged.
void deliver(TfrmNTRIPSettings& w, const std::string& block)
{
    w.ClientDataReceived(reinterpret_cast<const std::uint8_t*>(block.data()), static_cast<int>(block.size()));
}

// Builds a complete framed message number 1005 for a station id at a geodetic position, converted
// to earth-centred x, y, z by ecefOf.
std::string stationFrame(int id, double lat, double lon, double h)
{
    const Ecef e = ecefOf(lat, lon, h);
    return rtcmFrame(stationPayload(1005, id, e.x, e.y, e.z));
}

} // namespace

TEST_F(NTRIPWindow, TheGpsPortHandedOverReceivesTheCorrections)
{
    // COM3 on a pseudo-terminal: the window gets the open handle and its name, and the caster's
    // stream must come out byte for byte at the terminal's other end.
    OpenGps port(3);
    ASSERT_TRUE(port.gps.Handle);
    const std::string data(3000, '\x5A');
    LoopbackCaster caster({streaming(data, 1000)});
    TfrmNTRIPSettings& w = create();
    w.SetGPSPort(port.gps.Handle, TVarnekSerialGPS::PortName(3));
    EXPECT_TRUE(hasLog("Serial port handle set"));
    EXPECT_TRUE(hasLog("Serial port handle connected"));
    // With a non-empty name, the first entry carries the port name ahead of its caption. The
    // empty-name case below keeps the plain caption.
    EXPECT_EQ(w.boxOutputPort->itemText(0), "COM3 This Port (GPS)");
    EXPECT_EQ(w.NTRIPClient->SerialHandle(), port.gps.Handle);

    aimAt(caster);
    w.btnConnect->Click();
    // The terminal is read only after the client has counted every byte, so the read can expect
    // the whole 3000.
    ASSERT_TRUE(receivedAll(data.size()));
    EXPECT_EQ(port.pty.read(data.size()), data);
    // Stops the client's stream before the window and the terminal are torn down.
    w.NTRIPClient->Disconnect();
}

TEST_F(NTRIPWindow, AnEmptyPortNameLeavesTheListAsItIs)
{
    TfrmNTRIPSettings& w = create();
    // A null handle with an empty name changes nothing: the default caption stays and the client
    // holds no handle.
    w.SetGPSPort(nullptr, "");
    EXPECT_EQ(w.boxOutputPort->itemText(0), "This port (GPS)");
    EXPECT_FALSE(w.NTRIPClient->SerialHandle());
}

TEST_F(NTRIPWindow, ASecondSerialPortTakesTheCorrectionsInstead)
{
    PtyPair second;
    // Two candidate ports, the terminal and a path that does not exist. The list holds the GPS
    // entry plus these two, so the count is 3: index 1 is the terminal and index 2 the missing
    // path.
    setenv("OVX_SERIAL_PORTS", (second.path() + ",/dev/ovx-no-such-port").c_str(), 1);
    plat::Locations::reload();
    TfrmNTRIPSettings& w = create();
    ASSERT_EQ(w.boxOutputPort->count(), 3);
    w.boxOutputPort->setItemIndex(1);
    // Baud index 1 shows up as 9600 in the log line checked below.
    w.boxOutputBaud->setItemIndex(1);
    // Checking the box opens the chosen port. While it is open, forwarding to the GNSS port is
    // off, so corrections go to one place only.
    w.chkOutputPort->setChecked(true);
    EXPECT_TRUE(w.OutputPortOpen);
    EXPECT_FALSE(w.NTRIPClient->ForwardToSerial) << "the GNSS port gets nothing while the second port is used";
    EXPECT_TRUE(hasLog("Output port opened: " + second.path() + " @ 9600"));
    EXPECT_EQ(stored("OutputEnabled"), "1");
    EXPECT_EQ(stored("OutputPort"), QString::fromStdString(second.path()));

    // Received data now goes to the second port: 16 bytes in, the same 16 bytes read at the
    // terminal.
    deliver(w, "correction bytes");
    EXPECT_EQ(second.read(16), "correction bytes");

    // Unchecking closes the port, gives forwarding back to the GNSS port and stores OutputEnabled
    // 0.
    w.chkOutputPort->setChecked(false);
    EXPECT_TRUE(hasLog("Output port closed"));
    EXPECT_FALSE(w.OutputPortOpen);
    EXPECT_TRUE(w.NTRIPClient->ForwardToSerial);
    EXPECT_EQ(stored("OutputEnabled"), "0");

    // Index 2 is the missing path: the open fails, the box is unchecked again and OutputEnabled
    // stays 0.
    w.boxOutputPort->setItemIndex(2);
    w.chkOutputPort->setChecked(true);
    EXPECT_TRUE(hasLog("Failed to open output port: /dev/ovx-no-such-port"));
    EXPECT_FALSE(w.chkOutputPort->isChecked());
    EXPECT_FALSE(w.OutputPortOpen);
    EXPECT_EQ(stored("OutputEnabled"), "0");
}

// A second port that is not read (or slower than the stream) never holds up the
// program: what it cannot take is dropped and counted in the log.
TEST_F(NTRIPWindow, ASecondPortThatIsNotReadDropsWhatItCannotTake)
{
    PtyPair second;
    setenv("OVX_SERIAL_PORTS", second.path().c_str(), 1);
    plat::Locations::reload();
    TfrmNTRIPSettings& w = create();
    w.boxOutputPort->setItemIndex(1);
    w.chkOutputPort->setChecked(true);
    ASSERT_TRUE(w.OutputPortOpen);

    // Far more than the terminal holds while nobody reads it.
    const int blocks = 160;
    // 160 blocks of 1024 bytes, 163,840 bytes in all, are written while nobody reads the master
    // end.
    const std::string block(1024, '\xD3');
    for (int i = 0; i < blocks; ++i)
        deliver(w, block);
    // What does not fit is dropped and counted rather than waited for.
    EXPECT_GT(w.OutputBytesDropped, 0);
    const std::vector<std::string> lines = log();
    // Counts the drop reports. All 160 blocks arrive within one moment, so only the first report
    // is logged.
    const auto dropLines = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Output port cannot keep up: ", 0) == 0 && l.find(" bytes dropped") != std::string::npos;
    });
    EXPECT_EQ(dropLines, 1) << "at once, then at most every 10 seconds";

    // What the port took arrives; with what was dropped it is all that was given.
    std::string taken;
    // Drains the master end until a 200 ms poll finds nothing, collecting everything the terminal
    // held.
    for (;;) {
        pollfd p{second.master(), POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0)
            break;
        char buf[4096];
        const ssize_t n = ::read(second.master(), buf, sizeof buf);
        if (n <= 0)
            break;
        taken.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_GT(taken.size(), 0u);
    // Taken plus dropped equals 160 × 1024 = 163,840: every byte was either written or counted as
    // dropped, never both.
    EXPECT_EQ(static_cast<long long>(taken.size()) + w.OutputBytesDropped, blocks * 1024LL);

    // Once read again, the port takes the next block whole.
    const long long dropped = w.OutputBytesDropped;
    // After the drain the terminal has room again: a 5-byte block passes whole and the drop
    // counter stays where it was.
    deliver(w, "after");
    EXPECT_EQ(second.read(5), "after");
    EXPECT_EQ(w.OutputBytesDropped, dropped);
    // Clears the port list so later tests do not see this terminal.
    unsetenv("OVX_SERIAL_PORTS");
    plat::Locations::reload();
}

TEST_F(NTRIPWindow, BaseStationDetectionLogsNewStationsAndMoves)
{
    // A fixed clock at 10:15:30.250 makes the event stamps predictable.
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(10, 15, 30, 250)));
    InitSharedValues();
    // The events file is written into LogFolder, which must exist first.
    ASSERT_TRUE(plat::forceDirectories(plat::fromAnsi(LogFolder)));
    TfrmNTRIPSettings& w = create();
    // x = 6378137 m with y = z = 0 is latitude 0, longitude 0, height 0, hence "0.00000000,
    // 0.00000000, 0.00m".
    const std::string onAxis = rtcmFrame(stationPayload(1005, 5, 6378137.0, 0, 0));
    std::string badCrc = rtcmFrame(stationPayload(1005, 9, 6378137.0, 0, 0));
    // Flipping one bit of the last byte breaks the frame's check, so station 9 must never be
    // reported.
    badCrc.back() = static_cast<char>(badCrc.back() ^ 0x40);
    const std::string moved = stationFrame(5, 0.00002, 0, 0);

    // Garbage before a frame is skipped, and station 5 is reported once. Station 5 at the same
    // place, whether twice in one block or split over two blocks, adds no further line.
    deliver(w, "\x10\x20" + onAxis);
    deliver(w, onAxis + onAxis);
    deliver(w, onAxis.substr(0, 10));
    deliver(w, onAxis.substr(10));
    // Station 6 is cut after 22 bytes and followed by junk, so it never completes. Station 7,
    // complete in the next block, is reported.
    deliver(w, rtcmFrame(stationPayload(1005, 6, 6378137.0, 0, 0)).substr(0, 22) + "xxxxxx");
    deliver(w, rtcmFrame(stationPayload(1005, 7, 6378137.0, 0, 0)));
    // Only the first 18 payload bytes are framed: the frame is well formed but too short to yield
    // station 8.
    deliver(w, rtcmFrame(stationPayload(1005, 8, 0, 0, 6378137.0).substr(0, 18)));
    deliver(w, badCrc);
    // Station 5 moved 0.00002° north is reported again as a move.
    deliver(w, moved);

    std::vector<std::string> bases;
    for (const std::string& line : log())
        if (line.rfind("Base #", 0) == 0)
            bases.push_back(line);
    // The moved latitude with 8 decimals, formatted as the window writes it.
    const std::string movedLat = plat::formatFixed(0.00002, 8, 12);
    EXPECT_EQ(bases, std::vector<std::string>({"Base #5: 0.00000000, 0.00000000, 0.00m",
                                               "Base #7: 0.00000000, 0.00000000, 0.00m",
                                               "Base #5: " + movedLat + ", 0.00000000, 0.00m"}));
    // The window holds the last station reported, with its new latitude.
    EXPECT_EQ(w.BaseStationId, 5);
    EXPECT_NEAR(w.BaseStationLatitude, 0.00002, 1e-9);

    // Each report is also written to the day's events file, each entry preceded by CRLF.
    const std::string events = fileText(plat::fromAnsi(LogFolder + GetTodayString() + " Events.log"));
    // The clock stands at 250 ms; the base-station lines write whole seconds.
    const std::string stamp = plat::dateTimeToStr(QDateTime(QDate(2024, 5, 7), QTime(10, 15, 30)));
    // The formatted stamp must end in 000 ms, so the expected lines carry whole seconds although
    // the clock is at 250 ms.
    ASSERT_EQ(stamp.substr(stamp.size() - 3), "000");
    EXPECT_EQ(events, "\r\nAuto Event:\t" + stamp + "\tNTRIP Base Station #5: 0.00000000, 0.00000000, 0.00m"
                          "\r\nAuto Event:\t" + stamp + "\tNTRIP Base Station #7: 0.00000000, 0.00000000, 0.00m"
                          "\r\nAuto Event:\t" + stamp + "\tNTRIP Base Station #5: " + movedLat
                          + ", 0.00000000, 0.00m");
}

TEST_F(NTRIPWindow, AStationFrameWithAWrongCheckIsNotABaseStation)
{
    TfrmNTRIPSettings& w = create();
    std::string frame = rtcmFrame(stationPayload(1006, 31, 4027893.8, 307045.6, 4919474.9, 1.5));
    // Flips a bit in the second-to-last byte, inside the check. The frame is dropped,
    // BaseStationId stays 0 and no Base line appears.
    frame[frame.size() - 2] = static_cast<char>(frame[frame.size() - 2] ^ 0x01);
    deliver(w, frame);
    EXPECT_EQ(w.BaseStationId, 0);
    for (const std::string& line : log())
        EXPECT_NE(line.rfind("Base #", 0), 0u) << line;
}

TEST_F(NTRIPWindow, RunTimeCaptionsAreInTheCurrentLanguage)
{
    // The Turkish catalogue is copied beside the program, where the manager looks for it.
    const QString folder = QString::fromStdString(TestDirs::programDir()) + "/Languages/";
    QDir().mkpath(folder);
    // QFile::copy does not overwrite, so a copy left by an earlier run is removed first.
    QFile::remove(folder + "tr.json");
    ASSERT_TRUE(QFile::copy(OVX_SOURCE_DIR "/resources/Languages/tr.json", folder + "tr.json"));
    TTranslationManager m;
    // Made the global manager the window reads, and set back to null at the end.
    TranslationManager = &m;
    m.SetLanguage("tr");
    TfrmNTRIPSettings& w = create();
    const struct {
        int state;
        const char* button;
        const char* title;
    } cases[] = {{nsConnecting, "Connecting...", "Varnek NTRIP Client - Connecting..."},
                 {nsConnected, "Disconnect", "Varnek NTRIP Client - Connected"},
                 {nsReceiving, "Disconnect", "Varnek NTRIP Client - Receiving Data"},
                 {nsError, "Connect", "Varnek NTRIP Client - Error"},
                 {nsDisconnected, "Connect", "Varnek NTRIP Client - Disconnected"}};
    for (const auto& c : cases) {
        // Each status sets the button text and the title, expected as the English captions passed
        // through the manager.
        w.ClientStatusChange(c.state, "");
        EXPECT_EQ(plat::toAnsi(w.btnConnect->text()), m.Translate(c.button)) << c.button;
        EXPECT_EQ(plat::toAnsi(w.windowTitle()), m.Translate(c.title)) << c.title;
        // Confirms the catalogue really changed the title, so the comparisons above are not
        // English against English.
        EXPECT_NE(w.windowTitle().toStdString(), c.title) << "a Turkish entry exists";
    }
    TranslationManager = nullptr;
}
