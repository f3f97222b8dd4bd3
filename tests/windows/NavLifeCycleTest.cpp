/*
 * Exercises the main navigation window from start to shut-down: defaults and stored settings at
 * start, the project chosen from the command line or the last-saved entry, the save of project,
 * window placements and view at close, language switching, menus, tool buttons, status-bar clicks,
 * the tile cache and the import of an old settings file. Each test calls the fixture's start(),
 * then checks the window, the settings file read through plat::IniFile and what the test doubles
 * for dialogs, file dialogs and the shell recorded. Two paths, opening a command-line project and
 * a settings import that ends the process, run in a child process started by runChild. The parent
 * then judges the child by its exit code and output.
 */
#include "NavTestSupport.h"

#include "canvas/MapTileLayer.h"
#include "canvas/VarnekCanvas.h"
#include "platform/HttpGet.h"
#include "platform/Timer.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDialogs.h"
#include "widgets/Shell.h"
#include "windows/TranslationEditor.h"
#include "windows/uTheme.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>
#include <cstdio>

using namespace navtest;

namespace {

// Listed in the same order as the layer id constants in FreshSettingsGiveTheDefaults, which pairs
// the two by index.
const char* const kNavLayerNames[] = {"Varnek Grid",      "track_fix",        "track_nofix",  "track_float",
                                      "varnek_tempshape", "varnek_usershape", "event_number", "~~Varnek Vessel"};

// Sends synthetic mouse events straight to the bar at height 4. With twice set, it adds a
// double-click and a second release after the first press and release, the order in which Qt
// delivers a double click.
void clickStatusBar(plat::StatusBar* bar, int x, bool twice = false)
{
    const QPointF p(x, 4);
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        // Local and global positions describe the same point, so a handler that reads either one
        // sees the click at x.
        QMouseEvent e(type, p, bar->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (twice) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

} // namespace

TEST_F(NavWindow, FreshSettingsGiveTheDefaults)
{
    start();
    ASSERT_NE(TranslationManager, nullptr) << "creation makes the dictionary";
    EXPECT_EQ(TranslationManager->CurrentLanguage, "en");
    EXPECT_EQ(nav->fcad->ViewBackgroundColor, clWhite);
    // The view 0..1000 both ways, fitted to the map panel about its centre.
    EXPECT_NEAR(nav->fcad->WorldLeft + nav->fcad->WorldRight, 1000, 1e-6);
    EXPECT_NEAR(nav->fcad->WorldBottom + nav->fcad->WorldTop, 1000, 1e-6);
    EXPECT_TRUE(nav->fcad->WorldLeft == 0 || nav->fcad->WorldBottom == 0);
    EXPECT_TRUE(nav->fcad->GridAutoScale);
    EXPECT_EQ(nav->fcad->DepthSpeedDisplayMode, 0);
    EXPECT_EQ(nav->fcad->GGAOverlayPosition, 0);
    EXPECT_TRUE(nav->tScreenshot->enabled());
    EXPECT_EQ(nav->tScreenshot->interval(), 60000);
    EXPECT_FALSE(nav->fcad->GetMapEnabled());
    EXPECT_EQ(panelText(6), "MAP: OFF");
    // A status panel is as wide as its text plus 16.
    EXPECT_EQ(panel(6), nav->sStatusBar->textWidth("MAP: OFF") + 16);
    EXPECT_EQ(panelText(4), "EN");
    EXPECT_EQ(panel(4), nav->sStatusBar->textWidth("EN") + 16);
    EXPECT_EQ(nav->sStatusBar->panelCount(), 7);
    EXPECT_EQ(panel(0), 100);
    EXPECT_EQ(OverlayFontSize, 40);
    EXPECT_EQ(nav->windowTitle(), "Ostrevan - ");
    EXPECT_TRUE(nav->PortMonitorEnabled);
    EXPECT_EQ(nav->bRealtime->text(), "Start");
    EXPECT_EQ(nav->bRealtime->width(), 70);
    EXPECT_FALSE(nav->tMap->enabled());
    EXPECT_EQ(nav->tMap->interval(), 200);
    EXPECT_TRUE(nav->tEchogram->enabled());
    EXPECT_EQ(nav->tEchogram->interval(), 200);
    EXPECT_EQ(nav->fcad->parentWidget(), nav->Panel4);
    EXPECT_EQ(nav->OpenDialog1.title, "Dialog Open");
    EXPECT_TRUE(nav->SaveDialog1.overwritePrompt);
    // The day's folders, also those the survey files and pictures need.
    for (const std::string& f : {DayFolder, ProjectFolder, LogFolder, XyzFolder, SvpFolder, DayFolder + "JPG",
                                 DayFolder + "MP4"})
        EXPECT_TRUE(plat::directoryExists(plat::fromAnsi(f))) << f;
    // The eight named layers, their ids kept.
    const int ids[] = {GridLayer,      FixTrackLayer,  NoFixTrackLayer, FloatTrackLayer,
                       TempShapeLayer, UserShapeLayer, EventLayer,      VesselLayer};
    // The named layers keep the ids of the global constants, so code that uses the constants finds
    // the right layers.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(nav->fcad->LayerByName(kNavLayerNames[i]), ids[i]) << kNavLayerNames[i];
    // The offsets and battery windows are shown.
    EXPECT_TRUE(Offsets->isVisible());
    EXPECT_TRUE(fJoystick->isVisible());
}

TEST_F(NavWindow, StoredSettingsAreApplied)
{
    // FontSize=abc is not a number; BackgroundColor uses a $-prefixed hex value; the four Plan
    // edges give a centre of (501000, 4500500).
    writeSettings("[SETTINGS]\nSatelliteMapVisible=1\n"
                  "[OVERLAY_SETTINGS]\nFontSize=abc\n"
                  "[NAVIGATION_SETTINGS]\nBackgroundColor=$00FF00\n"
                  "[CANVAS]\nPlanWorldLeft=500000\nPlanWorldRight=502000\nPlanWorldTop=4501000\n"
                  "PlanWorldBottom=4500000\nGridAutoScale=0\nDepthSpeedDisplayMode=2\nGGAOverlayPosition=3\n");
    // Set to 12 beforehand so the check below shows the unreadable size falls back to 40 and does
    // not keep the previous value.
    OverlayFontSize = 12;
    start();
    EXPECT_TRUE(nav->fcad->GetMapEnabled());
    EXPECT_EQ(panelText(6), "MAP: ON");
    EXPECT_EQ(OverlayFontSize, 40) << "a size that is no number";
    EXPECT_EQ(nav->fcad->ViewBackgroundColor, clLime);
    EXPECT_FALSE(nav->fcad->GridAutoScale);
    EXPECT_EQ(nav->fcad->DepthSpeedDisplayMode, 2);
    EXPECT_EQ(nav->fcad->GGAOverlayPosition, 3);
    EXPECT_NEAR((nav->fcad->WorldLeft + nav->fcad->WorldRight) / 2, 501000, 1e-6);
    EXPECT_NEAR((nav->fcad->WorldTop + nav->fcad->WorldBottom) / 2, 4500500, 1e-6);
}

TEST_F(NavWindow, ScreenshotInterval)
{
    writeSettings("[SCREENSHOT]\nInterval=0\n");
    start();
    EXPECT_FALSE(nav->tScreenshot->enabled());
    // Restarts the fixture inside the test, so the second start reads a fresh settings file.
    TearDown();
    SetUp();
    writeSettings("[SCREENSHOT]\nInterval=5\n");
    start();
    EXPECT_TRUE(nav->tScreenshot->enabled());
    // Interval=5 gives 5000, so the stored interval counts seconds and the timer counts
    // milliseconds.
    EXPECT_EQ(nav->tScreenshot->interval(), 5000);
}

TEST_F(NavWindow, ProjectOfTheCommandLine)
{
    // Only existing .bvnx or .bvn files are accepted, compared without regard to case. The first
    // argument is the program itself, and other arguments such as flags are passed over.
    const QString dir = QString::fromStdString(testsupport::TestDirs::root()) + "/";
    writeProject(dir + "A.BVNX", {.userLines = 3});
    writeProject(dir + "b.bvn", {.userLines = 1});
    plat::TextFile(dir + "c.txt", plat::TextFile::Mode::Write).write("x");
    const QString exe = "/opt/ostrevan";
    EXPECT_EQ(ProjectFromCommandLine({exe, dir + "A.BVNX"}), plat::toAnsi(dir + "A.BVNX"))
        << "the extension is compared in lower case";
    EXPECT_EQ(ProjectFromCommandLine({exe, dir + "b.bvn"}), plat::toAnsi(dir + "b.bvn"));
    EXPECT_EQ(ProjectFromCommandLine({exe, dir + "c.txt"}), "") << "an existing file of another kind";
    EXPECT_EQ(ProjectFromCommandLine({exe, dir + "missing.bvnx"}), "");
    EXPECT_EQ(ProjectFromCommandLine({dir + "A.BVNX"}), "") << "the program itself is no argument";
    EXPECT_EQ(ProjectFromCommandLine({exe, "--flag", dir + "A.BVNX"}), plat::toAnsi(dir + "A.BVNX"));
}

// Run in a child process whose command line names the project.
TEST_F(NavWindow, ChildOpensTheCommandLineProject)
{
    // Reached only through runChild from ACommandLineProjectIsOpenedInsteadOfTheLastSaved, which
    // passes the project as a command-line argument and the expected path in OVX_WANTED_PROJECT.
    if (!inChild())
        GTEST_SKIP() << "runs in a child process";
    useParentFolders();
    start(false);
    const std::string wanted = qgetenv("OVX_WANTED_PROJECT").toStdString();
    EXPECT_EQ(nav->windowTitle().toStdString(), "Ostrevan - " + wanted);
    EXPECT_EQ(CurrentProjectFile, wanted);
    // The fixture clears CommandLineProject once it is used, so a later start would not open it
    // again.
    EXPECT_EQ(CommandLineProject, "") << "used once";
    EXPECT_EQ(shapesOn(nav->fcad, "varnek_usershape"), 3);
}

// Writes two projects: the command-line one with 3 user lines and the last-saved one with 7. The
// child passes only if it finds 3 shapes, so only the command-line project must have opened.
TEST_F(NavWindow, ACommandLineProjectIsOpenedInsteadOfTheLastSaved)
{
    if (inChild())
        GTEST_SKIP();
    const QString dir = QString::fromStdString(testsupport::TestDirs::root()) + "/";
    writeProject(dir + "Survey.BVNX", {.userLines = 3});
    writeProject(dir + "last.bvnx", {.userLines = 7});
    writeSettings("[FILE]\nLast File Saved=" + (dir + "last.bvnx").toStdString() + "\n");
    qputenv("OVX_WANTED_PROJECT", (dir + "Survey.BVNX").toUtf8());
    const ChildRun run = runChild("NavWindow.ChildOpensTheCommandLineProject", {dir + "Survey.BVNX"});
    qunsetenv("OVX_WANTED_PROJECT");
    ASSERT_TRUE(run.ended) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // Exit code 0 alone would also follow a skipped test. The "1 test" passed line shows the child
    // test really ran.
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
}

// Writes 5 vessel and 6 grid shapes next to 4 user lines and 2 track points; on load only the
// vessel and grid layers come up empty.
TEST_F(NavWindow, TheLastSavedProjectIsOpenedWithEmptyVesselAndGridLayers)
{
    const QString file = plat::fromAnsi(ProjectFolder) + "2024-05-07 1015.bvnx";
    QDir().mkpath(plat::fromAnsi(ProjectFolder));
    writeProject(file, {.userLines = 4, .vesselShapes = 5, .gridShapes = 6, .trackPoints = 2});
    writeSettings("[FILE]\nLast File Saved=" + file.toStdString() + "\n");
    start();
    EXPECT_EQ(nav->windowTitle(), "Ostrevan - " + file);
    EXPECT_EQ(CurrentProjectFile, plat::toAnsi(file));
    // Panel 3 shows the day folder without its trailing separator, and its width is the text width
    // plus 20.
    EXPECT_EQ(panelText(3), plat::fromAnsi(DayFolder).chopped(1)) << "the day folder of the project";
    EXPECT_EQ(panel(3), nav->sStatusBar->textWidth(panelText(3)) + 20);
    EXPECT_EQ(shapesOn(nav->fcad, "~~Varnek Vessel"), 0);
    EXPECT_EQ(shapesOn(nav->fcad, "Varnek Grid"), 0);
    EXPECT_EQ(shapesOn(nav->fcad, "varnek_usershape"), 4);
    EXPECT_EQ(shapesOn(nav->fcad, "track_fix"), 2);
    EXPECT_EQ(nav->fcad->LayerByName("~~Varnek Vessel"), VesselLayer);
}

TEST_F(NavWindow, AProjectWithoutVesselAndGridLayersKeepsAllItsShapes)
{
    const QString file = QString::fromStdString(testsupport::TestDirs::root()) + "/plain.bvnx";
    writeProject(file, {.userLines = 4, .trackPoints = 3});
    writeSettings("[FILE]\nLast File Saved=" + file.toStdString() + "\n");
    start();
    // 4 user lines plus 3 track points make 7 shapes; with no vessel or grid layer, nothing is
    // dropped.
    EXPECT_EQ(int(nav->fcad->GetShapeNumbers().size()), 7);
    nav->close();
    // The shut-down's automatic save keeps them too.
    TVarnekCanvas saved;
    ASSERT_EQ(projectFiles().size(), 1);
    // The automatic save at close wrote exactly one project into ProjectFolder.
    ASSERT_TRUE(saved.LoadProject(plat::fromAnsi(ProjectFolder) + projectFiles()[0], 0));
    EXPECT_EQ(int(saved.GetShapeNumbers().size()), 7);
}

TEST_F(NavWindow, ALastSavedProjectThatIsGoneIsNotLoadedButNamed)
{
    writeSettings("[FILE]\nLast File Saved=/nowhere/gone.bvnx\n");
    start();
    EXPECT_EQ(nav->windowTitle(), "Ostrevan - /nowhere/gone.bvnx");
    EXPECT_EQ(CurrentProjectFile, "");
    EXPECT_TRUE(nav->fcad->GetShapeNumbers().empty());
}

TEST_F(NavWindow, ADamagedLastProjectIsReportedAndTheRestOfTheShowingRuns)
{
    // A project cut short: its compressed body ends half-way.
    const QString file = QString::fromStdString(testsupport::TestDirs::root()) + "/damaged.bvnx";
    // Writes 40 lines so the file is long enough that cutting it in half leaves a broken body.
    writeProject(file, {.userLines = 40});
    const QByteArray whole = bytesOf(file);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole.left(whole.size() / 2));
    }
    writeSettings("[FILE]\nLast File Saved=" + file.toStdString() + "\n"
                  "[CANVAS]\nPlanWorldLeft=500000\nPlanWorldRight=502000\nPlanWorldTop=4501000\n"
                  "PlanWorldBottom=4500000\nGridAutoScale=0\n"
                  "[SCREENSHOT]\nInterval=0\n");
    plat::TestDialogs dialogs;
    start();
    // Only the load error is shown; the rest of the start-up runs after it.
    ASSERT_EQ(dialogs.shown.size(), 1u) << "the load error";
    EXPECT_EQ(dialogs.shown[0].kind, plat::TestDialogs::Kind::Error);
    EXPECT_EQ(CurrentProjectFile, "") << "nothing was loaded";
    EXPECT_EQ(nav->windowTitle(), "Ostrevan - " + file);
    EXPECT_NEAR((nav->fcad->WorldLeft + nav->fcad->WorldRight) / 2, 501000, 1e-6);
    EXPECT_FALSE(nav->fcad->GridAutoScale);
    EXPECT_FALSE(nav->tScreenshot->enabled()) << "the stored interval 0";
    EXPECT_TRUE(Offsets->isVisible());
    EXPECT_EQ(nav->fcad->LayerByName("~~Varnek Vessel"), VesselLayer);
    // At exit the stored view is kept, not the default one.
    nav->close();
    // The stored edges 500000 and 502000 sum to 1002000, so close writes back the stored view and
    // not the default one.
    EXPECT_NEAR(plat::IniFile(GetIniFileName()).readFloat("CANVAS", "PlanWorldLeft", 0)
                    + plat::IniFile(GetIniFileName()).readFloat("CANVAS", "PlanWorldRight", 0),
                1002000, 1e-6);
}

