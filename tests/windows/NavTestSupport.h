#pragma once
// The main window under test: created as start-up creates it, with the tool
// windows it reaches, in this process's temporary folders; and a child process
// of this test program for what ends the process or reads the command line.
#include "app/EventLog.h"
#include "app/TranslationManager.h"
#include "canvas/VarnekCanvas.h"
#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "platform/TextFile.h"
#include "support/TestDirs.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "widgets/StatusBar.h"
#include "widgets/ToolkitLanguage.h"
#include "windows/Bathymetry.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"
#include "windows/UGPS.h"
#include "windows/UMsg.h"
#include "windows/URunlines.h"
#include "windows/USoundVelocity.h"
#include "windows/uCanvas.h"
#include "windows/uJoystick.h"
#include "windows/unavigation.h"
#include "windows/unavset.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace navtest {

// Counts the events of one type that an object receives while the counter lives.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type) : m_watched(watched), m_type(type)
    {
        watched->installEventFilter(this);
    }
    ~EventCounter() override { m_watched->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == m_type)
            ++count;
        return false;
    }

private:
    QObject* m_watched;
    QEvent::Type m_type;
};

inline void writeSettings(const std::string& text)
{
    plat::TextFile f(QString::fromStdString(GetIniFileName()), plat::TextFile::Mode::Write);
    ASSERT_TRUE(f.isOpen());
    f.write(text);
}

inline QString settingsPath() { return plat::fromAnsi(GetIniFileName()); }

inline QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString eventsLog() { return QString::fromUtf8(bytesOf(plat::fromAnsi(DayEventsLogFile()))); }

// The depth of the map's readout box as it is drawn ("--.-m" for no depth).
inline std::string mapDepthReadout(const TVarnekCanvas& map)
{
    const DepthSpeedTexts t = DepthSpeedTextsFor(map.Depth, map.Depth2, map.DepthValid, 0, false);
    return (t.BigDepth + t.SmallDepth).toStdString();
}

// The shipped Turkish file, beside the program as the build puts it.
inline void installTurkish()
{
    const QString folder = QString::fromStdString(testsupport::TestDirs::programDir()) + "/Languages/";
    QDir().mkpath(folder);
    QFile::remove(folder + "tr.json");
    ASSERT_TRUE(QFile::copy(OVX_SOURCE_DIR "/resources/Languages/tr.json", folder + "tr.json"));
}

// The project files in today's project folder.
inline QStringList projectFiles()
{
    return QDir(plat::fromAnsi(ProjectFolder)).entryList({"*.bvnx"}, QDir::Files, QDir::Name);
}

// A project file written by another map control: shapes on the named layers.
struct ProjectSpec {
    int userLines = 0;
    int vesselShapes = 0;
    int gridShapes = 0;
    int trackPoints = 0;
};
inline void writeProject(const QString& path, const ProjectSpec& spec)
{
    TVarnekCanvas c;
    const int user = c.AddLayer("varnek_usershape");
    for (int i = 0; i < spec.userLines; ++i)
        c.AddLine(i * 10, 0, i * 10, 100, user);
    if (spec.vesselShapes) {
        const int vessel = c.AddLayer("~~Varnek Vessel");
        for (int i = 0; i < spec.vesselShapes; ++i)
            c.AddPoint(i, i, vessel);
    }
    if (spec.gridShapes) {
        const int grid = c.AddLayer("Varnek Grid");
        for (int i = 0; i < spec.gridShapes; ++i)
            c.AddLine(0, i, 100, i, grid);
    }
    if (spec.trackPoints) {
        const int track = c.AddLayer("track_fix");
        for (int i = 0; i < spec.trackPoints; ++i)
            c.AddPoint(500 + i, 500 + i, track);
    }
    ASSERT_TRUE(c.SaveProject(path));
}

inline int shapesOn(TVarnekCanvas* c, const char* layer)
{
    const int id = c->LayerByName(layer);
    return id < 0 ? 0 : int(c->GetLayerShapeNumbers(id).size());
}

