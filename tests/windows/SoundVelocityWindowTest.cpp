/*
 * Tests the sound-velocity window TfSVP through its own buttons and actions, with message boxes
 * and file dialogs answered by queued test answers. The fixture starts each test with an empty
 * sound-velocity folder, no working .ini files in the program folder and no settings file, then
 * builds the window only when create() is called. Data takes four stages: the raw cast loaded by
 * the "SVP" button, step 1 extraction, step 2 averaging per metre and step 3 column building.
 * "Save & Close" writes the dated copies and then the working files. The graph editor is reached
 * through the global fSVPGraph while it is shown modally, driven from a zero-delay timer.
 */
#include "windows/USoundVelocity.h"

#include "NumberBoxTyping.h"

#include "app/DataFolders.h"
#include "app/RuntimeTranslation.h"
#include "app/TranslationManager.h"
#include "platform/Exceptions.h"
#include "platform/FileUtil.h"
#include "platform/IniFile.h"
#include "platform/StringList.h"
#include "setup/SvpCasts.h"
#include "support/TestDirs.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDialogs.h"
#include "windows/Forms.h"
#include "windows/USVPGraph.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using testsupport::castLines;
using testsupport::probeReadings;

namespace {

// Ends in a slash, so file names can be appended directly.
QString programDir()
{
    return QString::fromStdString(testsupport::TestDirs::programDir()) + "/";
}

// Used as a prefix for dated copies, which are named as today's date, a space, then the stage
// name.
QString svpDir()
{
    return QString::fromStdString(SvpFolder);
}

QString today()
{
    return QString::fromStdString(GetTodayString()) + " ";
}

// Writes and reads through the same plat::StringList the window uses, so the line splitting
// matches.
void writeLines(const QString& path, const QStringList& lines)
{
    plat::StringList list;
    list.lines = lines;
    list.save(path);
}

QStringList readLines(const QString& path)
{
    plat::StringList list;
    list.load(path);
    return list.lines;
}

// Today's folders, a fresh settings file and the window as start-up creates it;
// message boxes and file dialogs are answered by the test.
struct SvpWindow : testing::Test {
    plat::TestDialogs dialogs;
    plat::TestFileDialogs files;
    std::unique_ptr<TfSVP> window;

