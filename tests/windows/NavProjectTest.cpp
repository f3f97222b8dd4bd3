/*
 * Tests the main window's project commands: the automatic project name taken from the clock, Save,
 * Save As, Open, New and Exit, how a failed save is reported, and how the sound-velocity profile
 * ties into saving and the offsets window. Each test that depends on time installs a
 * plat::TestClock before InitSharedValues and start, so the names and folders it checks follow
 * that clock. Dialog answers are queued in TestFileDialogs or TestDialogs before the command runs.
 * Results are read from the files on disk, the ini key "Last File Saved", the window title, the
 * events log and the shared CurrentProjectFile.
 */
#include "NavTestSupport.h"

#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDialogs.h"
#include "widgets/Memo.h"
#include "windows/Bathymetry.h"
#include "windows/USoundVelocity.h"

#include <QAction>

using namespace navtest;

namespace {

QString lastFileSaved() { return plat::IniFile(GetIniFileName()).readString("FILE", "Last File Saved", "<none>"); }

// Loads the file into a separate canvas, so the count reflects the file alone and not the window's
// drawing; a failed load is recorded but the count is still returned.
int shapesIn(const QString& file)
{
    TVarnekCanvas c;
    EXPECT_TRUE(c.LoadProject(file, 0)) << file.toStdString();
    return int(c.GetShapeNumbers().size());
}

} // namespace

// Hours and minutes are each padded to two digits and seconds are dropped: 00:07:30 gives 0007,
// 23:59:59 gives 2359, and 09:05 gives 0905.
TEST_F(NavWindow, AutomaticNameIsDateAndFourDigitTime)
{
    plat::TestClock clock(QDateTime(QDate(2024, 3, 7), QTime(0, 7, 30)));
    InitSharedValues();
    EXPECT_EQ(AutoSaveFileName(clock.now()), ProjectFolder + "2024-03-07 0007.bvnx");
    EXPECT_EQ(AutoSaveFileName(QDateTime(QDate(2024, 3, 7), QTime(23, 59, 59))), ProjectFolder + "2024-03-07 2359.bvnx");
    EXPECT_EQ(AutoSaveFileName(QDateTime(QDate(2024, 3, 7), QTime(9, 5))), ProjectFolder + "2024-03-07 0905.bvnx");
}

// Three shapes are drawn but the file holds one: only the user-shape line is written, while the
// grid line and the vessel point are left out.
TEST_F(NavWindow, SaveWritesTheAutomaticProjectAt0007And2359)
{
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(0, 7)));
    InitSharedValues();
    start();
    nav->fcad->AddLine(0, 0, 5, 5, UserShapeLayer);
    nav->fcad->AddPoint(1, 1, VesselLayer);
    nav->fcad->AddLine(0, 1, 9, 1, GridLayer);
    nav->bSave->Click();
    const QString first = plat::fromAnsi(ProjectFolder) + "2024-05-07 0007.bvnx";
    EXPECT_EQ(projectFiles(), QStringList({"2024-05-07 0007.bvnx"}));
    EXPECT_EQ(shapesIn(first), 1) << "grid and vessel shapes never reach a project";
    EXPECT_EQ(shapesOn(nav->fcad, "~~Varnek Vessel"), 0);
    EXPECT_EQ(lastFileSaved(), first);
    EXPECT_EQ(nav->windowTitle(), "Ostrevan - " + first);
    EXPECT_TRUE(eventsLog().contains("Auto-saved: " + first));
    EXPECT_EQ(CurrentProjectFile, "") << "the automatic save leaves the current file";

    // At 23:59:58 the seconds are dropped, so the name ends in 2359; the Save menu action leads to
    // the same automatic save as the button.
    clock.setNow(QDateTime(QDate(2024, 5, 7), QTime(23, 59, 58)));
    nav->Save1->trigger();
    const QString second = plat::fromAnsi(ProjectFolder) + "2024-05-07 2359.bvnx";
    EXPECT_TRUE(plat::fileExists(second));
    EXPECT_EQ(lastFileSaved(), second);
}

// The clock moves from 09:05:01 by 50 s to 09:05:51, which is still the same minute, so the second
// save rewrites the 0905 file and holds both lines.
TEST_F(NavWindow, TwoSavesInOneMinuteLeaveOneFileWithTheLaterDrawing)
{
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(9, 5, 1)));
    InitSharedValues();
    start();
    nav->fcad->AddLine(0, 0, 5, 5, UserShapeLayer);
    nav->Save1Click();
    clock.advance(50 * 1000);
    nav->fcad->AddLine(0, 0, 7, 7, UserShapeLayer);
    nav->Save1Click();
    ASSERT_EQ(projectFiles(), QStringList({"2024-05-07 0905.bvnx"}));
    EXPECT_EQ(shapesIn(plat::fromAnsi(ProjectFolder) + projectFiles()[0]), 2);
}

