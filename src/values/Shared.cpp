/*
 * Defines the program's shared global values with their starting values, plus two resets.
 * InitSharedValues clears the text and sensor values, rebuilds the day's folder paths under the
 * data root, closes the forwarding outputs and then calls ResetMainWindowState.
 * ResetMainWindowState returns the main window's position, sounder, session, mode and layer values
 * to their start. Folder paths and the ini file name are 8-bit texts converted from the UTF-8
 * paths of plat::Locations. GetTodayString supplies the date stamp that names the day folders and
 * the coordinates file.
 */
#include "values/Shared.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "platform/Locations.h"

#include <QDate>
#include <cstdio>

std::string EllipsoidPair;
std::string TMParameters;
QString LastMessage;
std::string ProjectFolder;
std::string LogFolder;
std::string XyzFolder;
std::string DayFolder;
std::string SvpFolder;
std::string DateStamp;
std::string CoordinatesFile;
std::string SurveyCsvHeader;
std::vector<TVesselSensor> VesselSensors;
int ActiveTrackingSensor = -1;
bool ShowSensorLabels = true;
std::vector<TSensorLog> SensorLogFiles;
std::string CommandLineProject;
std::string ForwardUdpAddress = "127.0.0.1";
std::string ForwardComPort = "COM1";
bool ForwardEnabled = false;
bool ForwardUseUdp = true;
int ForwardUdpPort = 10110;
int ForwardUdpBasePort = 10110;
int ForwardSerialBaud = 4800;
int ForwardSensorSelect = -1;
plat::UdpSocket ForwardSocket;
plat::SerialHandlePtr ForwardSerialHandle;

// Neither reset touches the overlay and label values below, so they keep their values across
// InitSharedValues.
int OverlayFontSize = 40;
TColor OverlayDepthColor = clNavy;
TColor OverlaySpeedColor = clBlack;
int EventLabelFontSize = 24;
TColor EventLabelColor = clRed;
bool ShowDepthLabels = true;
double DepthLabelSpacing = 10;
std::string DepthLabelFontName;
int DepthLabelFontSize = 12;
TColor DepthLabelColor = clBlack;
std::string GgaOverlayText;
int GgaFixQuality = 0;
bool NoValidPosition = false;

// Neither reset sets or clears this pointer.
TTranslationManager* TranslationManager = nullptr;

std::string CurrentProjectFile;
std::string GgaTime = "00:00:00";
double GnssLatitude = 0;
double GnssLongitude = 0;
double GnssAltitude = 0;
double VesselLatitude = 0;
double VesselLongitude = 0;
double VesselEasting = 0;
double VesselNorthing = 0;
double VesselHeading = 0;
double GridConvergence = 0;
double HighDepth = 0;
double LowDepth = 0;
double AlarmDepth = 0;
bool NewDepthAvailable = false;
bool SounderDataSeen = false;
bool SounderTimeoutReported = false;
bool SessionRunning = false;
int SessionStartTick = 0;
int SounderStartTick = 0;
int LastSounderTick = 0;
double SoundVelocity = 0;
double ManualTide = 0;
double TransducerDraft = 0;
double AntennaHeight = 0;
double RtkAntennaHeight = 0;
double RtkTide = 0;
double GyroHeading = 0;
double SpeedKnots = 0;
int ShownFixQuality = 0;
bool UdpSendLogged = false;
bool FollowVesselEnabled = true;
bool SelectTracksMode = false;
bool SelectShapesMode = false;
bool DeleteSelectedBlocked = false;
bool MeasureActive = false;
double MeasureStartX = 0;
double MeasureStartY = 0;
int GridLayer = -1;
int FixTrackLayer = -1;
int NoFixTrackLayer = -1;
int FloatTrackLayer = -1;
int TempShapeLayer = -1;
int UserShapeLayer = -1;
int EventLayer = -1;
int VesselLayer = -1;
int LatencyCurrent = 0;
double LatencyAverage = 0;