    // The sound-velocity folder is removed before CreateDataFolders, so today's folder exists but
    // holds no dated copy. Directories named *.ini are removed too, because one test makes a
    // folder under a stage's file name. Both name cases are matched.
    SvpWindow()
    {
        InitSharedValues();
        QDir(svpDir()).removeRecursively();
        CreateDataFolders();
        const QDir program(programDir());
        for (const QFileInfo& entry : program.entryInfoList({"*.ini", "*.INI"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath());
        QFile::remove(QString::fromStdString(GetIniFileName()));
    }
    // Deletes the editor before the window, then clears fSVP so no later test sees a pointer to a
    // destroyed window.
    ~SvpWindow() override
    {
        delete fSVPGraph; // created by the window when the program's was missing
        fSVPGraph = nullptr;
        window.reset();
        fSVP = nullptr;
    }
    TfSVP& create()
    {
        // Replaces any earlier window, so a loop that calls create() starts each pass with a fresh
        // one.
        window = std::make_unique<TfSVP>(nullptr);
        return *window;
    }
    // A loaded cast as the "SVP" button leaves it.
    void load(const char* cast)
    {
        // Queues one answer for the next file request, pointing at a cast in the test data folder.
        files.results.push_back({true, QString::fromStdString(testsupport::testDataDir()) + "/svp/" + cast, 1});
        window->BitBtn1Click();
    }
    // Step 1 with every range warning answered OK.
    void extractSkippingWarnings()
    {
        // Fifty OK answers are more than the warnings any cast here raises. The queue is cleared
        // afterwards, so unused answers cannot answer a later dialog.
        dialogs.answers.assign(50, plat::Answer::Ok);
        window->bRawToSVVClick();
        dialogs.answers.clear();
    }
    void processCast()
    {
        load("cast-probe.txt");
        extractSkippingWarnings();
        window->bSVVtoAveragedSVClick();
        window->bAveragedSVtoSVPClick();
    }
    std::vector<QString> shownTexts() const { return dialogs.texts(); }
};

} // namespace

// Checks the designed defaults with no settings file, and that start-up shows no message.
TEST_F(SvpWindow, StartsWithItsDefaults)
{
    TfSVP& w = create();
    EXPECT_EQ(fSVP, &w);
    EXPECT_EQ(w.windowTitle(), "Sound Velocity");
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.eSearchString->text(), "%*23s %lf,%lf");
    EXPECT_EQ(w.eMaxDepth->text(), "200");
    EXPECT_TRUE(w.rSVFirst->isChecked());
    EXPECT_FALSE(w.rDFirst->isChecked());
    EXPECT_FALSE(w.cUseSVP->isChecked());
    EXPECT_FALSE(w.bSaveClose->isEnabled());
    for (plat::Memo* m : {w.mRawSVData, w.mRawSVExtracted, w.mSortedAveragedSV, w.mSVPColumn})
        EXPECT_EQ(m->lineCount(), 0) << m->objectName().toStdString();
    EXPECT_TRUE(shownTexts().empty());
}

// The working files are found whatever the case of their names, and today's dated copy of the
// column is preferred over the working file. Another day's copy is ignored, so the averaged stage
// stays empty.
TEST_F(SvpWindow, CreationLoadsTheWorkingFilesAndTodaysCopiesWin)
{
    writeLines(programDir() + "MRAWSVDATA.INI", {"probe line 1", "probe line 2"});
    writeLines(programDir() + "mSVPColumn.ini", {"1490.00"});
    writeLines(svpDir() + today() + "msvpcolumn.INI", {"1500.00", "1501.00"});
    writeLines(svpDir() + "2001-01-01 mSortedAveragedSV.ini", {"0,1400.00,1"}); // another day's copy
    // An entry that cannot be read ends only its own stage.
    QDir().mkpath(programDir() + "mRawSVExtracted.ini");

    TfSVP& w = create();
    EXPECT_EQ(w.mRawSVData->lines(), QStringList({"probe line 1", "probe line 2"}));
    EXPECT_EQ(w.mRawSVExtracted->lineCount(), 0);
    EXPECT_EQ(w.mSortedAveragedSV->lineCount(), 0);
    EXPECT_EQ(w.mSVPColumn->lines(), QStringList({"1500.00", "1501.00"}));
}

// cUseSVP stays checked only when it was stored checked and the column holds a non-blank line.
// Blank lines count as empty, and a stored false stays false. The other settings load in every
// case.
TEST_F(SvpWindow, TheStoredSettingsAreReadAndTheProfileNeedsAColumn)
{
    struct Case {
        bool stored;
        QStringList column;
        bool checked;
    };
    const Case cases[] = {
        {true, {"1500.00"}, true},
        {true, {"", "  "}, false},
        {true, {}, false},
        {false, {"1500.00"}, false},
    };
    for (const Case& c : cases) {
        // Each pass starts without the column file, so only the lines of this case are read.
        QFile::remove(programDir() + "mSVPColumn.ini");
        if (!c.column.isEmpty())
            writeLines(programDir() + "mSVPColumn.ini", c.column);
        {
            // Scoped so the IniFile object is gone before the window reads the settings file.
            plat::IniFile ini(GetIniFileName());
            ini.writeString("SVP", "eSearchString", "%lf;%lf");
            ini.writeString("SVP", "eMaxDepth", "80");
            ini.writeBool("SVP", "rSVFirst", false);
            ini.writeBool("SVP", "rDFirst", true);
            ini.writeBool("SVP", "cUseSVP", c.stored);
        }
        TfSVP& w = create();
        SCOPED_TRACE(c.column.join('|').toStdString());
        EXPECT_EQ(w.cUseSVP->isChecked(), c.checked);
        EXPECT_EQ(w.eSearchString->text(), "%lf;%lf");
        EXPECT_EQ(w.eMaxDepth->text(), "80");
        EXPECT_TRUE(w.rDFirst->isChecked());
        EXPECT_TRUE(shownTexts().empty()) << "an empty column at start-up is no message";
    }
}

// Route 0 closes the window and route 1 rejects it. The settings file is removed first each time,
// so the whole SVP section comes from this one close, keys in the order checked.
TEST_F(SvpWindow, ClosingByAnyRouteWritesTheSettings)
{
    TfSVP& w = create();
    for (int route = 0; route < 2; ++route) {
        QFile::remove(QString::fromStdString(GetIniFileName()));
        w.show();
        w.eSearchString->setText(route ? "%lf,%lf" : "%*s %lf,%lf");
        w.eMaxDepth->setText(route ? "120" : "60");
        w.rDFirst->setChecked(true);
        if (route == 0)
            w.close();
        else
            w.reject(); // Esc
        EXPECT_FALSE(w.isVisible());
        const plat::IniFile ini(GetIniFileName());
        // cUseSVP is stored as 0 because the column is empty, so the box cannot be checked.
        EXPECT_EQ(ini.readSection("SVP"),
                  QStringList({"cUseSVP", "eSearchString", "eMaxDepth", "rSVFirst", "rDFirst"}));
        EXPECT_EQ(ini.readString("SVP", "eSearchString", ""), w.eSearchString->text());
        EXPECT_EQ(ini.readString("SVP", "eMaxDepth", ""), w.eMaxDepth->text());
        EXPECT_EQ(ini.readString("SVP", "rSVFirst", ""), "0");
        EXPECT_EQ(ini.readString("SVP", "rDFirst", ""), "1");
        EXPECT_EQ(ini.readString("SVP", "cUseSVP", ""), "0");
    }
}

// Left and Top are applied on each show, even after the window was already shown once. Width and
// Height are not applied.
TEST_F(SvpWindow, EveryShowingRestoresThePositionButNotTheSize)
{
    TfSVP& w = create();
    const QSize designed = w.size();
    {
        plat::IniFile ini(GetIniFileName());
        ini.writeInteger("fSVP", "Left", 40);
        ini.writeInteger("fSVP", "Top", 30);
        ini.writeInteger("fSVP", "Width", 300);
        ini.writeInteger("fSVP", "Height", 200);
    }
    w.show();
    EXPECT_EQ(w.pos(), QPoint(40, 30));
    EXPECT_EQ(w.size(), designed);
    w.close();
    plat::IniFile(GetIniFileName()).writeInteger("fSVP", "Left", 70);
    w.show();
    EXPECT_EQ(w.pos(), QPoint(70, 30));
}

// After a full run, loading another source keeps only the raw stage. A cancelled request changes
// nothing.
TEST_F(SvpWindow, LoadingASourceEmptiesEveryStage)
{
    TfSVP& w = create();
    processCast();
    ASSERT_GT(w.mSVPColumn->lineCount(), 0);
    ASSERT_EQ(files.requests.size(), 1u);
    // The filter has the form description, bar, pattern.
    EXPECT_EQ(files.requests[0].options.filter, "Sound Velocity File [*.*]|*.*");

    window->BitBtn1Click(); // cancelled: nothing changes
    EXPECT_GT(w.mSVPColumn->lineCount(), 0);

    load("cast-export.csv");
    EXPECT_EQ(w.mRawSVData->lines(), castLines("cast-export.csv"));
    for (plat::Memo* m : {w.mRawSVExtracted, w.mSortedAveragedSV, w.mSVPColumn})
        EXPECT_EQ(m->lineCount(), 0);
}

// The expected warnings come from the probe readings outside 1350 to 1600 m/s, with the reading's
// zero-based line turned into a one-based line number. The test needs at least three such readings
// for the count check to mean something.
TEST_F(SvpWindow, StepOneWarnsForEachReadingOutOfRange)
{
    TfSVP& w = create();
    load("cast-probe.txt");
    std::vector<QString> expected;
    for (const auto& r : probeReadings())
        if (!(r.sv >= 1350 && r.sv <= 1600))
            expected.push_back("Value exceeds SV range! Please correct " + QString::number(r.sv) + " value at line " +
                               QString::number(r.line + 1) + " in source file. This line will be skipped.");
    ASSERT_GE(expected.size(), 3u);
    extractSkippingWarnings();
    EXPECT_EQ(shownTexts(), expected);
    for (const auto& shown : dialogs.shown)
        EXPECT_EQ(shown.kind, plat::TestDialogs::Kind::WarnOkCancel);
    // Each warned reading is skipped, so the extracted count is the readings minus the warnings.
    EXPECT_EQ(w.mRawSVExtracted->lineCount(), int(probeReadings().size() - expected.size()));

    // Cancel at the first warning (the first reading is in air) keeps nothing.
    dialogs.shown.clear();
    w.bRawToSVVClick();
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(w.mRawSVExtracted->lineCount(), 0);
}

// Each action raises exactly one message, in this order. The reading 1349.5 is out of range at
// step 1. A max depth of 0 with a blank first averaged line raises the blank-depth message. 1750
// at depth 0 is out of range. Checking the box with an empty column is refused.
TEST_F(SvpWindow, MessagesAreTurkishUnlessTheLanguageIsEnglish)
{
    TTranslationManager manager;
    TranslationManager = &manager;
    manager.CurrentLanguage = "tr";
    TfSVP& w = create();
    w.mRawSVData->setLines({"x 1349.5,3"});
    w.eSearchString->setText("%*s %lf,%lf");
    w.bRawToSVVClick();
    w.mSortedAveragedSV->setLines({""});
    w.eMaxDepth->setText("0");
    w.bAveragedSVtoSVPClick();
    w.mSortedAveragedSV->setLines({"0,1750.00,1"});
    w.bAveragedSVtoSVPClick();
    w.mSVPColumn->clear();
    w.cUseSVP->setChecked(true);
    // Cleared before the checks, while the local manager still exists.
    TranslationManager = nullptr;
    EXPECT_EQ(shownTexts(),
              std::vector<QString>(
                  {QString::fromUtf8("Bu değer belkenen ses hızı aralığında değl! Ses hızı 1349.5'nin bulunduğu satır 1 "
                                     "kullanılmayacaktır."),
                   QString::fromUtf8("Ses hızı profilinin başlangıcı olan 0 derinlik ve buna ait ses hızı boş olamaz. Bu "
                                     "değeri kendiniz doldurup yeniden deneyiniz.\nÖrnek: 0,1500.00"),
                   QString::fromUtf8("Sıra 0 ses hızı değeri hatalı. Lütfen kontrol edin, düzeltin ve tekrar deneyin"),
                   QString::fromUtf8("SVP Sütunu boş. Lütfen önce bir SVP profili yükleyin veya oluşturun.")}));
}

// With the default max depth of 200, steps 2 and 3 give one line per metre from 0 to 200, that is
// 201 lines.
TEST_F(SvpWindow, TheThreeStepsBuildTheColumnOfTheCast)
{
    TfSVP& w = create();
    processCast();
    EXPECT_EQ(w.mSortedAveragedSV->lineCount(), 201);
    ASSERT_EQ(w.mSVPColumn->lineCount(), 201);
    EXPECT_TRUE(w.bSaveClose->isEnabled());
    // The mixed layer near 1528 m/s, the thermocline pulls the mean down below it.
    EXPECT_NEAR(w.mSVPColumn->line(0).toDouble(), 1528, 1);
    EXPECT_LT(w.mSVPColumn->line(40).toDouble(), w.mSVPColumn->line(5).toDouble());
    // 40.4 m reads the line for metre 40. A depth past the last metre, such as 999 m, reads the
    // last line, 200.
    EXPECT_DOUBLE_EQ(w.ColumnSoundVelocity(40.4), w.mSVPColumn->line(40).toDouble());
    EXPECT_DOUBLE_EQ(w.ColumnSoundVelocity(999), w.mSVPColumn->line(200).toDouble());

    w.cUseSVP->setChecked(true);
    EXPECT_TRUE(w.cUseSVP->isChecked());
    // Re-running step 2 with max depth 30 gives 31 averaged lines and clears the column.
    w.eMaxDepth->setText("30");
    w.bSVVtoAveragedSVClick();
    EXPECT_EQ(w.mSortedAveragedSV->lineCount(), 31);
    EXPECT_EQ(w.mSVPColumn->lineCount(), 0) << "each step empties the later stages";
}

// A failed step 3 also ends the use of the profile, whatever made it fail.
TEST_F(SvpWindow, AFailedColumnDisablesSaveAndSays)
{
    struct Case {
        QStringList averaged;
        const char* maxDepth;
        const char* message;
        int columnLines;
    };
    const Case cases[] = {
        {{"", "1,1500.00,2"}, "1", "SV value at 0 depth cannot be blank. Consider manually adding a value for 0 depth."
                                   "\nExample 0,1500.", 2},
        {{"0,1500.000,1", "1,1300.00,2"}, "1", "SV value at 1 is out of range. Please check, correct retry.", 0},
        {{"0,1700.000,1", "1,1500.00,2"}, "1", "SV value at 0 is out of range. Please check, correct retry.", 0},
        {{"0,1500.000,1", "1,1500.00,2"}, "11001", "A depth of 11001 m is deeper than the deepest ocean: a "
                                                   "sound-velocity profile reaches at most 11000 m.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TfSVP& w = create();
        dialogs.shown.clear();
        processCast();
        ASSERT_TRUE(w.bSaveClose->isEnabled());
        w.cUseSVP->setChecked(true);
        ASSERT_TRUE(w.cUseSVP->isChecked());
        w.mSortedAveragedSV->setLines(c.averaged);
        w.eMaxDepth->setText(c.maxDepth);
        w.bAveragedSVtoSVP->Click();
        EXPECT_EQ(shownTexts().back(), c.message);
        EXPECT_FALSE(w.bSaveClose->isEnabled());
        EXPECT_FALSE(w.cUseSVP->isChecked());
        EXPECT_EQ(w.mSVPColumn->lineCount(), c.columnLines);
        EXPECT_TRUE(w.mSVPColumn->toPlainText().trimmed().isEmpty());
    }
}

// Steps 2 and 3 and "Save & Close" take the max depth: with a text that is not a
// whole number each is refused, naming the box as the window shows it, the focus back
// in it; no stage changes, nothing is saved, the window stays.
TEST_F(SvpWindow, AMaxDepthThatIsNoWholeNumberStopsTheStepsAndTheSaveNamingTheBox)
{
    // The window is shown and active so that focus can be checked. Each text is tried with each of
    // the three commands: a comma decimal, a point decimal, a letter O in place of zeros, letters,
    // and an empty text.
    TfSVP& w = create();
    processCast();
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    const QList<plat::Memo*> memos{w.mRawSVData, w.mRawSVExtracted, w.mSortedAveragedSV, w.mSVPColumn};
    QList<QStringList> stages;
    for (const plat::Memo* m : memos)
        stages << m->lines();
    ASSERT_TRUE(w.bSaveClose->isEnabled());
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"step 2", [&] { w.bSVVtoAveragedSV->Click(); }},
        {"step 3", [&] { w.bAveragedSVtoSVP->Click(); }},
        {"Save & Close", [&] { w.bSaveClose->Click(); }}};
    for (const char* text : {"27,5", "200.5", "2OO", "abc", ""}) {
        for (const auto& [what, command] : commands) {
            SCOPED_TRACE(text + std::string(" ") + what);
            dialogs.shown.clear();
            numbertest::typeOver(w.eMaxDepth->edit(), text);
            EXPECT_TRUE(numbertest::markedRed(w.eMaxDepth->edit()));
            // Focus is moved away first, so the check below shows that the command itself puts
            // focus back in the box.
            w.rSVFirst->setFocus();
            command();
            EXPECT_EQ(shownTexts(), std::vector<QString>{QString("Max Depth: \"%1\" is not a whole number. Nothing "
                                                                 "was stored.")
                                                             .arg(text)});
            EXPECT_TRUE(w.eMaxDepth->edit()->hasFocus());
            EXPECT_TRUE(w.isVisible());
            for (int i = 0; i < memos.size(); ++i)
                EXPECT_EQ(memos[i]->lines(), stages[i]) << memos[i]->objectName().toStdString();
        }
    }
    // Nothing at all is written across the fifteen refusals: no dated copy, no working file, no
    // stored max depth.
    EXPECT_TRUE(QDir(svpDir()).isEmpty()) << "no dated copy";
    EXPECT_TRUE(plat::findFiles(programDir(), "*.ini").isEmpty()) << "no working file";
    EXPECT_EQ(plat::IniFile(GetIniFileName()).readString("SVP", "eMaxDepth", "<none>"), "<none>");
}

