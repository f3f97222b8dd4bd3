/*
 * Reads an NMEA serial device by polling: ReadTimer pulls waiting bytes, DataReceived appends them
 * to ReceiveBuffer, and ProcessBuffer cuts complete lines out of it. For each line, it logs the
 * line, raises OnNewCommand and then hands lines starting with '$' to ParseNMEA. WatchdogTimer and
 * the DataSeen and IdleReported flags turn silence of the port into a single OnIdle. Open must
 * succeed (Connected true) before either tick does anything, and Close clears the decoded values.
 */
#include "devices/VarnekSerialGPS.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateTimeFormat.h"
#include "platform/Format.h"
#include "platform/SerialPort.h"

#include <algorithm>

namespace {

constexpr int kDefaultReadInterval = 50;
constexpr int kDefaultWatchdogInterval = 10000;
constexpr int kWriteTimeoutMs = 1000;
// This is one less than the stack buffer in ReadTimerTick.
constexpr std::size_t kMaxReadPerTick = 1023;
// A run without line ends longer than kBufferLimit keeps its newest kBufferKeep characters.
constexpr std::size_t kBufferLimit = 4096;
constexpr std::size_t kBufferKeep = 2048;

std::string_view trimControls(std::string_view s)
{
    // Every byte from 0 to 32 counts as blank, including space, tab and CR. Bytes of 128 and above
    // are not blanks because of the unsigned cast. For example, "  $GPGGA,...\r\n" becomes
    // "$GPGGA,...".
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

plat::SerialSettings portSettings(const TVarnekSerialGPS& gps)
{
    plat::SerialSettings s;
    s.baud = gps.Baud;
    // For example, DataBitsCode 4 gives 8 data bits.
    s.dataBits = gps.DataBitsCode + 4;
    // Code 3 maps to two stop bits and code 2 to one and a half; every other code, including 0 and
    // 1, maps to one.
    s.stopBits = gps.StopBitsCode == 3   ? plat::StopBits::Two
                 : gps.StopBitsCode == 2 ? plat::StopBits::OneAndHalf
                                         : plat::StopBits::One;
    s.parity = gps.ParityCode;
    s.dtr = gps.DTREnabled;
    s.rts = gps.RTSEnabled;
    return s;
}

} // namespace

TVarnekSerialGPS::TVarnekSerialGPS(QObject* Owner)
    : QObject(Owner), ReadTimer(new plat::Timer(this)), WatchdogTimer(new plat::Timer(this))
{
    ReadTimer->setInterval(kDefaultReadInterval);
    ReadTimer->onTimer = [this] { ReadTimerTick(); };
    WatchdogTimer->setInterval(kDefaultWatchdogInterval);
    WatchdogTimer->onTimer = [this] { WatchdogTimerTick(); };
}

TVarnekSerialGPS::~TVarnekSerialGPS()
{
    // The handlers are dropped before Close, so the Close below raises no events into an owner
    // that may be gone.
    ReadTimer->setEnabled(false);
    ReadTimer->onTimer = nullptr;
    WatchdogTimer->setEnabled(false);
    WatchdogTimer->onTimer = nullptr;
    OnConnect = nullptr;
    OnDisconnect = nullptr;
    OnIdle = nullptr;
    OnTimeout = nullptr;
    OnNewCommand = nullptr;
    OnSend = nullptr;
    OnPosition3DChange = nullptr;
    OnSpeedChange = nullptr;
    Close();
}

void TVarnekSerialGPS::Open()
{
    if (Connected)
        return;
    // CommPortName takes precedence when it is not empty; otherwise CommPort cpCOM3, for example,
    // opens "COM3".
    Handle = plat::openSerialPort(CommPortName.empty() ? PortName(CommPort) : CommPortName, portSettings(*this));
    // A failure is silent: Connected stays false and the timers stay off.
    if (!Handle)
        return;

    Connected = true;
    // Leftover characters from an earlier opening must not be joined to the new data.
    ReceiveBuffer.clear();
    DataSeen = false;
    if (LogNMEA && !LogFileName.empty())
        LogFile.open(plat::fromAnsi(LogFileName));

    // An interval of zero or below falls back to the default: 50 ms for reading and 10000 ms for
    // the watchdog.
    ReadTimer->setInterval(ReadInterval > 0 ? ReadInterval : kDefaultReadInterval);
    ReadTimer->setEnabled(true);
    WatchdogTimer->setInterval(WatchdogInterval > 0 ? WatchdogInterval : kDefaultWatchdogInterval);
    WatchdogTimer->setEnabled(true);

    IdleReported = false;
    if (OnConnect)
        OnConnect(this, CommPort);
}

void TVarnekSerialGPS::Close()
{
    // The timers are stopped even when the port is not open.
    ReadTimer->setEnabled(false);
    WatchdogTimer->setEnabled(false);
    if (!Connected)
        return;
    if (Handle) {
        Handle->close();
        Handle.reset();
    }
    LogFile.close();

    Connected = false;
    FixQuality = 0;
    Satellites = 0;
    Latitude = 0;
    Longitude = 0;
    Altitude = 0;
    SpeedKmh = 0;
    Course = 0;
    if (OnDisconnect)
        OnDisconnect(this, CommPort);
}

void TVarnekSerialGPS::ResetPosition()
{
    Latitude = 0;
    Longitude = 0;
    Altitude = 0;
}

void TVarnekSerialGPS::ResetFix()
{
    FixQuality = 0;
    Satellites = 0;
    SpeedKmh = 0;
}

void TVarnekSerialGPS::Send(const std::string& Text)
{
    if (!Connected || !Handle)
        return;
    Handle->write(Text.data(), Text.size(), kWriteTimeoutMs);
    if (OnSend)
        OnSend(this, Text);
}

std::string TVarnekSerialGPS::PortName(int n)
{
    return "COM" + std::to_string(n);
}

TVGPSCommPort TVarnekSerialGPS::PortFromName(const std::string& Text)
{
    std::string name = Text;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; });
    if (name.compare(0, 3, "COM") == 0)
        name.erase(0, 3);
    const int n = plat::strToIntDef(name, 1);
    return static_cast<TVGPSCommPort>(std::clamp(n, int(cpCOM1), int(cpCOMLast)));
}