namespace {

// A folder of the locations as an 8-bit text of the program.
std::string ansiFolder(const std::string& utf8)
{
    // The UTF-8 path is decoded to a QString first, then converted to the program's 8-bit code
    // page.
    return plat::toAnsi(QString::fromUtf8(utf8));
}

std::string dataRoot() { return ansiFolder(plat::Locations::get().dataRoot); }

} // namespace

void InitSharedValues()
{
    EllipsoidPair.clear();
    TMParameters.clear();
    LastMessage.clear();
    // Each path is the data root, the date stamp and a subfolder joined with no separator added,
    // so the root text is used exactly as it is given.
    ProjectFolder = dataRoot() + GetTodayString() + "/BVN/";
    LogFolder = dataRoot() + GetTodayString() + "/LOG/";
    XyzFolder = dataRoot() + GetTodayString() + "/XYZ/";
    DayFolder = dataRoot() + GetTodayString() + "/";
    SvpFolder = dataRoot() + GetTodayString() + "/SVP/";
    DateStamp = GetTodayString();
    // The coordinates file lies in the LOG folder and is named by the date followed by "
    // Coordinates.csv".
    CoordinatesFile = LogFolder + GetTodayString() + " Coordinates.csv";
    SurveyCsvHeader.clear();
    VesselSensors.clear();
    SensorLogFiles.clear();
    CommandLineProject.clear();
    ForwardUdpAddress = "127.0.0.1";
    ForwardComPort = "COM1";
    ForwardEnabled = false;
    ForwardUseUdp = true;
    // Both the port in use and the base port return to 10110.
    ForwardUdpPort = ForwardUdpBasePort = 10110;
    ForwardSerialBaud = 4800;
    ForwardSensorSelect = -1;
    ForwardSocket.close();
    // The serial handle is closed only when one exists, then released; the socket is closed
    // unconditionally.
    if (ForwardSerialHandle)
        ForwardSerialHandle->close();
    ForwardSerialHandle.reset();
    // Called last, so a full initialisation also returns every main-window value to its start.
    ResetMainWindowState();
}

// Sets each value back to the same start value as in its definition above.
void ResetMainWindowState()
{
    CurrentProjectFile.clear();
    GgaTime = "00:00:00";
    GnssLatitude = GnssLongitude = GnssAltitude = 0;
    VesselLatitude = VesselLongitude = 0;
    VesselEasting = VesselNorthing = VesselHeading = GridConvergence = 0;
    HighDepth = LowDepth = AlarmDepth = 0;
    NewDepthAvailable = SounderDataSeen = SounderTimeoutReported = false;
    SessionRunning = false;
    SessionStartTick = SounderStartTick = LastSounderTick = 0;
    SoundVelocity = ManualTide = TransducerDraft = AntennaHeight = 0;
    RtkAntennaHeight = RtkTide = GyroHeading = SpeedKnots = 0;
    ShownFixQuality = 0;
    UdpSendLogged = false;
    FollowVesselEnabled = true;
    SelectTracksMode = SelectShapesMode = DeleteSelectedBlocked = MeasureActive = false;
    MeasureStartX = MeasureStartY = 0;
    GridLayer = FixTrackLayer = NoFixTrackLayer = FloatTrackLayer = -1;
    TempShapeLayer = UserShapeLayer = EventLayer = VesselLayer = -1;
    LatencyCurrent = 0;
    LatencyAverage = 0;
}

std::string GetIniFileName()
{
    const std::string appData = ansiFolder(plat::Locations::get().appData);
    // The ini file lives in a fixed subfolder of the per-user application-data folder.
    const std::string folder = appData + "Varnek/OVX/";
    // The per-user folder itself may be missing on a fresh system (its fallback
    // ~/.config is not always there): it is created with the two folders.
    if (!plat::directoryExists(plat::fromAnsi(folder)))
        plat::forceDirectories(plat::fromAnsi(folder));
    return folder + "Ostrevan.ini";
}

std::string GetTodayString()
{
    const QDate d = plat::Clock::get().now().date();
    // 32 bytes hold the formatted stamp for any int year.
    char buf[32];
    // Month and day are zero-padded to two digits, so stamps with four-digit years sort in date
    // order as plain text.
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d", d.year(), d.month(), d.day());
    return buf;
}