// The window's close stores the max depth: leaving it with a text that is not a whole
// number (Esc) puts back the number in force and says so. One stored by hand stays in
// its box, red, and stays stored when the program closes the window, also with another
// text that is not a number typed over it.
TEST_F(SvpWindow, LeavingPutsBackTheMaxDepthInForceAndOneStoredByHandIsLeftAlone)
{
    // Typing ",5" after 120 leaves "120,5" in the box. Esc puts back 120, says so, and stores 120.
    TfSVP& w = create();
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    numbertest::typeOver(w.eMaxDepth->edit(), "120");
    w.rSVFirst->setFocus(); // left with 120
    w.eMaxDepth->edit()->setFocus();
    QTest::keyClicks(w.eMaxDepth->edit(), ",5");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.eMaxDepth->text(), "120");
    EXPECT_EQ(shownTexts(), std::vector<QString>{"Max Depth: \"120,5\" is not a whole number; 120 is put back."});
    EXPECT_EQ(plat::IniFile(GetIniFileName()).readString("SVP", "eMaxDepth", ""), "120");

    // The second part starts from a stored value that is not a number. It loads unchanged and
    // marked red, and a close keeps it stored even after "3,5" is typed over it.
    window.reset();
    plat::IniFile(GetIniFileName()).writeString("SVP", "eMaxDepth", "27,5");
    dialogs.shown.clear();
    TfSVP& again = create();
    EXPECT_EQ(again.eMaxDepth->text(), "27,5");
    EXPECT_TRUE(numbertest::markedRed(again.eMaxDepth->edit()));
    again.show();
    again.activateWindow();
    QApplication::processEvents();
    numbertest::typeOver(again.eMaxDepth->edit(), "3,5");
    again.close(); // the program's own close, at the end of the run
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(plat::IniFile(GetIniFileName()).readString("SVP", "eMaxDepth", ""), "27,5")
        << "neither the text typed nor another number replaces it";
    EXPECT_TRUE(shownTexts().empty());
}

