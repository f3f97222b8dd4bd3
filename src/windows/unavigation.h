#pragma once
// The main navigation window: the map, the tool bars, the menus and the status
// bar. The first window start-up creates; closing it ends the program.
//
// One class, its code split by concern:
//   unavigation.cpp  creation, first showing, shut-down, named layers, current file
//   NavForm.cpp      tool bars, buttons, map panel, status bar, timers
//   NavMenus.cpp     the menu tree and its shortcuts, languages, translation editor
//   NavProject.cpp   New, Open, Save (the automatic save), Save As, Exit
//   NavSettings.cpp  satellite map, tile cache, settings import, status-bar clicks
//   NavMapInput.cpp  drawing tools, track and shape clearing, follow, polygon
//                    selection and deletion, drawing, clicked point, measure line
//   NavKeys.cpp      the key preview (Esc, F2 to F5, Del)
//   NavCommands.cpp  window commands, exit and restart, remote support, the
//                    on-screen keypad and keyboard
//   NavExport.cpp    Export: KML, KMZ and DXF files of the map
//   NavImport.cpp    Import: KML and KMZ placemarks, point lists and DXF drawings
//   NavCycle.cpp     the navigation cycle: projection, vessel, status bar, track
//   NavCycleDraw.cpp the navigation cycle's drawing on the map and its readouts
//   NavCycleSettings.cpp  what the cycle reads from the settings windows
//   NavEchogram.cpp  the sounder watchdog and the echogram
//   NavEvents.cpp    event marks
//   NavScreenshots.cpp  pictures of every monitor
//   NavSession.cpp   the realtime session: start and stop, port events, geodesy log
//   NavSessionInputs.cpp  what the session and its line handlers read from the
//                    set-up windows
//   NavForward.cpp   the session's GGA forwarding channel
//   NavGnss.cpp      the GNSS receiver's lines: time, fix, heights, speed, sensor GGA
//   NavDepth.cpp     the echo sounder's lines: depths, alarm, the survey CSV files
#include "app/ReportOnce.h"
#include "navigation/CycleSettings.h"
#include "navigation/DepthProfile.h"
#include "navigation/NavigationProjection.h"
#include "navigation/OffsetsCheck.h"
#include "navigation/DepthSentences.h"
#include "navigation/SurveyInputs.h"
#include "navigation/TrackRules.h"
#include "widgets/FileDialogs.h"
#include "widgets/ToolBar.h"

#include <QDateTime>
#include <QMainWindow>
#include <QStringList>
#include <QTime>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class TVarnekCanvas;
class TVarnekNumericKeypad;
class TVarnekSimpleKeyboard;
class TVarnekSerialGPS;
class TfTranslationEditor;
class TDictionaryTranslator;
enum TVGPSCommPort : int;
namespace plat {
class LineLog;
class Panel;
class StatusBar;
class Timer;
class ToolButton;
} // namespace plat

// The project named on a command line: the first argument after the program
// that names an existing file whose extension, in lower case, is ".bvnx" or
// ".bvn"; empty when there is none.
std::string ProjectFromCommandLine(const QStringList& arguments);

// The automatic project file name for a moment: project folder + date + " " +
// hours and minutes as four digits + ".bvnx".
std::string AutoSaveFileName(const QDateTime& moment);

// The converter of the KML import: WGS 84 latitude and longitude (degrees) to grid easting and
// northing with the device settings' datum and projection; (0, 0) when the point cannot be
// converted. The user data is the import's Wgs84GridConversion, made from the device
// settings once for the whole file. Safe to call from several threads at once.
void KmlGeographicToGrid(void* userData, double latitude, double longitude, double& easting, double& northing);

// The folder status panel 3 shows for a project file: the parent of the file's
// folder, or the file's folder when that has no parent.
std::string ProjectDataFolder(const std::string& fileName);

class TFNav : public QMainWindow {
    Q_OBJECT
public:
    explicit TFNav(QWidget* owner = nullptr);
    ~TFNav() override;

    // ---- tool bars: realtime (top row), drawing (second row), shapes (left edge)
    plat::ToolBar* tRealtime;
    plat::ToolButton* bRealtime;
    plat::ToolButton* tbRunline;
    plat::ToolButton* ConnectIcon;
    plat::ToolButton* tbFixed;
    plat::ToolButton* tbFloat;
    plat::ToolButton* tbAuto;
    plat::ToolButton* bSelectTracks;
    plat::ToolButton* bDelSelected;
    plat::ToolButton* bFollowVessel;
    plat::ToolButton* ToolButton13;