TEST_F(NavWindow, ShutDownSavesProjectThenEightPlacementsThenTheView)
{
    start();
    // The first showing shows the offsets and battery windows; the operator the others.
    for (QWidget* w : std::initializer_list<QWidget*>{Navset, fRealtime, fSVP, fRunline1, fWaterfal})
        w->show();
    nav->fcad->AddLine(0, 0, 10, 10, UserShapeLayer);
    nav->fcad->GridAutoScale = false;
    nav->fcad->DepthSpeedDisplayMode = 1;
    nav->close();

    EXPECT_FALSE(nav->bRealtime->isEnabled());
    ASSERT_EQ(projectFiles().size(), 1) << "the automatic save";
    const plat::IniFile ini(GetIniFileName());
    // Sections appear in the order of the close: the project entry, then the eight window
    // placements, then the navigation, echogram and view settings.
    EXPECT_EQ(ini.readSections(), QStringList({"FILE", "Offsets", "Navset", "FNav", "fRealtime", "fSVP", "fRunline1",
                                               "fWaterfal", "fJoystick", "NAVIGATION_SETTINGS", "ECHOGRAM",
                                               "CANVAS"}))
        << "closing the navigation settings and waterfall windows keeps their settings";
    EXPECT_EQ(ini.readString("FILE", "Last File Saved", ""), plat::fromAnsi(ProjectFolder) + projectFiles()[0]);
    EXPECT_EQ(ini.readFloat("CANVAS", "PlanWorldLeft", -1), nav->fcad->WorldLeft);
    EXPECT_EQ(ini.readFloat("CANVAS", "PlanWorldTop", -1), nav->fcad->WorldTop);
    EXPECT_FALSE(ini.readBool("CANVAS", "GridAutoScale", true));
    EXPECT_EQ(ini.readInteger("CANVAS", "DepthSpeedDisplayMode", -1), 1);
    EXPECT_EQ(ini.readInteger("CANVAS", "GGAOverlayPosition", -1), 0);
    EXPECT_FALSE(Offsets->isVisible()) << "tool windows close with the main window";
    EXPECT_TRUE(eventsLog().contains("Auto-saved: " + plat::fromAnsi(ProjectFolder)));
}