// 2000000000 m is refused by step 2, which also empties the averaged and column stages. It is
// refused again by step 3 after the averaged lines are put back. 11000 m is accepted at both
// steps, giving 11001 lines with no further message.
TEST_F(SvpWindow, AMaxDepthBelowTheDeepestOceanIsRefused)
{
    TfSVP& w = create();
    processCast();
    const QStringList averaged = w.mSortedAveragedSV->lines();
    const QString refusal = "A depth of 2000000000 m is deeper than the deepest ocean: a sound-velocity profile "
                            "reaches at most 11000 m.";
    w.eMaxDepth->setText("2000000000");
    dialogs.shown.clear();
    w.bSVVtoAveragedSVClick();
    EXPECT_EQ(shownTexts(), std::vector<QString>{refusal});
    EXPECT_EQ(w.mSortedAveragedSV->lineCount(), 0);
    EXPECT_EQ(w.mSVPColumn->lineCount(), 0);

    w.mSortedAveragedSV->setLines(averaged);
    w.bAveragedSVtoSVPClick();
    EXPECT_EQ(shownTexts(), (std::vector<QString>{refusal, refusal}));
    EXPECT_EQ(w.mSVPColumn->lineCount(), 0);
    EXPECT_FALSE(w.bSaveClose->isEnabled());

    w.eMaxDepth->setText("11000");
    w.bSVVtoAveragedSVClick();
    EXPECT_EQ(w.mSortedAveragedSV->lineCount(), 11001);
    w.bAveragedSVtoSVPClick();
    EXPECT_EQ(w.mSVPColumn->lineCount(), 11001);
    EXPECT_TRUE(w.bSaveClose->isEnabled());
    EXPECT_EQ(shownTexts().size(), 2u);
}