// The first project (3 user lines and 2 track points, 5 shapes) is loaded at start through "Last
// File Saved". Opening the second adds its 4 user lines to make 9, while its vessel and grid
// shapes are dropped; the title and "Last File Saved" are left as they were.
TEST_F(NavWindow, OpenAddsASecondProject)
{
    const QString dir = QString::fromStdString(testsupport::TestDirs::root()) + "/";
    writeProject(dir + "first.bvnx", {.userLines = 3, .trackPoints = 2});
    writeProject(dir + "second.bvnx", {.userLines = 4, .vesselShapes = 2, .gridShapes = 2});
    writeSettings("[FILE]\nLast File Saved=" + dir.toStdString() + "first.bvnx\n");
    start();
    ASSERT_EQ(int(nav->fcad->GetShapeNumbers().size()), 5);
    const QString caption = nav->windowTitle();

    // Each queued result answers one file dialog, and each dialog shown is recorded in requests
    // along with its save flag and options.
    plat::TestFileDialogs files;
    files.results.push_back({true, dir + "second.bvnx", 1});
    nav->bOpen->Click();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_FALSE(files.requests[0].save);
    EXPECT_EQ(files.requests[0].options.filter, "Ostrevan [*.bvnx]|*.bvnx|All Files [*.*]|*.*");
    EXPECT_EQ(files.requests[0].options.title, "Dialog Open");
    EXPECT_EQ(int(nav->fcad->GetShapeNumbers().size()), 9) << "the first project's shapes stay";
    EXPECT_EQ(shapesOn(nav->fcad, "~~Varnek Vessel"), 0);
    EXPECT_EQ(shapesOn(nav->fcad, "Varnek Grid"), 0);
    EXPECT_EQ(CurrentProjectFile, plat::toAnsi(dir + "second.bvnx"));
    EXPECT_EQ(nav->windowTitle(), caption);
    EXPECT_EQ(lastFileSaved(), dir + "first.bvnx");
    EXPECT_EQ(nav->fcad->GetLayerFlags(UserShapeLayer), 15);
    EXPECT_TRUE(eventsLog().contains("Opened file: " + dir + "second.bvnx"));
    // Every standard layer must still exist after opening, including the ones the opened file
    // brings no shapes for.
    for (const char* layer : {"Varnek Grid", "track_fix", "track_nofix", "track_float", "varnek_tempshape",
                              "varnek_usershape", "event_number", "~~Varnek Vessel"})
        EXPECT_GE(nav->fcad->LayerByName(layer), 0) << layer;

    // The queue is now empty, so this dialog counts as cancelled and the drawing keeps its 9
    // shapes.
    nav->Open1->trigger(); // cancelled
    EXPECT_EQ(int(nav->fcad->GetShapeNumbers().size()), 9);
}

TEST_F(NavWindow, NewEmptiesTheDrawingAfterConfirmation)
{
    const QString file = QString::fromStdString(testsupport::TestDirs::root()) + "/p.bvnx";
    writeProject(file, {.userLines = 3});
    writeSettings("[FILE]\nLast File Saved=" + file.toStdString() + "\n");
    start();
    nav->fcad->AddSounding(1, 1, 12.5);
    nav->fcad->AddEventMarker(2, 2, 1);
    // Answers are consumed in order, one for each message box shown, and each box is recorded with
    // its kind and text.
    plat::TestDialogs dialogs;
    dialogs.answers.push_back(plat::Answer::No);
    nav->New1->trigger();
    // The sounding and the event marker live outside the shape list, so the count stays at the
    // project's 3 lines.
    EXPECT_EQ(int(nav->fcad->GetShapeNumbers().size()), 3) << "any answer but Yes ends the command";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, plat::TestDialogs::Kind::WarnYesNo);
    EXPECT_EQ(dialogs.shown[0].text, "Entire layout will be cleared! Continue?");

    dialogs.answers.push_back(plat::Answer::Yes);
    // With Yes, shapes, soundings and event markers are all emptied, but the standard layers are
    // kept and so are the current file and the title.
    nav->New1Click();
    EXPECT_TRUE(nav->fcad->GetShapeNumbers().empty());
    EXPECT_TRUE(nav->fcad->SoundingPoints().empty());
    EXPECT_TRUE(nav->fcad->EventMarkers().empty());
    for (const char* layer : {"Varnek Grid", "track_fix", "track_nofix", "track_float", "varnek_tempshape",
                              "varnek_usershape", "event_number", "~~Varnek Vessel"})
        EXPECT_GE(nav->fcad->LayerByName(layer), 0) << layer;
    EXPECT_EQ(nav->fcad->GetLayerFlags(UserShapeLayer), 15);
    EXPECT_TRUE(eventsLog().contains("New layout - cleared all shapes"));
    EXPECT_EQ(CurrentProjectFile, plat::toAnsi(file)) << "the current file stays";
    EXPECT_EQ(nav->windowTitle(), "Ostrevan - " + file);
}