TEST_F(NavWindow, ShutDownSavesOnlyThePlacementsOfWindowsThatExist)
{
    start(false);
    nav->close();
    // With start(false), only the main window's placement, FNav, is written between FILE and
    // CANVAS.
    EXPECT_EQ(plat::IniFile(GetIniFileName()).readSections(), QStringList({"FILE", "FNav", "CANVAS"}));
}

TEST_F(NavWindow, TheViewOfTheLastRunIsRestored)
{
    start();
    nav->fcad->SetWorldWindow(1000, 3000, 2000, 2000);
    const double left = nav->fcad->WorldLeft, right = nav->fcad->WorldRight;
    nav->close();
    // Destroying the window and clearing the fixture's references lets the second start build a
    // new window from the settings the close wrote.
    nav.reset(); // the next run, with the same settings
    clearReferences();
    start();
    EXPECT_NEAR(nav->fcad->WorldLeft + nav->fcad->WorldRight, left + right, 1e-6);
}

TEST_F(NavWindow, AStartInTurkishShowsTurkishMenus)
{
    // Installs the Turkish dictionary before start, so the stored language tr has translations to
    // load.
    installTurkish();
    writeSettings("[SETTINGS]\nLanguage=tr\n");
    start();
    EXPECT_EQ(TranslationManager->CurrentLanguage, "tr");
    EXPECT_EQ(panelText(4), "TR");
    EXPECT_EQ(nav->File1->title(), "Dosya");
    EXPECT_EQ(nav->New1->text(), "Yeni");
    EXPECT_EQ(nav->ClearSatelliteImageCahses1->text(), QString::fromUtf8("Uydu Görüntüsü Önbelleğini Temizle..."));
    EXPECT_EQ(nav->Languages1->title(), "Diller");
    EXPECT_EQ(nav->bRealtime->text(), QString::fromUtf8("Başlat"));
    EXPECT_EQ(nav->Zoomin->text(), QString::fromUtf8("Yakınlaştır"));
    EXPECT_EQ(nav->Zoomextents->text(), QString::fromUtf8("Tümünü Göster")) << "as its menu item";
    EXPECT_EQ(nav->bRestart->text(), QString::fromUtf8("Yeniden Başlat"));
    EXPECT_EQ(nav->tbFixed->text(), "Sabit") << "every caption bar button with a dictionary entry";
    EXPECT_EQ(nav->fcad->MapTiles().WaitingText, QString::fromUtf8("HARİTA: GPS konumu bekleniyor..."));
}