// The action's name is used as it stands. Without data, or without a header naming sound velocity
// and pressure or depth, only a message appears and the search string stays as it was.
TEST_F(SvpWindow, AutoDetectionSetsTheFormatAndReports)
{
    TfSVP& w = create();
    w.AutoDedetct1->trigger();
    EXPECT_EQ(shownTexts().back(), "No data loaded. Please load a file first.");

    w.mRawSVData->setLines({"Time,Temperature,Pressure", "1,2,3"});
    w.AutoDedetct1->trigger();
    EXPECT_EQ(shownTexts().back(),
              "Could not find header line with SV and Pressure/Depth columns.\nPlease set search string manually.");
    EXPECT_EQ(w.eSearchString->text(), "%*23s %lf,%lf") << "nothing else changes";

    // The probe cast's extraction is the reference: each export of the same cast must extract the
    // same lines once its format is detected.
    const QStringList fromProbe = [&] {
        load("cast-probe.txt");
        extractSkippingWarnings();
        return w.mRawSVExtracted->lines();
    }();
    struct Case {
        const char* cast;
        const char* format;
        bool svFirst;
        const char* delimiterLine;
    };
    // The CSV has sound velocity first, in its third column, and depth in its fifth. The tab file
    // has depth first.
    for (const Case& c : {Case{"cast-export.csv", "%*[^,],%*[^,],%lf,%*[^,],%lf", true, "- Delimiter: ,"},
                          Case{"cast-export.txt", "%lf\t%*[^\t]\t%*[^\t]\t%lf", false, "- Delimiter: TAB"}}) {
        SCOPED_TRACE(c.cast);
        load(c.cast);
        w.AutoDedetct1->trigger();
        EXPECT_EQ(w.eSearchString->text(), c.format);
        EXPECT_EQ(w.rSVFirst->isChecked(), c.svFirst);
        EXPECT_EQ(w.rDFirst->isChecked(), !c.svFirst);
        const QString report = shownTexts().back();
        EXPECT_TRUE(report.startsWith("Auto-detected format:\n- Header at line: 2\n")) << report.toStdString();
        EXPECT_TRUE(report.contains(QString(c.delimiterLine) + "\n")) << report.toStdString();
        EXPECT_TRUE(report.endsWith("- Search string: " + QString(c.format)));
        extractSkippingWarnings();
        EXPECT_EQ(w.mRawSVExtracted->lines(), fromProbe);
    }
}