// The automatic save runs first so that "Last File Saved" has a name to compare with. Save As
// writes only the user line, not the vessel point, and shows the title form "Ostrevan  <path>"
// (two spaces), unlike the "Ostrevan - path" form that Save uses.
TEST_F(NavWindow, SaveAsKeepsTheLastSavedNameAndTheCurrentFile)
{
    start();
    nav->Save1Click();
    const QString automatic = lastFileSaved();
    nav->fcad->AddLine(0, 0, 5, 5, UserShapeLayer);
    nav->fcad->AddPoint(0, 0, VesselLayer);
    const QString chosen = QString::fromStdString(testsupport::TestDirs::root()) + "/Harbour.bvnx";
    plat::TestFileDialogs files;
    files.results.push_back({true, chosen, 1});
    nav->SaveAs1->trigger();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_TRUE(files.requests[0].save);
    EXPECT_TRUE(files.requests[0].options.overwritePrompt);
    EXPECT_EQ(files.requests[0].options.title, "Dialog Save");
    EXPECT_EQ(shapesIn(chosen), 1);
    EXPECT_EQ(nav->windowTitle(), "Ostrevan  <" + chosen + ">");
    EXPECT_EQ(lastFileSaved(), automatic) << "the next start opens the automatic save";
    EXPECT_EQ(CurrentProjectFile, "");
    EXPECT_TRUE(eventsLog().contains("Saved As: " + chosen));

    // No result is queued, so this dialog is cancelled and the title from the earlier Save As
    // stays.
    nav->SaveAs1Click(); // cancelled
    EXPECT_EQ(nav->windowTitle(), "Ostrevan  <" + chosen + ">");
}

TEST_F(NavWindow, SaveAsWithoutAnExtensionWritesAProjectOpenLists)
{
    start();
    nav->fcad->AddLine(0, 0, 5, 5, UserShapeLayer);
    // The dot in the folder name means the extension must be judged from the file name alone;
    // "Harbour" gets bvnx added, while "Harbour.bak" keeps its own extension.
    const QString folder = QString::fromStdString(testsupport::TestDirs::root()) + "/survey.2024";
    QDir().mkpath(folder);
    plat::TestFileDialogs files;
    files.results.push_back({true, folder + "/Harbour", 1});
    nav->SaveAs1->trigger();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].options.defaultExt, "bvnx");
    EXPECT_FALSE(QFile::exists(folder + "/Harbour"));
    EXPECT_EQ(shapesIn(folder + "/Harbour.bvnx"), 1);
    EXPECT_EQ(nav->windowTitle(), "Ostrevan  <" + folder + "/Harbour.bvnx>");
    // A name with an extension of its own keeps it.
    files.results.push_back({true, folder + "/Harbour.bak", 1});
    nav->SaveAs1->trigger();
    EXPECT_EQ(shapesIn(folder + "/Harbour.bak"), 1);
}

TEST_F(NavWindow, AFailingSaveAsShowsTheFileError)
{
    start();
    plat::TestFileDialogs files;
    files.results.push_back({true, "/nowhere/at/all.bvnx", 1});
    // The file error from Save As leaves SaveAs1Click as an exception; it is not caught and logged
    // the way the automatic save's failure is.
    EXPECT_THROW(nav->SaveAs1Click(), plat::FileCreateError);
}

TEST_F(NavWindow, AFailedAutomaticSaveIsReported)
{
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(14, 30)));
    InitSharedValues();
    start();
    nav->Save1Click();
    const QString before = lastFileSaved();
    const QString caption = nav->windowTitle();
    // The day's project folder has become a file: nothing can be written in it.
    QDir(plat::fromAnsi(ProjectFolder)).removeRecursively();
    plat::TextFile(plat::fromAnsi(ProjectFolder).chopped(1), plat::TextFile::Mode::Write).write("x");
    // Moving from 14:30 by 60 s gives 1431, a name that differs from the earlier successful save,
    // so the log entries can only refer to the failed attempt.
    clock.advance(60 * 1000);
    nav->Save1Click();
    const std::string name = ProjectFolder + "2024-05-07 1431.bvnx";
    EXPECT_TRUE(eventsLog().contains(plat::fromAnsi("Auto-save failed: " + name)));
    EXPECT_FALSE(eventsLog().contains(plat::fromAnsi("Auto-saved: " + name)));
    // A failure is shown in the message window FMsg as its last line, while "Last File Saved" and
    // the title keep the values from the last success.
    ASSERT_NE(FMsg, nullptr);
    EXPECT_TRUE(FMsg->isVisible());
    EXPECT_EQ(FMsg->Msg->lines().back(), plat::fromAnsi("Auto-save failed: " + name));
    EXPECT_EQ(lastFileSaved(), before);
    EXPECT_EQ(nav->windowTitle(), caption);
}