TEST_F(NavWindow, LanguageCommandsSwitchEveryMenuAndAreKept)
{
    installTurkish();
    start();
    // Creates the theme window after start, so the language switch must also reach windows created
    // later.
    new TfTheme(nav.get());
    nav->Turkish1->trigger();
    EXPECT_EQ(nav->Help1->title(), QString::fromUtf8("Yardım"));
    EXPECT_EQ(fTheme->windowTitle(), QString::fromStdString(TranslationManager->Translate("Theme Selection")));
    EXPECT_EQ(fTheme->bSaveExit->text(), QString::fromStdString(TranslationManager->Translate("Save && Exit")));
    // In Qt text, && shows one ampersand. The check proves the button uses the translated string
    // and not the English one.
    EXPECT_NE(fTheme->bSaveExit->text(), "Save && Exit");
    EXPECT_EQ(fTheme->bCancel->text(), QString::fromStdString(TranslationManager->Translate("Cancel")));
    EXPECT_EQ(nav->About1->text(), QString::fromUtf8("Hakkında..."));
    EXPECT_EQ(panelText(4), "TR");
    EXPECT_EQ(plat::IniFile(GetIniFileName()).readString("SETTINGS", "Language", ""), "tr");
    EXPECT_EQ(fWaterfal->windowTitle(), QString::fromUtf8("Akustik Şelale Görüntüsü"));

    nav->English1->trigger();
    EXPECT_EQ(nav->Help1->title(), "Help");
    EXPECT_EQ(nav->About1->text(), "About...");
    EXPECT_EQ(nav->bSave->text(), "Save");
    EXPECT_EQ(panelText(4), "EN");
    EXPECT_EQ(plat::IniFile(GetIniFileName()).readString("SETTINGS", "Language", ""), "en");
}