// A double-click on the search string restores only the search string. The Defaults action
// restores max depth and the SV-first choice.
TEST_F(SvpWindow, DefaultsAndTheDoubleClickRestoreTheFormat)
{
    TfSVP& w = create();
    w.eSearchString->setText("%lf;%lf");
    w.eMaxDepth->setText("55");
    w.rDFirst->setChecked(true);
    QWidget* edit = w.eSearchString->edit();
    const QPointF p(5, 5);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, edit->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(edit, &dbl);
    EXPECT_EQ(w.eSearchString->text(), "%*23s %lf,%lf");
    EXPECT_EQ(w.eMaxDepth->text(), "55");
    EXPECT_TRUE(w.rDFirst->isChecked());

    w.Defaults1->trigger();
    EXPECT_EQ(w.eMaxDepth->text(), "200");
    EXPECT_TRUE(w.rSVFirst->isChecked());
}

// A click on the empty-column box is undone with one message. Blank lines still count as empty. A
// non-blank line lets the box stay checked, with no new message.
TEST_F(SvpWindow, UsingTheProfileNeedsAColumn)
{
    TfSVP& w = create();
    w.cUseSVP->click();
    EXPECT_FALSE(w.cUseSVP->isChecked());
    EXPECT_EQ(shownTexts(), std::vector<QString>({"SVP Column is empty. Please load or create an SVP profile first."}));

    w.mSVPColumn->setLines({" ", ""});
    w.cUseSVP->setChecked(true);
    EXPECT_FALSE(w.cUseSVP->isChecked());
    EXPECT_EQ(shownTexts().size(), 2u);

    w.mSVPColumn->setLines({"1500.00"});
    w.cUseSVP->setChecked(true);
    EXPECT_TRUE(w.cUseSVP->isChecked());
    EXPECT_EQ(shownTexts().size(), 2u);
}

// A pre-existing upper-case working file is written in place, so the program folder ends with
// exactly four .ini files. The dated copy ends its lines with CR LF.
TEST_F(SvpWindow, SaveAndCloseWritesTheDatedCopiesAndTheWorkingFiles)
{
    TfSVP& w = create();
    writeLines(programDir() + "MSVPCOLUMN.INI", {"old"});
    processCast();
    w.show();
    w.BitBtn2Click();
    EXPECT_FALSE(w.isVisible());
    for (plat::Memo* m : {w.mRawSVData, w.mRawSVExtracted, w.mSortedAveragedSV, w.mSVPColumn}) {
        const QString name = m->objectName() + ".ini";
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(readLines(svpDir() + today() + name), m->lines());
        EXPECT_EQ(readLines(plat::findFileNoCase(programDir(), name)), m->lines());
    }
    EXPECT_EQ(plat::findFiles(programDir(), "*.ini").size(), 4) << "one file per stage, whatever its case";
    EXPECT_EQ(readLines(programDir() + "MSVPCOLUMN.INI"), w.mSVPColumn->lines());
    QFile copy(svpDir() + today() + "mSVPColumn.ini");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll().endsWith("\r\n"));
}