    QToolBar* tDraw;
    plat::ToolButton* bOpen;
    plat::ToolButton* bSave;
    plat::ToolButton* Zoomin;
    plat::ToolButton* Zoomout;
    plat::ToolButton* Zoomextents;
    plat::ToolButton* Zoomwindow;
    plat::ToolButton* Zoomdynamic;
    plat::ToolButton* Zoompan;
    plat::ToolButton* bMouseSelect;
    plat::ToolButton* ToolButton11;
    plat::ToolButton* btEventAdd;
    plat::ToolButton* btEventReset;
    plat::ToolButton* bExit;
    plat::ToolButton* bRestart;

    QToolBar* tShape;
    plat::ToolButton* ToolButton7;  // point
    plat::ToolButton* ToolButton12; // line
    plat::ToolButton* ToolButton21; // rectangle
    plat::ToolButton* ToolButton23; // polyline
    plat::ToolButton* ToolButton27; // ellipse
    plat::ToolButton* ToolButton28; // polygon
    plat::ToolButton* ToolButton29; // spline
    plat::ToolButton* ToolButton30; // three-point arc
    plat::ToolButton* ToolButton31; // circle

    // ---- the map panel, and the bottom panel holding the status bar
    plat::Panel* Panel4;
    plat::Panel* pRealtime;
    plat::StatusBar* sStatusBar;

    // ---- the main menu
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* New1;
    QAction* Open1;
    QAction* Save1;
    QAction* SaveAs1;
    QAction* Import1;
    QAction* Export1;
    QAction* Exit1;
    QMenu* Zoom1;
    QAction* In1;
    QAction* Out1;
    QAction* Extents1;
    QAction* Window1;
    QAction* Dynamic1;
    QMenu* Tools1;
    QAction* VesselShape1;
    QAction* OpenLogFolder1;
    QAction* LatencyWatchSet1;
    QAction* ImportOldOVX1;
    QAction* ShowSatelliteImage1;
    QAction* ClearSatelliteImageCahses1;
    QMenu* Edit1;
    QAction* Cleartracksunfixed1;
    QAction* Cleartracksfixed1;
    QAction* Clearshapesuseradded1;
    QAction* Deletetracksselected1;
    QAction* Followvessel1;
    QAction* Donotfollowvessel1;
    QAction* MarkEvent1;
    QMenu* Window2;
    QAction* NavigationSettings1;
    QAction* RealtimeWindow1;
    QAction* Echogram1;
    QAction* Offsets1;
    QAction* ThemeSelection1;
    QAction* SoundVelocityProfile1;
    QAction* VarnekNTRIPClient1;
    QAction* Generate1;
    QAction* DeviceSettings1;
    QMenu* Languages1;
    QAction* English1;
    QAction* Turkish1;
    QAction* TranslationEditor1;
    QMenu* Help1;
    QAction* RemoteSupport1;
    QAction* About1;

    // ---- the file dialogs (each command sets its own filter)
    plat::FileDialogOptions OpenDialog1;
    plat::FileDialogOptions SaveDialog1;

    // ---- timers: navigation cycle, sounder watchdog and echogram, screenshots
    plat::Timer* tMap;
    plat::Timer* tEchogram;
    plat::Timer* tScreenshot;

    // ---- components owned by the window
    TVarnekSerialGPS* ZGPS1 = nullptr;   // GNSS receiver
    TVarnekSerialGPS* ZSENSOR = nullptr; // echo sounder
    TVarnekCanvas* fcad = nullptr;       // the map
    std::string DatumParameters;
    bool PortMonitorEnabled = false;

    // ---- the running session's copy of the forwarding set-up, and its channel:
    // set while the session's socket or serial port is open, it sends one text (a
    // datagram to the UDP port given, or down the serial port) and returns the
    // send's result.
    std::function<int(const std::string& text, int udpPort)> ForwardSend;

