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
std::vector<std::shared_ptr<plat::TextFile>> SensorLogFiles;
std::string CommandLineProject;
std::string ForwardUdpAddress = "127.0.0.1";
std::string ForwardComPort = "COM1";

int OverlayFontSize = 40;
TColor OverlayDepthColor = clNavy;
TColor OverlaySpeedColor = clBlack;
int EventLabelFontSize = 24;
TColor EventLabelColor = clRed;
std::string GgaOverlayText;
int GgaFixQuality = 0;
bool NoValidPosition = false;
double VesselLatitude = 0;
double VesselLongitude = 0;
double VesselEasting = 0;
double VesselNorthing = 0;

TTranslationManager* TranslationManager = nullptr;

namespace {

// A folder of the locations as an 8-bit text of the program.
std::string ansiFolder(const std::string& utf8)
{
    return plat::toAnsi(QString::fromUtf8(utf8));
}

std::string dataRoot() { return ansiFolder(plat::Locations::get().dataRoot); }

} // namespace

void InitSharedValues()
{
    EllipsoidPair.clear();
    TMParameters.clear();
    LastMessage.clear();
    ProjectFolder = dataRoot() + GetTodayString() + "/BVN/";
    LogFolder = dataRoot() + GetTodayString() + "/LOG/";
    XyzFolder = dataRoot() + GetTodayString() + "/XYZ/";
    DayFolder = dataRoot() + GetTodayString() + "/";
    SvpFolder = dataRoot() + GetTodayString() + "/SVP/";
    DateStamp = GetTodayString();
    CoordinatesFile = LogFolder + GetTodayString() + " Coordinates.csv";
    SurveyCsvHeader.clear();
    VesselSensors.clear();
    SensorLogFiles.clear();
    CommandLineProject.clear();
    ForwardUdpAddress = "127.0.0.1";
    ForwardComPort = "COM1";
}

std::string GetIniFileName()
{
    const std::string appData = ansiFolder(plat::Locations::get().appData);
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
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d", d.year(), d.month(), d.day());
    return buf;
}