// The day's sound-velocity folder removed since the start is made again for the
// dated copies; where it cannot be made, "Save & Close" fails and stays open.
TEST_F(SvpWindow, SaveAndCloseMakesTheDayFolderAgainOrFailsAndStaysOpen)
{
    // Removing only the day folder is recovered from. A plain file put where the sound-velocity
    // folder was makes the folder impossible to create.
    TfSVP& w = create();
    processCast();
    w.show();
    ASSERT_TRUE(QDir(QString::fromStdString(DayFolder)).removeRecursively());
    w.bSaveClose->Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(readLines(svpDir() + today() + "mSVPColumn.ini"), w.mSVPColumn->lines());

    w.show();
    ASSERT_TRUE(QDir(svpDir()).removeRecursively());
    QString blocked = svpDir();
    blocked.chop(1);
    {
        QFile blocker(blocked);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // The working files are removed so the check can show that none are written once the copies
    // fail.
    for (const QString& name : plat::findFiles(programDir(), "*.ini"))
        QFile::remove(programDir() + name);
    EXPECT_THROW(w.BitBtn2Click(), plat::FileCreateError);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(plat::findFiles(programDir(), "*.ini").isEmpty()) << "the working files come after the copies";
    QFile::remove(blocked);
}

// With cUseSVP unchecked nothing is dumped. Checked, all four stages are dumped, and an earlier
// dated copy of a stage is replaced rather than added to. It is found here with an upper-case
// extension.
TEST_F(SvpWindow, TheSaveDumpsTheStagesOnlyWhileTheProfileIsUsed)
{
    TfSVP& w = create();
    processCast();
    w.WriteSoundVelocityDumps();
    EXPECT_TRUE(QDir(svpDir()).isEmpty());

    writeLines(svpDir() + today() + "mRawSVData.ini", {"earlier"});
    w.cUseSVP->setChecked(true);
    w.WriteSoundVelocityDumps();
    EXPECT_EQ(QDir(svpDir()).entryList(QDir::Files).size(), 4);
    for (plat::Memo* m : {w.mRawSVData, w.mRawSVExtracted, w.mSortedAveragedSV, w.mSVPColumn}) {
        const QString name = today() + m->objectName() + ".INI";
        EXPECT_EQ(readLines(plat::findFileNoCase(svpDir(), name)), m->lines()) << name.toStdString();
    }
}

// ---- The exchange with the graph editor

namespace {

// Runs the "Graph" command; act works on the editor while it is shown modally.
void graphCommand(TfSVP& w, const std::function<void(TfSVPGraph&)>& act)
{
    // The timer fires inside the modal loop that bGraphClick runs. acted shows that the editor was
    // really shown. A failing ASSERT in act only returns from act, so the editor is cancelled here
    // if still open.
    bool acted = false;
    QTimer::singleShot(0, [&] {
        acted = true;
        act(*fSVPGraph);
        if (fSVPGraph->isVisible()) // a failed step of act must not leave the editor open
            fSVPGraph->bCancel->Click();
    });
    w.bGraphClick();
    EXPECT_TRUE(acted);
}

// The row of the averaged profile whose metre lies 10 m/s above both neighbours.
int spikeRow(const TfSVPGraph& g)
{
    // Returns a one-based row number, or -1 when there is no spike. The first and last points are
    // skipped because a spike needs two neighbours.
    for (size_t i = 1; i + 1 < g.Points.size(); ++i)
        if (g.Points[i].SV > g.Points[i - 1].SV + 10 && g.Points[i].SV > g.Points[i + 1].SV + 10)
            return int(i) + 1;
    return -1;
}

} // namespace

TEST_F(SvpWindow, GraphWithoutAveragedDataSays)
{
    TfSVP& w = create();
    w.bGraphClick();
    EXPECT_EQ(shownTexts(), std::vector<QString>({"No data to graph. Please process SVP data first."}));
}

// The deleted metre becomes a blank line, and every other line keeps its own depth, so the stage
// keeps its length. The editor's save empties the column and disables "Save & Close" until step 3
// runs again.
TEST_F(SvpWindow, ADeletedSpikeLeavesItsMetreEmptyAndTheColumnInLine)
{
    TfSVP& w = create();
    processCast();
    const QStringList before = w.mSortedAveragedSV->lines();
    const QStringList columnBefore = w.mSVPColumn->lines();
    int spikeMetre = -1;
    graphCommand(w, [&](TfSVPGraph& g) {
        const int row = spikeRow(g);
        ASSERT_GT(row, 0);
        spikeMetre = g.Points[row - 1].Depth;
        g.StringGrid1->setCurrentCell(row - 1, 0);
        g.bDeleteRow->Click();
        g.bSaveAndClose->Click();
    });
    ASSERT_GT(spikeMetre, 0);
    EXPECT_EQ(shownTexts().back(), "Data updated. Please regenerate SVP Column.");
    EXPECT_EQ(w.mSVPColumn->lineCount(), 0);
    EXPECT_FALSE(w.bSaveClose->isEnabled());

    const QStringList after = w.mSortedAveragedSV->lines();
    ASSERT_EQ(after.size(), before.size());
    for (int d = 0; d < after.size(); ++d) {
        if (d == spikeMetre)
            EXPECT_EQ(after[d], "");
        else
            EXPECT_EQ(after[d].section(',', 0, 0).toInt(), d) << "line " << d << ": " << after[d].toStdString();
    }

    w.bAveragedSVtoSVPClick();
    ASSERT_EQ(w.mSVPColumn->lineCount(), 201);
    // Metres above the spike keep their values within rounding. The metre after it drops by more
    // than 0.3 m/s once the spike no longer weighs on it.
    for (int e = 0; e < spikeMetre; ++e)
        EXPECT_NEAR(w.mSVPColumn->line(e).toDouble(), columnBefore[e].toDouble(), 0.011) << e;
    EXPECT_LT(w.mSVPColumn->line(spikeMetre + 1).toDouble(), columnBefore[spikeMetre + 1].toDouble() - 0.3);
}

// An edited point marked as modified is still discarded by Cancel and by the close box. Both leave
// a rejected result, the same averaged lines, the full column and no message.
TEST_F(SvpWindow, CancelOrTheCloseBoxReturnNoChange)
{
    TfSVP& w = create();
    processCast();
    const QStringList before = w.mSortedAveragedSV->lines();
    const size_t messages = shownTexts().size();
    for (int route = 0; route < 2; ++route) {
        graphCommand(w, [&](TfSVPGraph& g) {
            g.Points[3].SV = 1600;
            g.Modified = true; // as a drag leaves it
            if (route == 0)
                g.bCancel->Click();
            else
                g.close();
        });
        EXPECT_EQ(fSVPGraph->result(), QDialog::Rejected);
        EXPECT_EQ(w.mSortedAveragedSV->lines(), before);
        EXPECT_EQ(w.mSVPColumn->lineCount(), 201);
        EXPECT_TRUE(w.bSaveClose->isEnabled());
    }
    EXPECT_EQ(shownTexts().size(), messages);
}

// ---- Captions in Turkish

namespace {

// Every caption of the window's controls that the run-time translation walks.
std::vector<QString> captions(QWidget* form)
{
    // Starts with the window title, then one caption per object in findChildren order. The else-if
    // chain takes at most one caption from each object.
    std::vector<QString> result{form->windowTitle()};
    for (QObject* o : form->findChildren<QObject*>()) {
        if (auto* b = qobject_cast<QAbstractButton*>(o); b && !b->text().isEmpty())
            result.push_back(b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(o); g && !g->title().isEmpty())
            result.push_back(g->title());
        else if (auto* l = qobject_cast<QLabel*>(o); l && !l->text().isEmpty())
            result.push_back(l->text());
        else if (auto* a = qobject_cast<QAction*>(o); a && !a->text().isEmpty())
            result.push_back(a->text());
    }
    return result;
}

} // namespace

// Copies the Turkish language file from the source tree into the program's Languages folder, then
// compares the captions of both windows pairwise before and after translation. The counts must
// match, and each translated caption must differ from its English one.
TEST_F(SvpWindow, EveryCaptionOfBothWindowsHasItsTurkishText)
{
    const QString folder = programDir() + "Languages/";
    QDir().mkpath(folder);
    QFile::remove(folder + "tr.json");
    ASSERT_TRUE(QFile::copy(OVX_SOURCE_DIR "/resources/Languages/tr.json", folder + "tr.json"));
    TTranslationManager manager;
    TranslationManager = &manager;
    manager.SetLanguage("tr");
    TfSVP& w = create();
    TfSVPGraph graph(nullptr);
    for (QWidget* form : {static_cast<QWidget*>(&w), static_cast<QWidget*>(&graph)}) {
        const std::vector<QString> english = captions(form);
        TranslateForm(form);
        const std::vector<QString> turkish = captions(form);
        ASSERT_EQ(turkish.size(), english.size());
        for (size_t i = 0; i < english.size(); ++i) {
            if (english[i] == "SVP")
                continue; // the same word in both languages
            EXPECT_NE(turkish[i], english[i]) << english[i].toStdString();
        }
    }
    // Cleared so the fixture's destructor does not delete the graph, which lives on the stack
    // here.
    fSVPGraph = nullptr;
    TranslationManager = nullptr;
}