    // ---- life cycle
    void FormCreate();
    void FormShow();
    void FormCloseQuery();
    // Finds or makes the eight named layers of the main map and keeps their ids.
    void EnsureNavLayers();
    void ApplyLanguage();
    void SetCurrentFile(const std::string& fileName);

    // ---- project commands
    void New1Click();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void Exit1Click();

    // ---- export and import
    void Export1Click();
    void Import1Click();
    // Grid easting and northing to WGS 84 latitude and longitude (degrees) with the device
    // settings' datum and projection; false when the settings or the point cannot be converted.
    bool ExportGridToGeographic(double easting, double northing, double& latitude, double& longitude) const;

    // ---- zoom
    void ZoominClick();
    void ZoomoutClick();
    void ZoomextentsClick();
    void ZoomwindowClick();
    void ZoomdynamicClick();

    // ---- drawing tools (each sets the map's tool)
    void ToolButton10Click(); // point
    void ToolButton9Click();  // line
    void ToolButton16Click(); // rectangle
    void ToolButton14Click(); // polyline
    void ToolButton19Click(); // ellipse
    void ToolButton15Click(); // polygon
    void ToolButton17Click(); // spline
    void ToolButton20Click(); // three-point arc
    void ToolButton18Click(); // circle

    // ---- tracks and shapes on the map
    void tbFixedClick();
    void tbFloatClick();
    void tbAutoClick();
    void ToolButton11Click();
    void bFollowVesselClick();
    void ToolButton13Click();
    void bSelectTracksClick();
    void bMouseSelectClick();
    void bDelSelectedClick();
    void Deletetracksselected1Click();

    // ---- the map's events
    void fcadWorldMouseMove(TVarnekCanvas* sender, int16_t shift, double x, double y, double magnitude,
                            double angle);
    void fcadWorldMouseDown(TVarnekCanvas* sender, int16_t button, int16_t shift, int16_t action, double x,
                            double y);
    void fcadDrawBegin(TVarnekCanvas* sender, int16_t shapeType, double x, double y);
    void fcadDrawEnd(TVarnekCanvas* sender, int16_t shapeType, double x, double y);
    void fcadDblClick(TVarnekCanvas* sender);

    // ---- keys: every key pressed in the window comes here first (Windows
    // virtual-key codes); a key set to 0 goes no further
    void FormKeyDown(int& key, int shift);

    // ---- window commands
    void VesselShape1Click();
    void OpenLogFolder1Click();
    void LatencyWatchSet1Click();
    void NavigationSettings1Click();
    void RealtimeWindow1Click();
    void Offsets1Click();
    void ThemeSelection1Click();
    void SoundVelocityProfile1Click();
    void VarnekNTRIPClient1Click();
    void Generate1Click();
    void tbRunlineClick();
    void DeviceSettings1Click();
    void RemoteSupport1Click();
    void About1Click();
    void bExitClick();
    void bRestartClick();

    // ---- on-screen input over the window for another window's edit
    void ShowNumericKeypad(QWidget* target);
    void ShowSimpleKeyboard(QWidget* target);
    // Empty until first shown.
    TVarnekNumericKeypad* numericKeypad() const { return NumericKeypad; }
    TVarnekSimpleKeyboard* simpleKeyboard() const { return SimpleKeyboard; }

    // ---- languages, settings, satellite map, status bar
    void English1Click();
    void Turkish1Click();
    void TranslationEditor1Click();
    void ImportOldOVX1Click();
    void ShowSatelliteImage1Click();
    void ClearSatelliteImageCahses1Click();
    void StatusBarClick();
    void StatusBarDblClick();

    // ---- navigation cycle (tMap)
    void tMapTimer();
    // One tick with the settings windows' values as given.
    void NavigationTick(const nav::CycleSettings& settings);
    // Builds the projection parameters from the device settings as they are now;
    // the session start calls it, and the first tick when no session start did.
    void BuildNavigationParameters();
    void BuildNavigationParameters(const nav::GeodesyEdits& edits);

    // ---- sounder watchdog and echogram (tEchogram), the waterfall window
    void tEchogramTimer();
    void DrawDepthProfile(double depth, double minDepth, double maxDepth, int count);
    void Echogram1Click();

    // ---- event marks
    void btEventAddClick();
    void btEventResetClick();