TEST_F(NavWindow, TheTranslationEditorIsCreatedOnceAndShown)
{
    start();
    EXPECT_EQ(nav->translationEditor(), nullptr);
    nav->TranslationEditor1->trigger();
    TfTranslationEditor* editor = nav->translationEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    editor->hide();
    nav->TranslationEditor1Click();
    EXPECT_EQ(nav->translationEditor(), editor);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(NavWindow, EveryMenuItemIsThereAndEveryShortcutIsBoundOnce)
{
    start();
    QStringList menus;
    std::map<QString, QString> shortcutOwner;
    QStringList enabled;
    int items = 0;
    // Walks each top-level menu and its items. The map stores the first owner of each shortcut
    // text, so a second item with the same key fails the check before it.
    for (QAction* top : nav->MainMenu1->actions()) {
        menus << top->text();
        for (QAction* a : top->menu()->actions()) {
            ++items;
            if (a->isEnabled())
                enabled << a->objectName();
            if (a->shortcut().isEmpty())
                continue;
            const QString key = a->shortcut().toString();
            EXPECT_EQ(shortcutOwner.count(key), 0u) << key.toStdString() << " bound twice";
            shortcutOwner[key] = a->objectName();
        }
    }
    EXPECT_EQ(menus, QStringList({"File", "Zoom", "Tools", "Edit", "Window", "Languages", "Help"}));
    // 39 items in menus of 7, 5, 6, 7, 9, 3 and 2. The enabled list below also has 39 names, so
    // every item starts enabled.
    EXPECT_EQ(items, 7 + 5 + 6 + 7 + 9 + 3 + 2);
    EXPECT_EQ(shortcutOwner["Ctrl+O"], "Open1");
    EXPECT_EQ(shortcutOwner["Ctrl+I"], "Import1");
    EXPECT_EQ(shortcutOwner["Ctrl+W"], "SaveAs1");
    EXPECT_EQ(shortcutOwner["Ctrl+N"], "New1");
    EXPECT_EQ(shortcutOwner["Ctrl+S"], "Save1");
    EXPECT_EQ(shortcutOwner["Ctrl+X"], "Export1");
    EXPECT_EQ(shortcutOwner["Ctrl+Q"], "Exit1");
    EXPECT_EQ(shortcutOwner["Ctrl+Alt+E"], "Extents1");
    EXPECT_EQ(shortcutOwner["Ctrl+Alt+D"], "Dynamic1");
    EXPECT_EQ(shortcutOwner["Ctrl+L"], "OpenLogFolder1");
    EXPECT_EQ(shortcutOwner["F12"], "MarkEvent1");
    EXPECT_EQ(shortcutOwner["F10"], "DeviceSettings1");
    // Exactly the twelve shortcuts checked above, and no others.
    EXPECT_EQ(shortcutOwner.size(), 12u);
    EXPECT_TRUE(nav->Out1->shortcut().isEmpty());
    EXPECT_TRUE(nav->Offsets1->shortcut().isEmpty());
    EXPECT_TRUE(nav->Deletetracksselected1->shortcut().isEmpty()) << "Del comes with the first track selection";
    EXPECT_EQ(enabled,
              QStringList({"New1",
                           "Open1",
                           "Save1",
                           "SaveAs1",
                           "Import1",
                           "Export1",
                           "Exit1",
                           "In1",
                           "Out1",
                           "Extents1",
                           "Window1",
                           "Dynamic1",
                           "VesselShape1",
                           "OpenLogFolder1",
                           "LatencyWatchSet1",
                           "ImportOldOVX1",
                           "ShowSatelliteImage1",
                           "ClearSatelliteImageCahses1",
                           "Cleartracksunfixed1",
                           "Cleartracksfixed1",
                           "Clearshapesuseradded1",
                           "Deletetracksselected1",
                           "Followvessel1",
                           "Donotfollowvessel1",
                           "MarkEvent1",
                           "NavigationSettings1",
                           "RealtimeWindow1",
                           "Echogram1",
                           "Offsets1",
                           "ThemeSelection1",
                           "SoundVelocityProfile1",
                           "VarnekNTRIPClient1",
                           "Generate1",
                           "DeviceSettings1",
                           "English1",
                           "Turkish1",
                           "TranslationEditor1",
                           "RemoteSupport1",
                           "About1"}));
}

TEST_F(NavWindow, HidingTheMenuBarGivesItsRoomToTheMap)
{
    start();
    nav->resize(900, 600);
    // Events are processed so the layout applies the resize and the menu change before y() is
    // read.
    QApplication::processEvents();
    const int withMenu = nav->centralWidget()->y();
    nav->MainMenu1->setVisible(false);
    QApplication::processEvents();
    EXPECT_LT(nav->centralWidget()->y(), withMenu);
    nav->MainMenu1->setVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(nav->centralWidget()->y(), withMenu);
}

TEST_F(NavWindow, ZoomButtonsZoomByAFifthAboutTheCentre)
{
    start();
    nav->fcad->SetWorldWindow(0, 1000, 1000, 0);
    const double width = nav->fcad->ViewWidth();
    const double cx = (nav->fcad->WorldLeft + nav->fcad->WorldRight) / 2;
    nav->Zoomin->Click();
    // A fifth: a 1000-wide view becomes 800 on zoom in and 1200 on zoom out, with the centre
    // unchanged.
    EXPECT_NEAR(nav->fcad->ViewWidth(), width * 0.8, 1e-6);
    EXPECT_NEAR((nav->fcad->WorldLeft + nav->fcad->WorldRight) / 2, cx, 1e-6);
    nav->fcad->SetWorldWindow(0, 1000, 1000, 0);
    nav->Zoomout->Click();
    EXPECT_NEAR(nav->fcad->ViewWidth(), width * 1.2, 1e-6);
    nav->Zoomwindow->Click();
    // The zoom-window button and the dynamic-zoom command each put the canvas into their own tool
    // mode, -3 and -4.
    EXPECT_EQ(nav->fcad->ToolMode, -3);
    nav->Dynamic1->trigger();
    EXPECT_EQ(nav->fcad->ToolMode, -4);
}

TEST_F(NavWindow, EveryToolButtonWorksAndSitsInItsBar)
{
    start();
    for (plat::ToolButton* b : {nav->bOpen, nav->bSave, nav->Zoomin, nav->Zoomout, nav->Zoomextents, nav->Zoompan,
                                nav->tbRunline, nav->tbFixed, nav->tbFloat, nav->tbAuto, nav->bSelectTracks,
                                nav->bDelSelected, nav->bFollowVessel, nav->ToolButton13, nav->bMouseSelect,
                                nav->ToolButton11, nav->bExit, nav->bRestart, nav->ToolButton7, nav->ToolButton31,
                                nav->btEventAdd, nav->btEventReset, nav->bRealtime, nav->ConnectIcon})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(nav->tShape->orientation(), Qt::Vertical);
    EXPECT_EQ(nav->toolBarArea(nav->tShape), Qt::LeftToolBarArea);
    // tDraw starts a new row of toolbars.
    EXPECT_TRUE(nav->toolBarBreak(nav->tDraw));
}

TEST_F(NavWindow, StatusPanelThreeOpensTheProjectsDataFolder)
{
    start();
    plat::TestShell shell;
    const int left3 = nav->sStatusBar->panelLeft(3);
    clickStatusBar(nav->sStatusBar, left3 + 2);
    // Panel 3 opens nothing while there is no current project.
    EXPECT_TRUE(shell.calls.empty()) << "no current project";

    const QString file = plat::fromAnsi(ProjectFolder) + "2024-05-07 0800.bvnx";
    nav->SetCurrentFile(plat::toAnsi(file));
    // One pixel left of panel 3 belongs to panel 2 and opens nothing.
    clickStatusBar(nav->sStatusBar, nav->sStatusBar->panelLeft(3) - 1);
    EXPECT_TRUE(shell.calls.empty()) << "panel 2";
    // Both panelLeft(3) and panelLeft(4) count as panel 3, while one pixel right of panelLeft(4)
    // no longer does.
    for (int x : {nav->sStatusBar->panelLeft(3), nav->sStatusBar->panelLeft(4)}) // both ends
        clickStatusBar(nav->sStatusBar, x);
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].what, "openFolder");
    EXPECT_EQ(shell.calls[0].target, plat::fromAnsi(DayFolder).chopped(1));
    clickStatusBar(nav->sStatusBar, nav->sStatusBar->panelLeft(4) + 1);
    EXPECT_EQ(shell.calls.size(), 2u);

    // A folder the desktop cannot open is told with its path.
    plat::TestDialogs dialogs;
    // The shell double reports a failed open, which the window turns into a message naming the
    // folder.
    shell.result = false;
    clickStatusBar(nav->sStatusBar, nav->sStatusBar->panelLeft(3) + 2);
    EXPECT_EQ(dialogs.texts(), std::vector<QString>{"The folder " + plat::fromAnsi(DayFolder).chopped(1)
                                                    + " could not be opened in a file browser."});
}

