#pragma once
// The program-wide values and the small services every window uses.
//
// The values are defined once for the whole program (Shared.cpp). The day folders
// and file names are computed by InitSharedValues(), which the program's entry
// runs before WinMain, in the order they are declared here. Texts are 8-bit texts
// (std::string) except LastMessage. Folder values end with '/'; the data root that
// holds the day folders is plat::Locations::get().dataRoot.
//
// The day folders are fixed by the start date: a run that passes midnight keeps
// writing into the first day's folders, while every file name built with
// GetTodayString() takes the new date.
#include "platform/Color.h"
#include "platform/SerialHandle.h"
#include "platform/UdpSocket.h"

#include <QString>
#include <memory>
#include <string>
#include <vector>

class TTranslationManager;
namespace plat {
class LineLog;
}

// One offset point fixed to the hull; the vessel geometry window fills the list.
struct TVesselSensor {
    std::string Name;      // label on the map and part of the sensor's GGA log name
    double OffsetX = 0;    // metres to starboard of the antenna (negative to port)
    double OffsetY = 0;    // metres towards the bow from the antenna (negative astern)
    TColor Color = clBlue; // marker and label colour
    bool Visible = true;   // drawn on the map
    int MarkerSize = 6;    // marker size for the drawing
};

// --- Program-wide values, in their order of initialisation ---
extern std::string EllipsoidPair;   // written by the navigation cycle
extern std::string TMParameters;    // written by the navigation cycle
extern QString LastMessage;         // the last port or session message
extern std::string ProjectFolder;   // <data root><start date>/BVN/
extern std::string LogFolder;       // <data root><start date>/LOG/
extern std::string XyzFolder;       // <data root><start date>/XYZ/
extern std::string DayFolder;       // <data root><start date>/
extern std::string SvpFolder;       // <data root><start date>/SVP/
extern std::string DateStamp;       // the start date
extern std::string CoordinatesFile; // LogFolder + start date + " Coordinates.csv"
extern std::string SurveyCsvHeader; // the coordinates CSV header once written
extern std::vector<TVesselSensor> VesselSensors;
extern int ActiveTrackingSensor;    // index into VesselSensors; -1 (or outside) is the antenna
extern bool ShowSensorLabels;       // draw the sensors' names
// A vessel sensor's GGA log while a session runs: its file (empty when it could
// not be opened) and the sensor's forwarding position, its place in the list
// (from 1) when it joined the session, which it keeps for the session.
struct TSensorLog {
    std::shared_ptr<plat::LineLog> File;
    int Position = 0;
};
// One entry per vessel sensor while a session runs, in the order of VesselSensors,
// kept in step with the list when sensors are added or deleted during the session.
extern std::vector<TSensorLog> SensorLogFiles;
extern std::string CommandLineProject; // project named on the command line
extern std::string ForwardUdpAddress;  // GGA forwarding address
extern std::string ForwardComPort;     // GGA forwarding serial port
// The rest of the GGA forwarding, copied from the device settings window.
extern bool ForwardEnabled;         // false
extern bool ForwardUseUdp;          // true: UDP, false: the serial port
extern int ForwardUdpPort;          // 10110, the port shown for the selection
extern int ForwardUdpBasePort;      // 10110, the port of the antenna; sensor n goes to base + n
extern int ForwardSerialBaud;       // 4800
extern int ForwardSensorSelect;     // -1 all, 0 the antenna, n vessel sensor n (from 1)
extern plat::UdpSocket ForwardSocket;           // not open: nothing is sent over UDP
extern plat::SerialHandlePtr ForwardSerialHandle; // null: nothing is sent over the serial port