    // ---- pictures of every monitor (tScreenshot)
    void tScreenshotTimer();
    // ---- the realtime session and the serial components' events
    void bRealtimeClick();
    void ConnectIconClick();
    void ZGPS1Connect(TVarnekSerialGPS* Sender, TVGPSCommPort Port);
    void ZGPS1Disconnect(TVarnekSerialGPS* Sender, TVGPSCommPort Port);
    void ZGPS1Idle(TVarnekSerialGPS* Sender);
    void ZGPS1Timeout(TVarnekSerialGPS* Sender);
    void ZGPS1Send(TVarnekSerialGPS* Sender, const std::string& Buffer);
    void ZSENSORTimeout(TVarnekSerialGPS* Sender);
    void WriteGeodesyLog();
    void ZGPS1NewCommand(TVarnekSerialGPS* Sender, const std::string& Command);
    void ZGPS1Position3DChange(TVarnekSerialGPS* Sender, double Latitude, double Longitude, double Altitude);
    void ZGPS1SpeedChange(TVarnekSerialGPS* Sender, double Value);
    void ZSENSORNewCommand(TVarnekSerialGPS* Sender, const std::string& Command);
    // The offsets confirmed with the offsets window's Realtime: the survey corrects
    // with them from the next line on, and every later session starts with them.
    void TakeConfirmedOffsets(const nav::OffsetsValues& values);
    // The vessel geometry window added a sensor at the end of the list, or
    // deleted the one at the index: a running session's sensor logs follow.
    void VesselSensorAdded();
    void VesselSensorDeleted(int index);
    // The device settings were saved: a running session reads its depths with
    // the sounder message and format saved from the next line on.
    void TakeSounderMessage();