TEST_F(NavWindow, DoubleClickOnTheStatusBarSwitchesTheSatelliteMap)
{
    start();
    // A double click at x=10 switches the map on, and the state is stored at once in
    // SatelliteMapVisible.
    clickStatusBar(nav->sStatusBar, 10, true);
    EXPECT_TRUE(nav->fcad->GetMapEnabled());
    EXPECT_EQ(panelText(6), "MAP: ON");
    EXPECT_EQ(panel(6), nav->sStatusBar->textWidth("MAP: ON") + 16);
    EXPECT_TRUE(plat::IniFile(GetIniFileName()).readBool("SETTINGS", "SatelliteMapVisible", false));
    nav->ShowSatelliteImage1->trigger();
    EXPECT_FALSE(nav->fcad->GetMapEnabled());
    EXPECT_EQ(panelText(6), "MAP: OFF");
    EXPECT_FALSE(plat::IniFile(GetIniFileName()).readBool("SETTINGS", "SatelliteMapVisible", true));
}

TEST_F(NavWindow, ClearingTheTileCacheEmptiesThePerUserCache)
{
    // Lays out a per-user cache with two zoom folders of tiles and a stray file at its top, so the
    // clear must empty the folder at every level.
    const QString cache = QString::fromStdString(plat::Locations::get().appData) + "Varnek/OVX/MapCache/";
    QDir().mkpath(cache + "15");
    QDir().mkpath(cache + "16");
    plat::TextFile(cache + "15/17000_11000.jpg", plat::TextFile::Mode::Write).write("jpeg");
    plat::TextFile(cache + "16/34000_22000.jpg", plat::TextFile::Mode::Write).write("jpeg");
    plat::TextFile(cache + "stray.jpg", plat::TextFile::Mode::Write).write("jpeg");
    writeSettings("[SETTINGS]\nLanguage=en\n");
    start();
    // A tile in the map's memory cache, fetched without a network.
    nav->fcad->MapTiles().Tiles.SetFetch([](const std::string&, const plat::HttpLimits&) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage(256, 256, QImage::Format_RGB32).save(&buffer, "JPEG");
        plat::HttpResponse reply;
        reply.received = true;
        reply.status = 200;
        reply.body = jpeg.toStdString();
        return reply;
    });
    ASSERT_FALSE(nav->fcad->GetTile(16, 3, 4).isNull());
    ASSERT_EQ(nav->fcad->MapTiles().Tiles.MemoryTiles(), 1u);
    plat::TestDialogs dialogs;
    nav->ClearSatelliteImageCahses1->trigger();
    EXPECT_EQ(nav->fcad->MapTiles().Tiles.MemoryTiles(), 0u);
    EXPECT_TRUE(QDir(cache).exists());
    // The folder remains but holds no entries, not even the zoom subfolders.
    EXPECT_TRUE(QDir(cache).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(dialogs.texts(), std::vector<QString>({"Satellite image cache cleared."}));
    EXPECT_TRUE(plat::fileExists(settingsPath())) << "the settings beside the cache stay";

    // Without a cache folder the message comes all the same.
    QDir(cache).removeRecursively();
    // The cache folder is gone here, yet the same confirmation is still shown.
    nav->ClearSatelliteImageCahses1Click();
    EXPECT_EQ(dialogs.texts().size(), 2u);
}