// Empties every window reference.
inline void clearReferences()
{
    FNav = nullptr;
    Navset = nullptr;
    FShape = nullptr;
    FGPS = nullptr;
    fRealtime = nullptr;
    FMsg = nullptr;
    Offsets = nullptr;
    formAbout = nullptr;
    fSVP = nullptr;
    fRunline1 = nullptr;
    fLatency = nullptr;
    fWaterfal = nullptr;
    fTheme = nullptr;
    fJoystick = nullptr;
    fSVPGraph = nullptr;
    frmNTRIPSettings = nullptr;
    fRTCMParsing = nullptr;
}

// The main window of one test, with a fresh dictionary and fresh program-wide values.
struct NavWindow : testing::Test {
    std::unique_ptr<TFNav> nav;

    void SetUp() override
    {
        // Every test starts without settings, day folders or language files.
        for (const std::string& dir : {testsupport::TestDirs::appData(), testsupport::TestDirs::dataRoot(),
                                       testsupport::TestDirs::programDir()}) {
            QDir(QString::fromStdString(dir)).removeRecursively();
            QDir().mkpath(QString::fromStdString(dir));
        }
        plat::Locations::reload();
        InitSharedValues();
        delete TranslationManager;
        TranslationManager = nullptr;
    }
    void TearDown() override
    {
        nav.reset(); // frees the tool windows it owns
        clearReferences();
        delete TranslationManager;
        TranslationManager = nullptr;
        plat::setToolkitLanguage("en"); // Qt's own texts in English for the next test
    }

    // The main window; with tools, the windows it saves the placement of and the
    // message window, created after it as start-up does.
    TFNav* create(bool withTools = true)
    {
        nav.reset(new TFNav(nullptr));
        if (withTools) {
            new TNavset(nav.get());
            new TFGPS(nav.get());
            new TfRealtime(nav.get());
            new TFMsg(nav.get());
            new TOffsets(nav.get());
            new TfSVP(nav.get());
            new TfRunline1(nav.get());
            new TfWaterfal(nav.get());
            new TfJoystick(nav.get());
        }
        return nav.get();
    }
    // Creation and first showing.
    TFNav* start(bool withTools = true)
    {
        create(withTools);
        nav->show();
        return nav.get();
    }
    int panel(int i) const { return nav->sStatusBar->panelWidth(i); }
    QString panelText(int i) const { return nav->sStatusBar->panelText(i); }
};

// ---- a child process of this test program

inline const char* const kChildMark = "OVX_NAV_CHILD";

inline bool inChild() { return qEnvironmentVariableIsSet(kChildMark); }

// In the child: works in the parent's temporary folders instead of its own.
inline void useParentFolders()
{
    const QByteArray appData = qgetenv("OVX_PARENT_APPDATA");
    const QByteArray dataRoot = qgetenv("OVX_PARENT_DATA_ROOT");
    const QByteArray programDir = qgetenv("OVX_PARENT_PROGRAM_DIR");
    testsupport::TestDirs::tearDown(); // the child's own folders; it may end without its main
    setenv("APPDATA", appData.constData(), 1);
    setenv("OVX_DATA_ROOT", dataRoot.constData(), 1);
    setenv("OVX_PROGRAM_DIR", programDir.constData(), 1);
    plat::Locations::reload();
    InitSharedValues();
}

struct ChildRun {
    bool ended = false;
    int exitCode = -1;
    QByteArray output;
};

// Runs the one test of this program in a child process that works in this
// process's folders; extra arguments follow the test filter.
inline ChildRun runChild(const QString& test, const QStringList& extraArguments = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildMark, "1");
    env.insert("OVX_PARENT_APPDATA", QString::fromStdString(testsupport::TestDirs::appData()));
    env.insert("OVX_PARENT_DATA_ROOT", QString::fromStdString(testsupport::TestDirs::dataRoot()));
    env.insert("OVX_PARENT_PROGRAM_DIR", QString::fromStdString(testsupport::TestDirs::programDir()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), QStringList{"--gtest_filter=" + test} + extraArguments);
    ChildRun run;
    run.ended = child.waitForFinished(120000);
    run.output = child.readAll();
    if (run.ended && child.exitStatus() == QProcess::NormalExit)
        run.exitCode = child.exitCode();
    else
        child.kill();
    return run;
}

} // namespace navtest