TEST_F(NavWindow, ExitSavesTwice)
{
    plat::TestClock clock;
    InitSharedValues();
    start();
    nav->fcad->AddLine(0, 0, 5, 5, UserShapeLayer);
    // Exit runs the save command and then the shut-down saves again; both saves produce the same
    // name, so a single file results.
    nav->Exit1->trigger();
    EXPECT_FALSE(nav->isVisible());
    EXPECT_EQ(eventsLog().count("Auto-saved: "), 2) << "once by the command, once by the shut-down";
    EXPECT_EQ(projectFiles().size(), 1);
}

TEST_F(NavWindow, SaveDumpsTheSoundVelocityListsOnlyWhileTheProfileIsUsed)
{
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(9, 5)));
    InitSharedValues();
    start();
    ASSERT_NE(fSVP, nullptr);
    fSVP->mRawSVData->setLines({"raw"});
    fSVP->mSVPColumn->setLines({"1500.00", "1499.50"});
    const QDir svp(plat::fromAnsi(SvpFolder));
    QDir().mkpath(svp.path());

    nav->Save1Click();
    // The profile is not in use, so no lists are dumped even though the project save succeeded.
    EXPECT_TRUE(svp.entryList(QDir::Files).isEmpty()) << "the profile is not in use";

    fSVP->cUseSVP->setChecked(true);
    // Also after a project save that failed: the project folder is a file now.
    QDir(plat::fromAnsi(ProjectFolder)).removeRecursively();
    plat::TextFile(plat::fromAnsi(ProjectFolder).chopped(1), plat::TextFile::Mode::Write).write("x");
    nav->Save1Click();
    EXPECT_TRUE(eventsLog().contains("Auto-save failed: "));
    QStringList dumps = svp.entryList(QDir::Files);
    dumps.sort();
    // The four lists are each dumped to a file named with the date and the list name, and each
    // file holds that list's lines.
    EXPECT_EQ(dumps, QStringList({"2024-05-07 mRawSVData.INI", "2024-05-07 mRawSVExtracted.INI",
                                  "2024-05-07 mSVPColumn.INI", "2024-05-07 mSortedAveragedSV.INI"}));
    plat::StringList column;
    column.load(svp.filePath("2024-05-07 mSVPColumn.INI"));
    EXPECT_EQ(column.lines, QStringList({"1500.00", "1499.50"}));
}

TEST_F(NavWindow, SavingTheSoundVelocityProfileSavesTheProjectFirst)
{
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(9, 5)));
    InitSharedValues();
    start();
    ASSERT_NE(fSVP, nullptr);
    QDir().mkpath(plat::fromAnsi(SvpFolder));
    fSVP->show();
    // This button saves the project first, giving the 09:05 file, and then hides the profile
    // window.
    fSVP->BitBtn2Click();
    EXPECT_EQ(projectFiles(), QStringList({"2024-05-07 0905.bvnx"}));
    EXPECT_FALSE(fSVP->isVisible());
}

// The sound-velocity profile in use takes the place of the offsets window's
// single sound velocity, and the offsets log names it.
TEST_F(NavWindow, TheProfileInUseReplacesTheSingleSoundVelocity)
{
    start();
    ASSERT_NE(fSVP, nullptr);
    ASSERT_NE(Offsets, nullptr);
    fSVP->mSVPColumn->setLines({"1500.00", "1499.50"});
    fSVP->cUseSVP->setChecked(true);
    // Ticking the profile disables the single sound-velocity field and relabels bSVP; unticking it
    // restores both.
    EXPECT_FALSE(Offsets->SV->isEnabled());
    EXPECT_EQ(Offsets->bSVP->text(), "SVP Profile Used");
    fSVP->cUseSVP->setChecked(false);
    EXPECT_TRUE(Offsets->SV->isEnabled());
    EXPECT_EQ(Offsets->bSVP->text(), "Single SV Used");
}