TEST_F(NavWindow, SettingsImportThatCannotCopy)
{
    start();
    plat::TestDialogs dialogs;
    plat::TestFileDialogs files;
    files.results.push_back({true, "/nowhere/old.ini", 1});
    nav->ImportOldOVX1Click();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].options.title, "Import Old OVX INI File");
    EXPECT_EQ(files.requests[0].options.filter, "INI Files (*.ini)|*.ini|All Files (*.*)|*.*");
    EXPECT_TRUE(files.requests[0].options.fileMustExist);
    // The fake dialog returns a path that does not exist, and the command itself finds the source
    // missing.
    EXPECT_EQ(dialogs.texts(), std::vector<QString>({"Source file does not exist."}));

    // The settings file's name taken by a folder: the copy fails.
    const QString old = QString::fromStdString(testsupport::TestDirs::root()) + "/old.ini";
    plat::TextFile(old, plat::TextFile::Mode::Write).write("[SETTINGS]\nLanguage=tr\n");
    QFile::remove(settingsPath());
    // A folder at the settings file's path makes copying onto it fail.
    QDir().mkpath(settingsPath() + "/");
    files.results.push_back({true, old, 1});
    nav->ImportOldOVX1Click();
    EXPECT_EQ(dialogs.texts().back(), "Failed to copy INI file.");

    // The file-dialog double has no queued result left, so this acts as a cancel and shows no new
    // message.
    nav->ImportOldOVX1Click(); // cancelled
    EXPECT_EQ(dialogs.texts().size(), 2u);
    // Removes the folder so later tests can write the settings file again.
    QDir(settingsPath()).removeRecursively();
}