bool TVarnekSerialGPS::IsComName(const std::string& Text)
{
    // A length of 4 to 6 allows one to three digits, so the stoi call below cannot overflow.
    // OR-ing with 0x20 lower-cases the three letters. A leading zero is rejected, so "COM07" is
    // false, and "COM257" fails the range test.
    if (Text.size() < 4 || Text.size() > 6 || (Text[0] | 0x20) != 'c' || (Text[1] | 0x20) != 'o'
        || (Text[2] | 0x20) != 'm' || Text[3] == '0')
        return false;
    const std::string digits = Text.substr(3);
    if (digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int n = std::stoi(digits);
    return n >= cpCOM1 && n <= cpCOMLast;
}

int TVarnekSerialGPS::ValidBaudRate(int Rate)
{
    static constexpr int rates[] = {110,   300,   600,   1200,  2400,   4800,
                                    14400, 19200, 38400, 57600, 115200, 230400};
    // 9600 is missing from the table but is the fallback, so 9600 still returns 9600. A rate such
    // as 128000 also returns 9600.
    return std::find(std::begin(rates), std::end(rates), Rate) != std::end(rates) ? Rate : 9600;
}

void TVarnekSerialGPS::ReadTimerTick()
{
    if (!Connected || !Handle)
        return;
    const int queued = Handle->queued();
    if (queued <= 0)
        return;
    char buffer[kMaxReadPerTick + 1];
    // At most 1023 bytes are read; the rest stays queued for the next tick.
    const long n = Handle->read(buffer, std::min<std::size_t>(std::size_t(queued), kMaxReadPerTick));
    if (n <= 0)
        return;
    DataReceived(std::string_view(buffer, std::size_t(n)));
}

void TVarnekSerialGPS::DataReceived(std::string_view Bytes)
{
    // A zero byte is no character of a sentence; drop it and keep the rest.
    for (char c : Bytes) {
        if (c != '\0')
            ReceiveBuffer += c;
    }
    // DataSeen is set even when every byte was zero, so such bytes still end a silence.
    DataSeen = true;
    IdleReported = false;
    ProcessBuffer();
}

void TVarnekSerialGPS::WatchdogTimerTick()
{
    if (!Connected)
        return;
    // A tick that finds data only clears the flag. The first later tick without data raises
    // OnIdle, so with 10000 ms, idle is reported 10 to 20 s after the last data. Further silent
    // ticks raise nothing until data arrives again.
    if (DataSeen) {
        DataSeen = false;
        IdleReported = false;
        return;
    }
    if (!IdleReported) {
        IdleReported = true;
        if (OnIdle)
            OnIdle(this);
    }
}

void TVarnekSerialGPS::ProcessBuffer()
{
    for (;;) {
        const std::size_t end = ReceiveBuffer.find('\n');
        if (end == std::string::npos)
            break;
        // The cut includes the '\n', which the trim then removes together with any CR.
        const std::string line(trimControls(std::string_view(ReceiveBuffer).substr(0, end + 1)));
        ReceiveBuffer.erase(0, end + 1);
        // A blank line such as a lone "\r\n" is skipped without a log entry or an event.
        if (line.empty())
            continue;
        LogLine(line);
        if (OnNewCommand)
            OnNewCommand(this, line);
        if (line.front() == '$')
            ParseNMEA(line);
    }
    // For example, 5000 characters without a line end lose their first 2952, which keeps the
    // newest 2048.
    if (ReceiveBuffer.size() > kBufferLimit)
        ReceiveBuffer.erase(0, ReceiveBuffer.size() - kBufferKeep);
}

void TVarnekSerialGPS::LogLine(const std::string& line)
{
    if (!LogNMEA || !LogFile.isOpen())
        return;
    std::string text;
    // The prefix is the local date and time to the millisecond, followed by a space.
    if (LogTimestamps) {
        const QDateTime now = plat::Clock::get().now();
        text = plat::formatDateTime("yyyy-mm-dd", now) + ' ' + plat::formatDateTime("hh:nn:ss.zzz", now) + ' ';
    }
    text += line;
    text += '\n';
    LogFile.write(text);
}