// Set by WinMain from the settings file before any window exists; the readout box
// of the map draws with them.
extern int OverlayFontSize;
extern TColor OverlayDepthColor;
extern TColor OverlaySpeedColor;
// Written by the device settings window; the event markers of the map draw with them.
extern int EventLabelFontSize;  // 24
extern TColor EventLabelColor;  // red
// Written by the device settings window; the soundings are drawn with them.
extern bool ShowDepthLabels;           // true
extern double DepthLabelSpacing;       // 10, minimum spacing of labels in metres
extern std::string DepthLabelFontName; // empty; "Arial" from the device settings window's creation
extern int DepthLabelFontSize;         // 12
extern TColor DepthLabelColor;         // black
// Written by the GNSS handlers and the navigation cycle; the position info box of the
// map shows the text in the colour of the fix quality, or its own warning while the
// last GGA held no position.
extern std::string GgaOverlayText;
extern int GgaFixQuality;
extern bool NoValidPosition;
// The translation dictionary; empty until the main window creates it.
extern TTranslationManager* TranslationManager;

// --- The main window's shared state (user-interface thread only) ---
extern std::string CurrentProjectFile; // the project the status bar points to
extern std::string GgaTime;            // UTC time of the last GGA, "00:00:00"
// The last GGA position (degrees, metres).
extern double GnssLatitude;
extern double GnssLongitude;
extern double GnssAltitude;
extern double VesselLatitude;
extern double VesselLongitude;
// The projected vessel position (grid metres) and grid heading (degrees); the map
// tiles are placed by them.
extern double VesselEasting;
extern double VesselNorthing;
extern double VesselHeading;
extern double GridConvergence;
// Corrected depths (metres), the alarm threshold and the sounder flags.
extern double HighDepth;
extern double LowDepth;
extern double AlarmDepth;
extern bool NewDepthAvailable;
extern bool SounderDataSeen;
extern bool SounderTimeoutReported; // the sounder silence has been reported
// The survey session.
extern bool SessionRunning;
extern int SessionStartTick;
extern int SounderStartTick;
extern int LastSounderTick;
// Copied from the offsets window or derived from GGA and HDT.
extern double SoundVelocity;
extern double ManualTide;
extern double TransducerDraft;
extern double AntennaHeight;
extern double RtkAntennaHeight;
extern double RtkTide;
extern double GyroHeading;
extern double SpeedKnots;       // speed over ground of the last RMC or VTG
extern int ShownFixQuality;     // the fix quality whose colour the realtime window shows
extern bool UdpSendLogged;      // the first forwarded sensor datagram of the run was logged
extern bool FollowVesselEnabled; // the view follows the vessel; true
// Polygon selection on the map: the next finished polygon selects tracks or shapes.
extern bool SelectTracksMode;
extern bool SelectShapesMode;
// The menu command "Delete tracks selected" does nothing while set (set by the
// delete button and by the start of a survey, cleared by Select Track).
extern bool DeleteSelectedBlocked;
// The measure line drawn from one right click to the next, and its start (world
// units; both 0 when there is none).
extern bool MeasureActive;
extern double MeasureStartX;
extern double MeasureStartY;
// Ids of the main map's named layers; -1 until the main window has made them.
extern int GridLayer;       // "Varnek Grid"
extern int FixTrackLayer;   // "track_fix"
extern int NoFixTrackLayer; // "track_nofix"
extern int FloatTrackLayer; // "track_float"
extern int TempShapeLayer;  // "varnek_tempshape"
extern int UserShapeLayer;  // "varnek_usershape"
extern int EventLayer;      // "event_number"
extern int VesselLayer;     // "~~Varnek Vessel"
// Duration of the last navigation cycle (ms) and its running mean.
extern int LatencyCurrent;
extern double LatencyAverage;

// Computes the program-wide values above in their order, each date taken at the
// moment of its own value, and gives the main window's shared state its initial
// values. Run once before WinMain (tests run it again).
void InitSharedValues();
// Gives the main window's shared state its initial values.
void ResetMainWindowState();

// The settings file "<per-user folder>Varnek/OVX/Ostrevan.ini". Creates "Varnek"
// and "OVX" (and the per-user folder) when missing; a failed creation is ignored
// (a later write then fails).
std::string GetIniFileName();

// Today's local date as "YYYY-MM-DD", computed anew at every call.
std::string GetTodayString();
