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
//   NavSession.cpp   the realtime session: start and stop, port events, geodesy log
//   NavGnss.cpp      the GNSS receiver's lines: time, fix, heights, speed, sensor GGA
//   NavDepth.cpp     the echo sounder's lines: depths, alarm, the survey CSV files
//
// Controls and commands whose work belongs to parts of the program not built yet
// are present and disabled.
#include "app/ReportOnce.h"
#include "navigation/DepthSentences.h"
#include "navigation/SensorPosition.h"
#include "navigation/SurveyInputs.h"
#include "widgets/FileDialogs.h"

#include <QDateTime>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class TVarnekCanvas;
class TVarnekSerialGPS;
class TfTranslationEditor;
enum TVGPSCommPort : int;
namespace plat {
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

// The folder status panel 3 shows for a project file: the parent of the file's
// folder, or the file's folder when that has no parent.
std::string ProjectDataFolder(const std::string& fileName);

class TFNav : public QMainWindow {
    Q_OBJECT
public:
    explicit TFNav(QWidget* owner = nullptr);
    ~TFNav() override;

    // ---- tool bars: realtime (top row), drawing (second row), shapes (left edge)
    QToolBar* tRealtime;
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

    // ---- what the session takes from the set-up windows, as plain values
    nav::OffsetTexts OffsetInputs;     // the offsets window's edits
    nav::DepthSettings DepthInputs;    // sounder, alarm depth, profile
    nav::ForwardSettings ForwardInputs; // the forwarding set-up as shown
    nav::ForwardSettings Forwarding;   // the running session's copy of it
    // The navigation cycle's Lambert projection, when it projects with Lambert.
    bool LambertInUse = false;
    nav::LambertParameters LambertInputs;
    // The session's forwarding channel, set while its socket or serial port is
    // open: sends one text (a datagram to the UDP port given, or down the serial
    // port) and returns the send's result.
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

    // ---- zoom
    void ZoominClick();
    void ZoomoutClick();
    void ZoomextentsClick();
    void ZoomwindowClick();
    void ZoomdynamicClick();

    // ---- languages, settings, satellite map, status bar
    void English1Click();
    void Turkish1Click();
    void TranslationEditor1Click();
    void ImportOldOVX1Click();
    void ShowSatelliteImage1Click();
    void ClearSatelliteImageCahses1Click();
    void StatusBarClick();
    void StatusBarDblClick();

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

    // The translation editor once opened; empty before.
    TfTranslationEditor* translationEditor() const { return m_translationEditor; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // NavForm.cpp
    void BuildForm();
    void BuildToolBars();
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
    // NavSession.cpp
    void WireSessionEvents();
    void StartSession();
    void StopSession();
    void OpenSounderPort();
    void OpenSensorLogs();
    void PortMessage(const QString& text, bool showWindow);
    void SetRealtimeBarColor(TColor color);
    // NavGnss.cpp
    void StartNavigationTimer();
    void CopyOffsets();
    double ReadOffset(const std::string& text, const char* field, double last);
    void HandleGga(const std::string& line);
    void WriteSensorSentences(int quality);
    void ForwardPosition(const std::string& text, int position);
    void ShowFixColor();
    // NavDepth.cpp
    void ShowFirstSounderData(const std::string& kind);
    void ShowCorruptLine(const std::string& line);
    void ShowSounderLine(const std::string& line);
    double SoundVelocityFor(double raw, bool& readable);
    void ApplyShallowWaterAlarm();
    void WriteSurveyRows(const nav::DepthReading& reading, double velocity, const std::string& kind);

    TfTranslationEditor* m_translationEditor = nullptr;
    app::ReportOnce m_reports;          // unreadable set-up values, once each
    bool m_sessionHasPosition = false;  // a GGA with a position came since the start
    double m_depthDraft = 0;            // the last readable draft of the depth handler
    bool m_shown = false;
    bool m_closed = false;
};