    // The translation editor once opened; empty before.
    TfTranslationEditor* translationEditor() const { return m_translationEditor; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // NavForm.cpp
    void BuildForm();
    void BuildToolBars();
    // Gives each button of the two caption bars the width its caption needs now,
    // at least its designed width.
    void FitToolButtons();
    void BuildStatusBar();
    void BuildTimers();
    // NavMenus.cpp
    void BuildMenus();
    // unavigation.cpp
    void ReadCanvasSettings();
    void WriteCanvasSettings();
    void ApplyScreenshotInterval();
    // NavProject.cpp
    void EmptyGridAndVesselLayers();
    void ReportAutoSaveFailure(const std::string& name);
    // NavSettings.cpp
    void ShowMapState();
    // Hands the map the device settings' projection for the satellite tiles; the
    // geodesy edits hand it again whenever they change.
    void ApplyMapProjection();
    void FollowGeodesyEdits();
    // NavMapInput.cpp
    QString Translated(const char* english) const;
    void SetDrawingTool(int tool);
    void ClearTrackLayer(const char* layer, const char* question, const char* logLine);
    void StartPolygonSelection(const char* prompt);
    void FinishPolygonSelection(bool tracks);
    void DeleteSelection();
    void RestoreNormalLayout();
    // NavKeys.cpp
    void CycleTrackingSensor();
    // NavCommands.cpp; hands the open GNSS port to the NTRIP window (when both exist)
    void HandOverGpsPort();

    TVarnekNumericKeypad* NumericKeypad = nullptr;
    TVarnekSimpleKeyboard* SimpleKeyboard = nullptr;
    // NavExport.cpp
    void ExportDxf(const QString& name);
    void ExportKml(const QString& name, bool kmz);
    // NavImport.cpp
    void ImportKml(const QString& path, int layer, const QString& layerName);
    void ImportPointList(const QString& path, int layer, const QString& layerName);
    void ImportDxf(const QString& path);
    // NavCycleSettings.cpp
    nav::CycleSettings ReadCycleSettings() const;
    nav::GeodesyEdits ReadGeodesyEdits() const;
    // NavCycle.cpp
    QString ShowRealtimeValues();
    void ShowRealtimeValuesAndInfoBox();
    void UpdateInfoBoxText(const nav::CycleSettings& settings, const QString& tide);
    void ReadSizes(const nav::CycleSettings& settings);
    bool ProjectVessel();
    nav::GridPoint TrackedPoint() const;
    void ShowPosition();
    void EndLatency(const QTime& start);
    void ReportCycleFault(const std::string& cause, bool faulty, const QString& text);
    // NavCycleDraw.cpp
    void DrawVessel(const nav::CycleSettings& settings, const nav::GridPoint& tracked);
    void DrawMarker(const nav::GridPoint& at, double size, const std::string& label, TColor color);
    void AddTrackPoint(const nav::CycleSettings& settings, const nav::GridPoint& tracked);
    void ShowSoundingAndReadouts(const nav::CycleSettings& settings);

    // The navigation cycle's state between ticks.
    enum class Geodesy { NotBuilt, Built, Failed };
    Geodesy m_geodesy = Geodesy::NotBuilt;
    nav::NavigationParameters m_navParameters;
    double m_lastProjectedLatitude = 0, m_lastProjectedLongitude = 0, m_lastProjectedAltitude = 0;
    double m_savedEasting = 0, m_savedNorthing = 0, m_savedConvergence = 0;
    bool m_positionProjected = false; // a position was projected in this run
    nav::VesselSizes m_vesselSizes;
    int m_vesselWidth = 2;
    int m_trackWidth = 2;
    double m_trackDistance = 20;
    nav::TrackState m_track;
    int m_latencyCount = 0;
    app::ReportOnce m_cycleReports;
    // The echogram's samples.
    nav::DepthHistory m_depthHistory;
    // NavSession.cpp
    void WireSessionEvents();
    void StartSession();
    void StopSession();
    void OpenSounderPort();
    void OpenSensorLogs();
    void PortMessage(const QString& text, bool showWindow);
    // NavSessionInputs.cpp
    nav::DepthSettings ReadDepthSettings() const;
    nav::SounderMessage SounderMessageShown() const;
    void ApplyOffsets(const nav::OffsetsValues& values);
    // NavForward.cpp
    void StartForwarding();
    void StopForwarding();
    void ForwardPosition(const std::string& text, int position, int portPosition);
    // NavGnss.cpp
    void StartNavigationTimer();
    void HandleGga(const std::string& line);
    void WriteSensorSentences(const std::string& line, int quality);
    void ReportLog(const plat::LineLog& log);
    void ShowFixColor();
    // NavDepth.cpp
    void ShowFirstSounderData(const std::string& kind);
    void NoDepthFromLine(const nav::DepthSettings& settings, const nav::DepthReading& reading,
                         const std::string& line);
    void ForgetDepth();
    void ShowCorruptLine(const std::string& line);
    void ShowSounderLine(const std::string& line);
    double SoundVelocityFor(bool useProfile, double raw);
    void ApplyShallowWaterAlarm(TColor background);
    void WriteSurveyRows(const nav::DepthReading& reading, double velocity, const std::string& kind);
    void WriteCoordinatesRow(const nav::DepthReading& reading, double velocity, const std::string& kind,
                             const std::optional<nav::ProjectedPosition>& grid);
    std::optional<nav::ProjectedPosition> RowGridPosition();
    bool RecreateSurveyFolders();
    bool SurveyFileWritten(bool written, const std::string& fileName);

    TfTranslationEditor* m_translationEditor = nullptr;
    TDictionaryTranslator* m_dictionaryTranslator = nullptr; // a child of the window
    app::ReportOnce m_reports;          // unreadable set-up values, once each
    bool m_sessionHasPosition = false;  // a GGA with a position came since the start
    // Milliseconds of sounder silence after which the sounder is reported.
    static constexpr std::uint32_t kSounderSilenceMs = 5000;
    // The causes of the reports of depth lines that give no depth: the session's
    // sounder message drops them, or its scan format does not read them.
    static constexpr const char* kDroppedDepthLines = "depth lines dropped";
    static constexpr const char* kUnreadDepthLines = "depth lines not read";
    // The offsets last confirmed in this run; before any, sessions start with the stored ones.
    std::optional<nav::OffsetsValues> m_confirmedOffsets;
    // The sounder message and format a running session reads depths with: those
    // shown at its start, or saved during it. Empty while no session runs.
    std::optional<nav::SounderMessage> m_sessionSounder;
    int m_lastDepthReadTick = 0; // a line the session's message took and its format read, or its start
    quint64 m_reportedColumnRevision = 0; // the sound-velocity column the depth handler last saw
    bool m_shown = false;
    bool m_closed = false;
    // Point lists imported in this run: full path -> the file's date at that import.
    std::map<std::string, QDateTime> m_pointListDates;
};
