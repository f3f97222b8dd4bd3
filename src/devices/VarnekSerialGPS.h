#pragma once
// TVarnekSerialGPS: one serial port of a GNSS receiver or another NMEA sensor.
//
// The component polls its port from a timer on the user-interface thread,
// cuts the received characters into lines, appends every line to a raw NMEA
// log when asked, raises OnNewCommand for every line and decodes the GGA, RMC
// and VTG sentences into position, fix quality, satellites, speed and course.
// A watchdog timer raises OnIdle once per silence of the port.
//
// Order of events for one received line: the line is logged, OnNewCommand
// runs, and only then is the sentence decoded, so the line handler still sees
// the values of the previous sentence; OnPosition3DChange or OnSpeedChange of
// the same sentence follow it.
//
// The open port is Handle, a shared port handle: another thread (the NTRIP
// client's worker) may keep a copy and write through it; after Close the copy
// writes nothing.
//
// Failures are not reported: a port that cannot be opened leaves Connected
// false, a failed read makes that tick read nothing, a log file that cannot be
// opened switches logging off for that opening.
#include "platform/SerialHandle.h"
#include "platform/LineLog.h"
#include "platform/Timer.h"

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A serial port number. Ports 1 to 256 exist ("COM1" to "COM256"); the
// enumeration names the first twenty, and every number up to cpCOMLast is a
// valid value of the type (its underlying type is int).
enum TVGPSCommPort : int {
    cpNone = 0,
    cpCOM1, cpCOM2, cpCOM3, cpCOM4, cpCOM5, cpCOM6, cpCOM7, cpCOM8, cpCOM9, cpCOM10,
    cpCOM11, cpCOM12, cpCOM13, cpCOM14, cpCOM15, cpCOM16, cpCOM17, cpCOM18, cpCOM19, cpCOM20,
    cpCOMLast = 256
};

class TVarnekSerialGPS;

using TGPSPortEvent = std::function<void(TVarnekSerialGPS* Sender, TVGPSCommPort Port)>;
using TGPSCommandEvent = std::function<void(TVarnekSerialGPS* Sender, const std::string& Command)>;
using TGPSPositionEvent =
    std::function<void(TVarnekSerialGPS* Sender, double Latitude, double Longitude, double Altitude)>;
using TGPSValueEvent = std::function<void(TVarnekSerialGPS* Sender, double Value)>;

class TVarnekSerialGPS : public QObject {
public:
    using TNotifyEvent = std::function<void(TVarnekSerialGPS* Sender)>;

    // Create(Owner): the defaults below and both timers, disabled.
    explicit TVarnekSerialGPS(QObject* Owner = nullptr);
    // Stops the timers, drops every event handler, then closes the port (so no
    // OnDisconnect is raised).
    ~TVarnekSerialGPS() override;

    // Opens and configures the port of CommPort with the settings below, starts
    // both timers and raises OnConnect. Nothing happens when already open.
    void Open();
    // Stops the timers; when open, closes the port and the log, clears the
    // decoded values and raises OnDisconnect.
    void Close();
    // Writes Text to the open port and raises OnSend.
    void Send(const std::string& Text);

    // "COM" and the number.
    static std::string PortName(int n);
    // The port number of a name such as "COM7" or "com7" (1 to 256; 1 when the
    // name holds no number).
    static TVGPSCommPort PortFromName(const std::string& Text);
    // Whether the name is "COM" (any case) and a number from 1 to 256.
    static bool IsComName(const std::string& Text);
    // Rate when the port settings offer it, else 9600.
    static int ValidBaudRate(int Rate);

    int GetFixQuality() const { return FixQuality; }
    int GetSatellites() const { return Satellites; }
    double GetCourse() const { return Course; }
    double GetSpeedKmh() const { return SpeedKmh; }
    double GetLatitude() const { return Latitude; }
    double GetLongitude() const { return Longitude; }
    double GetAltitude() const { return Altitude; }
    // Forgets the last decoded position (latitude, longitude and altitude 0), so
    // that the next GGA with a position raises OnPosition3DChange again.
    void ResetPosition();
    // Forgets the last fix quality, satellite count and speed (all 0), so that
    // nothing of a receiver that went silent is shown as current; the next
    // sentence with a speed raises OnSpeedChange again.
    void ResetFix();
    // The raw log of the lines (LogNMEA), open from Open to Close.
    const plat::LineLog& Log() const { return LogFile; }

    // One poll of the port (what ReadTimer runs): takes at most 1023 waiting
    // bytes and hands them to DataReceived.
    void ReadTimerTick();
    // One watchdog period (what WatchdogTimer runs): raises OnIdle when no data
    // came since the tick before, once per silence.
    void WatchdogTimerTick();
    // Bytes read from the port: appended to the receive buffer without their
    // zero bytes, the silence ends, and the complete lines are processed.
    void DataReceived(std::string_view Bytes);

    // Settings and state the owner reads and writes directly. The settings
    // take effect at the next Open, except LogNMEA and LogTimestamps, which
    // count for every line.
    plat::SerialHandlePtr Handle; // the open port; null while closed
    bool Connected = false;
    TVGPSCommPort CommPort = cpCOM1;
    // A port of the system's list that has no COM number in range ("ttyUSB0", a
    // device path): when not empty, Open opens this port instead of CommPort's.
    std::string CommPortName;
    int Baud = 9600;
    int DataBitsCode = 4;  // data bits = code + 4
    int StopBitsCode = 1;  // 3 two, 2 one and a half (two here), else one
    int ParityCode = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    unsigned char PriorityCode = 3; // kept for the settings window only
    int ReadInterval = 50; // ms; below 1 means 50
    bool LogNMEA = false;
    bool LogTimestamps = false;
    bool DTREnabled = false;
    bool RTSEnabled = false;
    std::string LogFileName; // 8-bit text, the raw NMEA log's full path
    plat::Timer* ReadTimer;       // owned; runs ReadTimerTick
    plat::Timer* WatchdogTimer;   // owned; runs WatchdogTimerTick
    int WatchdogInterval = 10000; // ms; below 1 means 10000

    TGPSPortEvent OnConnect;
    TGPSPortEvent OnDisconnect;
    TNotifyEvent OnIdle;
    TNotifyEvent OnTimeout; // for the owner; the component never raises it
    TGPSCommandEvent OnNewCommand;
    TGPSCommandEvent OnSend;
    TGPSPositionEvent OnPosition3DChange;
    TGPSValueEvent OnSpeedChange;

    std::string TimeFormat = "hhnnsszzz";  // held for the owner
    std::string DateFormat = "YYYY-MM-DD"; // held for the owner

private:
    using Fields = std::vector<std::string_view>;

    void ProcessBuffer();
    void LogLine(const std::string& line);
    void ParseNMEA(std::string_view line);
    void ParseGGA(const Fields& f);
    void ParseRMC(const Fields& f);
    void ParseVTG(const Fields& f);

    struct SentenceDecoder {
        std::string_view type;
        void (TVarnekSerialGPS::*decode)(const Fields&);
    };
    static const SentenceDecoder Decoders[];

    double Latitude = 0;  // degrees, south negative
    double Longitude = 0; // degrees, west negative
    double Altitude = 0;  // metres
    double SpeedKmh = 0;
    double Course = 0;    // degrees
    int FixQuality = 0;
    int Satellites = 0;
    std::string ReceiveBuffer; // received, not yet cut into lines
    bool DataSeen = false;     // bytes came since the last watchdog tick
    bool IdleReported = false; // OnIdle raised for the current silence
    plat::LineLog LogFile;
};
