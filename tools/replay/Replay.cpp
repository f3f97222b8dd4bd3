/*
 * Replays NMEA sentences to two pseudo-terminals, a GNSS port and a sounder port. A Source yields
 * time-stamped sentences in order, either from a recorded log, where LoadRecording times and
 * routes each line, or from a synthetic survey run that goes back and forth along parallel lines.
 * Play pulls sentences from the Source and lets both ports drain until each sentence's moment,
 * scaled by the speed. Then it queues the sentence on its port. Each PtyPort keeps unwritten bytes
 * pending, writes without blocking, and drops what its reader has not taken after stallSeconds.
 */
#include "Replay.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <span>
#include <stdexcept>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace replay {

namespace {

// Splits at commas and stops at '*', so the checksum is left out. The first field keeps the '$'
// and the type: "$GPGGA,1,2*7F" gives "$GPGGA", "1", "2".
std::vector<std::string> fields(const std::string& sentence)
{
    std::vector<std::string> out(1);
    for (char c : sentence) {
        if (c == '*')
            break;
        if (c == ',')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Assumes a leading '$' and a two-letter talker, so "$GPGGA" gives "GGA". Anything shorter than
// six characters gives an empty type.
std::string typeOf(const std::string& sentence) { return sentence.size() >= 6 ? sentence.substr(3, 3) : ""; }

// Reads hhmmss[.ss] as seconds of the day, but only if the first six characters are digits.
// "123045.50" gives 12*3600 + 30*60 + 45.5 = 45045.5.
std::optional<double> clockField(const std::string& text)
{
    if (text.size() < 6)
        return std::nullopt;
    for (int i = 0; i < 6; ++i)
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    const int h = std::stoi(text.substr(0, 2));
    const int m = std::stoi(text.substr(2, 2));
    const double s = std::strtod(text.c_str() + 4, nullptr);
    return h * 3600.0 + m * 60.0 + s;
}

// Rounds to millionths of a minute before splitting off the degrees, so the minutes cannot print
// as 60. The sign is dropped; callers add the hemisphere letter. For example, 52.5 with 2 digits
// gives micro 3150000000, 52 degrees and a remainder of 30.000000, so "5230.000000".
std::string angle(double degrees, int degreeDigits)
{
    const long long micro = std::llround(std::fabs(degrees) * 60e6);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%0*lld%09.6f", degreeDigits, micro / 60000000LL, double(micro % 60000000LL) / 1e6);
    return buf;
}

// Works in hundredths of a second, and fmod wraps times past midnight. 45045.5 becomes 4504550,
// which prints as "123045.50".
std::string clockText(double secondsOfDay)
{
    const long long s = std::llround(std::fmod(secondsOfDay, 86400.0) * 100);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld%02lld%02lld.%02lld", s / 360000, s / 6000 % 60, s / 100 % 60, s % 100);
    return buf;
}

// Where the synthetic boat is `t` seconds after the start: metres east and north
// of the first line's start, and the number of the line it runs along.
struct TrackPoint {
    double east = 0;
    double north = 0;
    long long line = 0;
};

TrackPoint trackPoint(const SyntheticRun& r, double t)
{
    const double travelled = r.speedKnots * 1852.0 / 3600.0 * t;
    const long long line = static_cast<long long>(travelled / r.lineLength);
    const double along = travelled - double(line) * r.lineLength;
    return {line % 2 == 0 ? along : r.lineLength - along, double(line) * r.lineSpacing, line};
}

// Degrees clockwise from north, 0 to below 360, of the way from one point to another.
double headingBetween(const TrackPoint& from, const TrackPoint& to)
{
    // atan2 with east first gives a bearing measured clockwise from north.
    const double degrees = std::atan2(to.east - from.east, to.north - from.north) * 180 / M_PI;
    return degrees < 0 ? degrees + 360 : degrees;
}

// Writes what the ports take until `until`, waiting for them in slices short
// enough to see a stall in time; with `untilIdle` only until no byte waits. False
// when a port cannot be written.
bool writePending(std::span<PtyPort* const> ports, std::chrono::steady_clock::time_point until, bool untilIdle)
{
    for (;;) {
        std::vector<pollfd> waiting;
        for (PtyPort* p : ports) {
            if (!p->flush())
                return false;
            if (!p->idle())
                waiting.push_back({p->descriptor(), POLLOUT, 0});
        }
        const auto now = std::chrono::steady_clock::now();
        // A timed wait ends at its deadline even if bytes still wait. An idle wait ends as soon as
        // no port holds bytes.
        if ((untilIdle && waiting.empty()) || (!untilIdle && now >= until))
            return true;
        // Nothing is pending before the deadline, so the loop sleeps instead of spinning.
        if (waiting.empty()) {
            std::this_thread::sleep_until(until);
            return true;
        }
        // The 10 ms slice makes flush run again soon, so a stall is seen within stallSeconds. ceil
        // keeps a sub-millisecond remainder from becoming a 0 ms poll.
        auto slice = std::chrono::milliseconds(10);
        if (!untilIdle)
            slice = std::min(slice, std::chrono::ceil<std::chrono::milliseconds>(until - now));
        ::poll(waiting.data(), waiting.size(), static_cast<int>(slice.count()));
    }
}

bool writeUntil(std::span<PtyPort* const> ports, std::chrono::steady_clock::time_point until)
{
    return writePending(ports, until, false);
}

bool writeUntilIdle(std::span<PtyPort* const> ports) { return writePending(ports, {}, true); }

} // namespace

// The checksum is the XOR of every byte of the body, printed as two uppercase hex digits after
// '*'.
std::string WithChecksum(const std::string& body)
{
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char buf[8];
    std::snprintf(buf, sizeof buf, "*%02X", sum);
    return "$" + body + buf;
}

Port PortOf(const std::string& sentence)
{
    const std::string type = typeOf(sentence);
    // Only depth types and XDHI sentences go to the sounder. Every other type, unknown ones
    // included, goes to the GNSS port.
    const bool depth = type == "DPT" || type == "DBT" || type == "TQM" || sentence.find("XDHI") != std::string::npos;
    return depth ? Port::Sounder : Port::Gnss;
}

std::optional<double> SentenceTime(const std::string& sentence)
{
    const std::string type = typeOf(sentence);
    const std::vector<std::string> f = fields(sentence);
    // GLL carries its time in field 5, while GGA, RMC and ZDA carry it in field 1. Index 0, which
    // is the header field, marks a type without a time.
    const std::size_t index = type == "GLL" ? 5 : (type == "GGA" || type == "RMC" || type == "ZDA") ? 1 : 0;
    if (index == 0 || f.size() <= index)
        return std::nullopt;
    return clockField(f[index]);
}

// Each sentence's time is seconds since the first timed sentence. Untimed sentences take the last
// time seen, or 0 before any.
std::vector<Sentence> LoadRecording(std::istream& log, double sounderLead)
{
    std::vector<Sentence> out;
    std::string line;
    std::optional<double> first;
    double last = 0;
    double dayOffset = 0;
    while (std::getline(log, line)) {
        // Trailing CR, LF and spaces are stripped because Play appends its own CRLF.
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line[0] != '$')
            continue;
        if (const auto t = SentenceTime(line)) {
            double now = *t + dayOffset;
            // Any backward step of the clock counts as a midnight crossing and adds a day: 86399
            // followed by 1 becomes 86401.
            if (first && now < last) {
                dayOffset += 86400;
                now += 86400;
            }
            if (!first)
                first = now;
            last = now;
        }
        out.push_back({line, PortOf(line), first ? last - *first : 0});
    }
    // Shifting GNSS sentences later makes the sounder's sentences arrive that many seconds ahead
    // of them.
    if (sounderLead > 0)
        for (Sentence& s : out)
            if (s.port == Port::Gnss)
                s.at += sounderLead;
    // A stable sort keeps log order among sentences with equal times.
    std::stable_sort(out.begin(), out.end(), [](const Sentence& a, const Sentence& b) { return a.at < b.at; });
    return out;
}

Source FromRecording(std::vector<Sentence> sentences)
{
    // The vector and cursor are shared, so copies of the Source advance the same position.
    auto shared = std::make_shared<std::vector<Sentence>>(std::move(sentences));
    auto next = std::make_shared<std::size_t>(0);
    return [shared, next]() -> std::optional<Sentence> {
        if (*next >= shared->size())
            return std::nullopt;
        return (*shared)[(*next)++];
    };
}

Source Synthetic(const SyntheticRun& run)
{
    // The queue holds one simulated second of sentences and is refilled only when it is empty.
    struct State {
        SyntheticRun run;
        long long second = 0;
        std::deque<Sentence> queue;
    };
    auto state = std::make_shared<State>();
    state->run = run;
    return [state]() -> std::optional<Sentence> {
        State& st = *state;
        const SyntheticRun& r = st.run;
        if (st.queue.empty()) {
            if (st.second >= static_cast<long long>(r.seconds))
                return std::nullopt;
            const double t = double(st.second++);
            const TrackPoint here = trackPoint(r, t);
            const TrackPoint next = trackPoint(r, t + 1);
            // Converts metres to degrees on a sphere with the WGS84 equatorial radius. East
            // offsets are scaled by the cosine of the start latitude.
            const double lat = r.latitude + here.north / 6378137.0 * 180 / M_PI;
            const double lon = r.longitude + here.east / (6378137.0 * std::cos(r.latitude * M_PI / 180)) * 180 / M_PI;
            // Course follows line parity. Heading is taken toward the next second's point, so it
            // turns at the end of a line.
            const double course = here.line % 2 == 0 ? 90.0 : 270.0;
            const std::string clock = clockText(r.startTime + t);
            char buf[256];
            std::snprintf(buf, sizeof buf, "GPGGA,%s,%s,%s,%s,%s,%d,12,0.8,12.30,M,36.50,M,1.0,0001", clock.c_str(),
                          angle(lat, 2).c_str(), lat < 0 ? "S" : "N", angle(lon, 3).c_str(), lon < 0 ? "W" : "E",
                          r.fixQuality);
            st.queue.push_back({WithChecksum(buf), Port::Gnss, t});
            std::snprintf(buf, sizeof buf, "GPRMC,%s,A,%s,%s,%s,%s,%.1f,%.1f,070524,,,D", clock.c_str(),
                          angle(lat, 2).c_str(), lat < 0 ? "S" : "N", angle(lon, 3).c_str(), lon < 0 ? "W" : "E",
                          r.speedKnots, course);
            st.queue.push_back({WithChecksum(buf), Port::Gnss, t});
            std::snprintf(buf, sizeof buf, "GPVTG,%.1f,T,,M,%.1f,N,%.1f,K,D", course, r.speedKnots,
                          r.speedKnots * 1.852);
            st.queue.push_back({WithChecksum(buf), Port::Gnss, t});
            std::snprintf(buf, sizeof buf, "GPHDT,%.1f,T", headingBetween(here, next));
            st.queue.push_back({WithChecksum(buf), Port::Gnss, t});
            std::snprintf(buf, sizeof buf, "GPZDA,%s,07,05,2024,00,00", clock.c_str());
            st.queue.push_back({WithChecksum(buf), Port::Gnss, t});
            // Depths are spread evenly inside the second: with 4 per second they fall at t,
            // t+0.25, t+0.5 and t+0.75. Depth varies smoothly with position.
            for (int k = 0; k < r.depthsPerSecond; ++k) {
                const double depth = 10 + 3 * std::sin(here.east / 80) + 2 * std::cos(here.north / 60) + 0.01 * k;
                std::snprintf(buf, sizeof buf, "SDDPT,%.2f,0.0,", depth);
                st.queue.push_back({WithChecksum(buf), Port::Sounder, t + double(k) / r.depthsPerSecond});
            }
        }
        Sentence s = std::move(st.queue.front());
        st.queue.pop_front();
        return s;
    };
}

PtyPort::PtyPort(PortOptions options) : m_options(std::move(options))
{
    char name[256] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    m_path = name;
    termios raw{};
    // Raw mode keeps the terminal line discipline from echoing or translating CR and LF.
    if (tcgetattr(m_slave, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(m_slave, TCSANOW, &raw);
    }
    // A non-blocking master lets flush return when the pty buffer is full instead of hanging.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
}

PtyPort::~PtyPort()
{
    ::close(m_master);
    ::close(m_slave);
}

// Queues the text, then waits until this port has taken it all or dropped it.
bool PtyPort::write(const std::string& text)
{
    PtyPort* const self[] = {this};
    return send(text) && writeUntilIdle(self);
}

bool PtyPort::send(const std::string& text)
{
    // The stall is timed from the moment bytes begin to wait.
    if (idle())
        m_lastTaken = std::chrono::steady_clock::now();
    m_pending += text;
    return flush();
}

// Writes as much as the master takes right now. It returns false only on a write error other than
// EINTR or EAGAIN.
bool PtyPort::flush()
{
    const auto now = std::chrono::steady_clock::now();
    bool took = false;
    while (!idle()) {
        const ssize_t n = ::write(m_master, m_pending.data() + m_sent, m_pending.size() - m_sent);
        if (n > 0) {
            m_sent += static_cast<std::size_t>(n);
            took = true;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno != EAGAIN) {
            return false;
        } else {
            break;
        }
    }
    // Any progress restarts the stall clock and ends a stall.
    if (took) {
        m_lastTaken = now;
        m_stalled = false;
    }
    // After stallSeconds without progress, everything pending is counted as dropped and discarded.
    // The note is printed once per stall. While stalled, later bytes the port cannot take at once
    // are dropped immediately.
    if (!idle() && (m_stalled || now - m_lastTaken >= std::chrono::duration<double>(m_options.stallSeconds))) {
        if (!m_stalled && m_options.notes)
            *m_options.notes << m_options.name << " (" << m_path << ") has taken nothing for "
                             << m_options.stallSeconds << " s: what it cannot take is dropped" << std::endl;
        m_stalled = true;
        m_dropped += m_pending.size() - m_sent;
        m_sent = m_pending.size();
    }
    // Resetting the buffer once it is drained keeps m_pending from growing without bound.
    if (idle()) {
        m_pending.clear();
        m_sent = 0;
    }
    return true;
}

std::string SerialMapValue(const std::string& gnssName, const std::string& gnssPath, const std::string& sounderName,
                           const std::string& sounderPath)
{
    // Produces "gnssName=gnssPath;sounderName=sounderPath".
    return gnssName + "=" + gnssPath + ";" + sounderName + "=" + sounderPath;
}

// Sentence times are measured from the start of the call. At speed 2, a sentence stamped 10 s is
// due after 5 s, and a speed of 0 or less plays as fast as the ports take the data. Play stops
// early on a write failure and returns the counts so far.
PlayCounts Play(const Source& source, PtyPort& gnss, PtyPort& sounder, double speed,
                const std::function<void(const Sentence&)>& beforeWrite)
{
    PlayCounts counts;
    PtyPort* const ports[] = {&gnss, &sounder};
    const auto start = std::chrono::steady_clock::now();
    while (auto s = source()) {
        // At a given pace the ports take what waits for them until the sentence's
        // moment; as fast as possible, until they have taken it all.
        const bool written = speed > 0
            ? writeUntil(ports, start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(s->at / speed)))
            : writeUntilIdle(ports);
        if (!written)
            return counts;
        if (beforeWrite)
            beforeWrite(*s);
        PtyPort& port = s->port == Port::Gnss ? gnss : sounder;
        if (!port.send(s->text + "\r\n"))
            return counts;
        // Counts sentences queued, including ones a stall later drops.
        ++(s->port == Port::Gnss ? counts.gnss : counts.sounder);
    }
    // The final drain's result is ignored; the counts are already complete.
    writeUntilIdle(ports);
    return counts;
}

} // namespace replay
