#pragma once
// Replaying a survey into the program's serial ports: two pseudo-terminals
// stand for the GNSS receiver's and the echo sounder's ports, and the sentences
// of a recorded NMEA log (or of a synthetic run) are written into them at their
// recorded rate, faster, or as fast as the ports take them.
#include <chrono>
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace replay {

enum class Port { Gnss, Sounder };

// One sentence to play: its text (without line end), its port and its moment in
// seconds from the start of the run.
struct Sentence {
    std::string text;
    Port port = Port::Gnss;
    double at = 0;
};

// The next sentence of a run; nothing at its end.
using Source = std::function<std::optional<Sentence>()>;

// The port of a recorded sentence: depth sentences (types DPT, DBT, TQM and the
// sounder's XDR lines "XDHI"/"XDLO") go to the sounder, everything else to the GNSS port.
Port PortOf(const std::string& sentence);

// The time of day (seconds) of a sentence that carries one: GGA, RMC, GLL, ZDA.
std::optional<double> SentenceTime(const std::string& sentence);

// The sentences of a recorded log, in order: lines beginning with "$" (the rest
// is skipped), each at the time of the last timed sentence before it (the first
// timed sentence for those before it), counted from the first; a time before the
// previous one is taken as the next day. `sounderLead` seconds move every GNSS
// sentence later, so the sounder starts that much before the receiver.
std::vector<Sentence> LoadRecording(std::istream& log, double sounderLead = 0);

// A source over a loaded recording.
Source FromRecording(std::vector<Sentence> sentences);

// A synthetic survey: a boat runs back and forth along parallel lines (east on
// the first, west on the next, one line's spacing north between them) and sends
// GGA, RMC, VTG, HDT and ZDA once a second and `depthsPerSecond` depth sentences
// ("$SDDPT,<depth>,0.0,*cs") a second; the depth follows a smooth seabed. The
// heading of HDT points from each second's position to the next one's.
struct SyntheticRun {
    double latitude = 41.0;     // start of the first line, degrees
    double longitude = 29.0;
    double lineLength = 500;    // metres
    double lineSpacing = 25;    // metres
    double speedKnots = 4;
    int depthsPerSecond = 4;
    int fixQuality = 4;
    double seconds = 600;       // duration of the run
    double startTime = 36000;   // time of day of the first sentence, seconds
};
Source Synthetic(const SyntheticRun& run);

// The checksum-carrying form "$" + body + "*" + two hexadecimal digits.
std::string WithChecksum(const std::string& body);

// How a port that stops taking bytes is handled: when it has taken no byte for
// `stallSeconds` while bytes wait for it, the program is no longer reading it;
// the port says so once on `notes` (when given), under `name`, and drops what it
// cannot take until it takes bytes again. The rest of the run keeps its pace.
struct PortOptions {
    std::string name;
    std::ostream* notes = nullptr;
    double stallSeconds = 5;
};

// A pseudo-terminal that stands for one serial port: the program opens `path()`;
// the replay writes into the other side. The terminal side stays open here too,
// so nothing is lost before the program opens it.
class PtyPort {
public:
    explicit PtyPort(PortOptions options = {});
    ~PtyPort();
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    const std::string& path() const { return m_path; }
    const std::string& name() const { return m_options.name; }
    // Writes the whole text, waiting while the terminal is full (a stalled port
    // drops it). False when it cannot be written.
    bool write(const std::string& text);
    // Puts the text behind the bytes still to go and writes what the terminal
    // takes now, without waiting. False when it cannot be written.
    bool send(const std::string& text);
    // Writes what the terminal takes now of the bytes still to go; drops them
    // when the port has stalled. False when they cannot be written.
    bool flush();
    // No byte waits to be written.
    bool idle() const { return m_sent == m_pending.size(); }
    int descriptor() const { return m_master; }
    // The bytes the port did not take.
    std::uint64_t droppedBytes() const { return m_dropped; }

private:
    PortOptions m_options;
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
    std::string m_pending;
    std::size_t m_sent = 0;
    std::chrono::steady_clock::time_point m_lastTaken;
    bool m_stalled = false;
    std::uint64_t m_dropped = 0;
};

// The environment line that maps the program's port names to the terminals:
// OVX_SERIAL_MAP=COMg=<path>;COMs=<path>
std::string SerialMapValue(const std::string& gnssName, const std::string& gnssPath, const std::string& sounderName,
                           const std::string& sounderPath);

// Plays a source into the two ports. `speed` 1 keeps the recorded rate, 2 plays
// twice as fast, 0 as fast as the ports take the sentences. A port that is not
// read holds up neither the other port nor the run's pace: it stalls (see
// PortOptions). `beforeWrite`, when given, runs before each sentence is written
// (a test waits there for the program to take the previous one). Returns the
// number of sentences written (a stalled port's among them).
struct PlayCounts {
    std::uint64_t gnss = 0;
    std::uint64_t sounder = 0;
};
PlayCounts Play(const Source& source, PtyPort& gnss, PtyPort& sounder, double speed,
                const std::function<void(const Sentence&)>& beforeWrite = {});

} // namespace replay