namespace {
// Tells the parent what the child's boxes said.
struct PrintingDialogs : plat::TestDialogs {
    // Prints every information box to standard output with a BOX prefix so the parent can find it
    // in the child's output, then records it as the base class does.
    void info(const QString& text) override
    {
        std::printf("BOX: %s\n", text.toUtf8().constData());
        plat::TestDialogs::info(text);
    }
};
} // namespace

// Run in a child process: the import ends it.
TEST_F(NavWindow, ChildImportsSettings)
{
    if (!inChild())
        GTEST_SKIP() << "runs in a child process";
    useParentFolders();
    start();
    // A user line gives an automatic save something to write, so the parent's check for no project
    // files shows that no shut-down ran.
    nav->fcad->AddLine(0, 0, 1, 1, UserShapeLayer);
    PrintingDialogs dialogs;
    plat::TestFileDialogs files;
    files.results.push_back({true, qEnvironmentVariable("OVX_IMPORT_FILE"), 1});
    nav->ImportOldOVX1Click();
    // Reached only if the import returned instead of ending the process.
    ADD_FAILURE() << "the import returned";
}

TEST_F(NavWindow, TheSettingsImportEndsTheProcessWithoutShutDown)
{
    if (inChild())
        GTEST_SKIP();
    const QString old = QString::fromStdString(testsupport::TestDirs::root()) + "/old.ini";
    // Uses CRLF line ends and a marker section, so a byte-for-byte comparison shows that nothing
    // was rewritten or added after the copy.
    const QByteArray imported = "[SETTINGS]\r\nLanguage=tr\r\n[Marker]\r\nImported=1\r\n";
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(imported);
    }
    writeSettings("[SETTINGS]\nLanguage=en\n");
    qputenv("OVX_IMPORT_FILE", old.toUtf8());
    const ChildRun run = runChild("NavWindow.ChildImportsSettings");
    qunsetenv("OVX_IMPORT_FILE");
    ASSERT_TRUE(run.ended) << run.output.toStdString();
    // The child ends with code 255 straight from the import, not through a normal test exit.
    EXPECT_EQ(run.exitCode, 255) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("BOX: INI file imported successfully. The application will now close."))
        << run.output.toStdString();
    EXPECT_EQ(bytesOf(settingsPath()), imported) << "nothing written over the imported file";
    EXPECT_TRUE(projectFiles().isEmpty()) << "no automatic save";
}
