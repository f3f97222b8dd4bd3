// The offsets window: its settings, its clock, the keypad and keyboard, leaving a
// number edit, and the Realtime command that starts a survey.
#include "NavTestSupport.h"

#include "app/VarnekNumericKeypad.h"
#include "app/VarnekSimpleKeyboard.h"
#include "navigation/OffsetsCheck.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using namespace navtest;

namespace {

struct OffsetsWindow : NavWindow {
    TOffsets* w = nullptr;
    int realtimeClicks = 0;

    void SetUp() override
    {
        NavWindow::SetUp();
        start();
        w = Offsets;
        // The session's own handler is not part of this window: a click is counted
        // and leaves the button down, as a started session does.
        nav->bRealtime->OnClick = [this] {
            ++realtimeClicks;
            nav->bRealtime->setDownState(true);
        };
    }
    // The three text fields go through fromUtf8 so that non-ASCII names, as in the Turkish test,
    // reach the edits intact.
    void fill(const char* a, const char* b, const char* c, const char* sv, const char* tide, const char* location,
              const char* boat, const char* surveyor)
    {
        w->OffsetA->setText(a);
        w->OffsetB->setText(b);
        w->OffsetC->setText(c);
        w->SV->setText(sv);
        w->TideHt->setText(tide);
        w->Location->setText(QString::fromUtf8(location));
        w->SurveyBoat->setText(QString::fromUtf8(boat));
        w->Surveyor->setText(QString::fromUtf8(surveyor));
    }
    // These values pass every check: A + C = 2.5 lies within 0.025 of B = 2.525, and an SV of 1500
    // lies between 1300 and 1700.
    void fillGood() { fill("1.0", "2.525", "1.5", "1500", "0.35", "Harbour", "Tern", "D. Marsh"); }
    QString logPath() const { return plat::fromAnsi(TOffsets::OffsetsLogFileName()); }
    QByteArray log() const { return bytesOf(logPath()); }
    // Only the presence of the section is checked, since the failure tests need to know whether
    // anything at all was written.
    bool offsetsStored() const { return plat::IniFile(GetIniFileName()).sectionExists("ECHOSOUNDER_OFFSETS"); }
};

// Synthesises a left press and release at (3,3) and sends them straight to the widget, so a click
// needs no window manager; the release carries no buttons held.
void clickOn(QWidget* widget)
{
    const QPointF p(3, 3);
    QMouseEvent press(QEvent::MouseButtonPress, p, widget->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, widget->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace

TEST_F(OffsetsWindow, TheFormAsDesigned)
{
    EXPECT_EQ(w->windowTitle(), "Offsets Essential for Post Processing / Recovery");
    EXPECT_EQ(w->size(), QSize(489, 185));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Until Timer1 fires, the label keeps the text it was designed with.
    EXPECT_EQ(w->time->text(), "Time") << "until the first tick";
    EXPECT_TRUE(w->Timer1->enabled());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    EXPECT_EQ(w->BitBtn1->text(), "Realtime");
    EXPECT_EQ(w->BitBtn3->text(), "Cancel");
    EXPECT_EQ(w->bSVP->text(), "Sound Velocity Profile");
    EXPECT_EQ(w->bNTRIPShow->text(), "NTRIP Client");
    for (plat::MaskEdit* e : {w->OffsetA, w->OffsetB, w->OffsetC, w->SV, w->TideHt, w->Location, w->SurveyBoat,
                              w->Surveyor}) {
        EXPECT_TRUE(w->rect().contains(e->geometry())) << e->objectName().toStdString();
        EXPECT_EQ(e->font().pixelSize(), 13) << e->objectName().toStdString();
    }
    EXPECT_EQ(w->font().pixelSize(), 11);
    EXPECT_FALSE(w->Image1->pixmap().isNull());
}

TEST_F(OffsetsWindow, TheClockShowsDateAndNineDigitTime)
{
    // TestClock fixes "now", and Timer1Timer is called directly instead of waiting a second. The
    // time is hours, minutes and seconds followed by three digits of milliseconds: 09:05:03.045
    // becomes 090503045.
    plat::TestClock clock(QDateTime(QDate(2024, 5, 7), QTime(9, 5, 3, 45)));
    w->Timer1Timer();
    EXPECT_EQ(w->time->text(), "2024-05-07 090503045");
    clock.setNow(QDateTime(QDate(2024, 5, 8), QTime(0, 0)));
    w->Timer1Timer();
    EXPECT_EQ(w->time->text(), "2024-05-08 000000000") << "also at midnight";
}

TEST_F(OffsetsWindow, EveryShowingLoadsTheStoredValues)
{
    writeSettings("[ECHOSOUNDER_OFFSETS]\nOffset A     =1.2\nOffset B=3.4\nOffset C     =2.2\nSV           =1480\n"
                  "Tide Height  =0.5\nSurveyor=Ann\nSurveyBoat=Gull\nSurveyLocation=Bay\n");
    // Hiding and showing again reloads the stored values, so text typed but never confirmed is
    // thrown away; the padded keys in the settings still match.
    w->hide();
    w->OffsetA->setText("typed, never confirmed");
    w->show();
    EXPECT_EQ(w->OffsetA->text(), "1.2") << "a padded key is the same key";
    EXPECT_EQ(w->OffsetB->text(), "3.4");
    EXPECT_EQ(w->OffsetC->text(), "2.2");
    EXPECT_EQ(w->SV->text(), "1480");
    EXPECT_EQ(w->TideHt->text(), "0.5");
    EXPECT_EQ(w->Surveyor->text(), "Ann");
    EXPECT_EQ(w->SurveyBoat->text(), "Gull");
    EXPECT_EQ(w->Location->text(), "Bay");
}

TEST_F(OffsetsWindow, ClickingAnEditOpensTheKeypadOrKeyboardOverTheMainWindow)
{
    for (plat::MaskEdit* e : {w->OffsetA, w->OffsetB, w->OffsetC, w->SV, w->TideHt}) {
        clickOn(e);
        ASSERT_NE(nav->numericKeypad(), nullptr);
        EXPECT_EQ(nav->numericKeypad()->Target, e) << e->objectName().toStdString();
        EXPECT_TRUE(nav->numericKeypad()->isVisible());
    }
    EXPECT_EQ(nav->simpleKeyboard(), nullptr);
    for (plat::MaskEdit* e : {w->Location, w->SurveyBoat, w->Surveyor}) {
        clickOn(e);
        ASSERT_NE(nav->simpleKeyboard(), nullptr);
        EXPECT_EQ(nav->simpleKeyboard()->Target, e) << e->objectName().toStdString();
    }
    // The keypad appends to the end of its Target's text: "1." plus the "0" key gives "1.0".
    w->OffsetA->setText("1.");
    nav->numericKeypad()->Target = w->OffsetA;
    nav->numericKeypad()->keys()[10]->Click(); // "0"
    EXPECT_EQ(w->OffsetA->text(), "1.0");
}

TEST_F(OffsetsWindow, LeavingANumberEditWithoutANumberKeepsTheFocusThere)
{
    plat::TestDialogs dialogs;
    w->SV->setText("15OO");
    w->OffsetA->setFocus();
    // NumberEditExit is called directly while OffsetA holds the focus; a refusal pulls the focus
    // back to SV, whose "15OO" contains letters.
    w->NumberEditExit(w->SV);
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].contains("15OO"));
    EXPECT_EQ(w->focusWidget(), w->SV);
    // An empty edit is no number either; a number passes silently.
    w->TideHt->setText("");
    w->NumberEditExit(w->TideHt);
    EXPECT_EQ(dialogs.texts().size(), 2u);
    // Spaces around a number are accepted without a message.
    w->OffsetB->setText(" 2.5 ");
    w->NumberEditExit(w->OffsetB);
    EXPECT_EQ(dialogs.texts().size(), 2u);
    // The text edits have no such check.
    EXPECT_FALSE(bool(w->Location->OnExit));
    EXPECT_TRUE(bool(w->OffsetC->OnExit));
}

TEST_F(OffsetsWindow, CancelAndEscSaveThePlacementAndClose)
{
    w->BitBtn3->Click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(plat::IniFile(GetIniFileName()).sectionExists("Offsets"));
    w->show();
    // The settings file is removed between the two closings, so finding the section again shows
    // that Esc writes the placement itself.
    QFile::remove(settingsPath());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(plat::IniFile(GetIniFileName()).sectionExists("Offsets"));
    w->FormDblClick();
    EXPECT_EQ(w->height(), 410);
}

TEST_F(OffsetsWindow, CancelEscAndTheCloseBoxCloseWithoutCheckingTheEdits)
{
    // A fresh install: every number edit is empty.
    ASSERT_EQ(w->OffsetA->text(), "");
    struct Case {
        const char* way;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"Cancel", [&] { QTest::mouseClick(w->BitBtn3, Qt::LeftButton); }},
        {"Esc", [&] { QTest::keyClick(w->OffsetA, Qt::Key_Escape); }},
        {"the close box", [&] { w->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        plat::TestDialogs dialogs;
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->OffsetA->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w->OffsetA);
        c.leave();
        // gtest evaluates the streamed message only when the check fails, and then texts() is not
        // empty, so indexing [0] is reached only when an element exists.
        EXPECT_TRUE(dialogs.texts().empty()) << dialogs.texts()[0].toStdString();
        EXPECT_FALSE(w->isVisible());
    }
    // Moving on to another edit still checks.
    plat::TestDialogs dialogs;
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->OffsetA->setFocus();
    // Clicking into OffsetB moves the focus away from the empty OffsetA, and that exit check
    // raises one message.
    QTest::mouseClick(w->OffsetB, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().size(), 1u);
}

// ---- the start of a survey

TEST_F(OffsetsWindow, AGoodStartLogsStoresPressesRealtimeAndCloses)
{
    fillGood();
    plat::TestDialogs dialogs;
    // The time is set by hand so that the log and the settings carry a known value instead of the
    // clock's.
    w->time->setText("2024-05-07 101500000");
    w->BitBtn1->Click();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(projectFiles().size(), 1) << "the project is saved";
    const QByteArray block = "\r\n\r\nOstrevan - offsets essential for post processing"
                             "\r\nTime..............................\t=2024-05-07 101500000"
                             "\r\nSurvey Location...................\t=Harbour";
    // The block starts with two CRLFs even in a new log, and TwoStarts… relies on them to separate
    // blocks.
    EXPECT_TRUE(log().startsWith(block)) << log().toStdString();
    EXPECT_TRUE(log().endsWith("\r\nSurveyor..........................\t=D. Marsh"));
    const plat::IniFile ini(GetIniFileName());
    EXPECT_EQ(ini.readSection("ECHOSOUNDER_OFFSETS"),
              QStringList({"Offset A", "Offset B", "Offset C", "SV", "Tide Height", "Time", "Surveyor", "SurveyBoat",
                           "SurveyLocation"}));
    EXPECT_EQ(ini.readString("ECHOSOUNDER_OFFSETS", "Offset B", ""), "2.525");
    EXPECT_EQ(ini.readString("ECHOSOUNDER_OFFSETS", "Time", ""), "2024-05-07 101500000");
    EXPECT_EQ(ini.readString("ECHOSOUNDER_OFFSETS", "SurveyLocation", ""), "Harbour");
    // The raw bytes are read because readString would match padded keys too; this shows the keys
    // are written with no spaces before "=".
    EXPECT_TRUE(bytesOf(settingsPath()).contains("\r\nOffset A=1.0\r\n")) << "keys are written trimmed";
    EXPECT_EQ(realtimeClicks, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(ini.sectionExists("Offsets"));
    EXPECT_TRUE(DeleteSelectedBlocked);
}

// Each case changes one field of an otherwise passing set. B = 2.53 is 0.03 from A + C = 2.5,
// beyond the 0.025 limit, and that failure moves the focus to OffsetA; SV fails just outside 1300
// and 1700.
TEST_F(OffsetsWindow, EachFailureShowsItsMessageFocusesItsEditAndWritesNothing)
{
    struct Case {
        const char* a;
        const char* b;
        const char* c;
        const char* sv;
        const char* tide;
        const char* location;
        const char* boat;
        const char* surveyor;
        const char* message;
        plat::MaskEdit* TOffsets::*focus;
    };
    const Case cases[] = {
        {"1.0", "2.53", "1.5", "1500", "0", "L", "B", "S",
         "Measurements contains error: A + C must be close enough to B.", &TOffsets::OffsetA},
        {"1.0", "2.525", "1.5", "1299.9", "0", "L", "B", "S", "Error in Sound Velocity (SV) value", &TOffsets::SV},
        {"1.0", "2.525", "1.5", "1700.1", "0", "L", "B", "S", "Error in Sound Velocity (SV) value", &TOffsets::SV},
        {"1.0", "", "1.5", "1500", "0", "L", "B", "S", "Failed! Recheck offset B", &TOffsets::OffsetB},
        {"x", "2.525", "1.5", "1500", "0", "L", "B", "S", "Failed! Recheck offset A", &TOffsets::OffsetA},
        {"1.0", "2.525", "", "1500", "0", "L", "B", "S", "Failed! Recheck offset C", &TOffsets::OffsetC},
        {"1.0", "2.525", "1.5", "", "0", "L", "B", "S", "Failed! Recheck SV value", &TOffsets::SV},
        {"1.0", "2.525", "1.5", "1500", "-", "L", "B", "S", "Failed! Recheck tide height", &TOffsets::TideHt},
        {"1.0", "2.525", "1.5", "1500", "0", "", "B", "S", "Failed! Location cannot be missing", &TOffsets::Location},
        {"1.0", "2.525", "1.5", "1500", "0", "L", "", "S", "Failed! Name/type of survey boat cannot be missing",
         &TOffsets::SurveyBoat},
        {"1.0", "2.525", "1.5", "1500", "0", "L", "B", "", "Failed! Name of surveyor cannot be missing",
         &TOffsets::Surveyor},
    };
    for (const Case& c : cases) {
        w->show();
        fill(c.a, c.b, c.c, c.sv, c.tide, c.location, c.boat, c.surveyor);
        // A new TestDialogs for each case, so texts() holds only that case's message.
        plat::TestDialogs dialogs;
        w->BitBtn1Click();
        EXPECT_EQ(dialogs.texts(), std::vector<QString>({c.message}));
        EXPECT_EQ(w->focusWidget(), w->*c.focus) << c.message;
        EXPECT_TRUE(w->isVisible()) << c.message;
        EXPECT_FALSE(plat::fileExists(logPath())) << c.message;
        EXPECT_FALSE(offsetsStored()) << c.message;
        EXPECT_EQ(realtimeClicks, 0) << c.message;
        EXPECT_FALSE(DeleteSelectedBlocked);
    }
    // The project is saved before the checks run, so every failed start still leaves a saved
    // project.
    EXPECT_FALSE(projectFiles().isEmpty()) << "the project was saved all the same";
}

TEST_F(OffsetsWindow, TheLimitsThemselvesPass)
{
    struct Case {
        const char* b;
        const char* sv;
        const char* location;
    };
    // The first case puts B at A + C + 0.025 and SV at 1300, the second B at A + C − 0.025 and SV
    // at 1700. A location of one space is not empty, so it passes.
    const Case cases[] = {{"2.525", "1300", "Harbour"}, {"2.475", "1700", " "}};
    for (const Case& c : cases) {
        w->show();
        fill("1.0", c.b, "1.5", c.sv, "0", c.location, "Tern", "Ann");
        plat::TestDialogs dialogs;
        w->BitBtn1Click();
        EXPECT_TRUE(dialogs.shown.empty()) << c.b << " " << c.sv;
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(plat::IniFile(GetIniFileName()).readString("ECHOSOUNDER_OFFSETS", "SurveyLocation", "?"), "")
        << "the blank is stored (and read back trimmed)";
}

TEST_F(OffsetsWindow, AnEmptyBAfterTheProjectWasSaved)
{
    fillGood();
    w->OffsetB->setText("");
    plat::TestDialogs dialogs;
    // A failing check comes after the auto-save and after the folders are made, so both are in
    // place even though the start is refused.
    w->BitBtn1Click();
    EXPECT_EQ(dialogs.texts(), std::vector<QString>({"Failed! Recheck offset B"}));
    EXPECT_EQ(w->focusWidget(), w->OffsetB);
    EXPECT_EQ(projectFiles().size(), 1);
    EXPECT_TRUE(eventsLog().contains("Auto-saved: "));
    EXPECT_TRUE(plat::directoryExists(plat::fromAnsi(LogFolder))) << "the folders are made before the checks";
}

TEST_F(OffsetsWindow, ANumberWithAUnitLeavesTheCommandWithTheConversionError)
{
    fillGood();
    w->OffsetC->setText("1.5m");
    plat::TestDialogs dialogs;
    // The conversion error leaves BitBtn1Click before any dialog, log, settings or Realtime click.
    EXPECT_THROW(w->BitBtn1Click(), plat::ConvertError);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(plat::fileExists(logPath()));
    EXPECT_FALSE(offsetsStored());
    EXPECT_EQ(realtimeClicks, 0);
}

TEST_F(OffsetsWindow, AClockTextWithAColonIsReportedAndTheStartGoesOn)
{
    fillGood();
    // A time containing colons is reported, but the start still goes on, and the log carries the
    // text exactly as it stands.
    w->time->setText("2024-05-07 10:15:00");
    plat::TestDialogs dialogs;
    w->BitBtn1Click();
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_EQ(dialogs.texts()[0], nav::TimeFormatMessage(true));
    EXPECT_EQ(realtimeClicks, 1);
    EXPECT_TRUE(log().contains("\t=2024-05-07 10:15:00\r\n"));
}

TEST_F(OffsetsWindow, InTurkishEveryMessageAndTheWholeBlockAreTurkish)
{
    installTurkish();
    TranslationManager->SetLanguage("tr");
    fill("1.0", "2.525", "1.5", "1500", "0.35", "Liman", "Martı", "Ölçen Kişi");
    w->OffsetA->setText("");
    plat::TestDialogs dialogs;
    // Three confirmations, each one stage further: empty A, then B = 3 against A + C = 2.5, then a
    // colon time, which reports and goes on to log the Turkish block.
    w->BitBtn1Click();
    EXPECT_EQ(dialogs.texts(), std::vector<QString>({QString::fromUtf8("Başarısız! A değerini yeniden kontrol ediniz.")}));
    w->OffsetA->setText("1.0");
    w->OffsetB->setText("3");
    w->BitBtn1Click();
    EXPECT_EQ(dialogs.texts().back(),
              QString::fromUtf8("Ölçümlerde hata var: A + C toplamı B değerine yakın olması gerekir"));
    w->OffsetB->setText("2.525");
    w->time->setText("10:15");
    w->BitBtn1Click();
    EXPECT_EQ(dialogs.texts().back(), nav::TimeFormatMessage(false));
    // The log is written in the ANSI code page, so the expected bytes pass through toAnsi too.
    const QByteArray expected = QByteArray::fromStdString(
        plat::toAnsi(QString::fromUtf8("\r\n\r\nOstrevan - veri işleme için gerekli değerler\r\n"
                                       "Zaman.......................................\t=10:15\r\n"
                                       "Yer.........................................\t=Liman\r\n"
                                       "Ölçme botu..................................\t=Martı\r\n")));
    EXPECT_TRUE(log().startsWith(expected)) << log().toStdString();
    EXPECT_TRUE(log().endsWith(QByteArray::fromStdString(
        plat::toAnsi(QString::fromUtf8("\r\nÖlçen.......................................\t=Ölçen Kişi")))));
    EXPECT_EQ(plat::IniFile(GetIniFileName()).readString("ECHOSOUNDER_OFFSETS", "Surveyor", ""),
              QString::fromUtf8("Ölçen Kişi"));
}

TEST_F(OffsetsWindow, ConfirmingWhileTheSessionRunsKeepsItRunning)
{
    // With the session already running, confirming writes the log and settings and hides the
    // window but leaves the Realtime button alone.
    nav->bRealtime->setDownState(true);
    fillGood();
    w->BitBtn1Click();
    EXPECT_EQ(realtimeClicks, 0) << "the button is not pressed again";
    EXPECT_TRUE(nav->bRealtime->downState());
    EXPECT_TRUE(log().contains("Ostrevan - offsets essential for post processing"));
    EXPECT_TRUE(offsetsStored());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(OffsetsWindow, TwoStartsOnOneDayGiveTwoBlocksSeparatedByAnEmptyLine)
{
    fillGood();
    w->BitBtn1Click();
    w->show();
    w->Surveyor->setText("Second");
    w->BitBtn1Click();
    const QByteArray text = log();
    EXPECT_EQ(text.count("Ostrevan - offsets essential for post processing"), 2);
    EXPECT_TRUE(text.contains("\t=D. Marsh\r\n\r\nOstrevan - offsets essential for post processing\r\n"));
    EXPECT_TRUE(text.endsWith("\t=Second"));
    // The first start pressed the button down, so the second found the session running.
    EXPECT_EQ(realtimeClicks, 1) << "the session already runs at the second start";
}

// When the log cannot be opened the start is not made as if it had been logged.
TEST_F(OffsetsWindow, ALogThatCannotBeOpenedStopsTheStartBeforeTheSettings)
{
    fillGood();
    // A directory with the log's name makes opening the log fail; the start stops before the
    // settings, the Realtime click and the blocking flag.
    QDir().mkpath(logPath()); // a folder in the log's place
    plat::TestDialogs dialogs;
    w->BitBtn1Click();
    EXPECT_EQ(dialogs.texts(), std::vector<QString>({nav::OffsetsLogFailedMessage(logPath(), true)}));
    EXPECT_FALSE(offsetsStored());
    EXPECT_EQ(realtimeClicks, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(DeleteSelectedBlocked);

    installTurkish();
    TranslationManager->SetLanguage("tr");
    w->BitBtn1Click();
    EXPECT_EQ(dialogs.texts().back(), nav::OffsetsLogFailedMessage(logPath(), false));
    // The directory is removed so it does not stand in the log's place afterwards.
    QDir(logPath()).removeRecursively();
}

TEST_F(OffsetsWindow, EveryCaptionHasItsTurkishEntry)
{
    installTurkish();
    std::vector<QString> english;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<plat::Label*>(c))
            english.push_back(label->text());
        else if (auto* button = qobject_cast<plat::Button*>(c))
            english.push_back(button->text());
    }
    english.push_back(w->windowTitle());
    // At least 17 captions must be gathered, so an empty widget search cannot pass the loop below
    // without checking anything.
    ASSERT_GE(english.size(), 17u);
    nav->Turkish1Click();
    // missing.log collects, one per line, the texts that had no Turkish entry when the language
    // switched.
    const QString missing = QString::fromUtf8(
        bytesOf(QString::fromStdString(TranslationManager->LanguagesFolder) + "missing.log"));
    for (const QString& text : english)
        EXPECT_FALSE(missing.split('\n').contains(text)) << text.toStdString();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Son İşlem / Kurtarma İçin Gerekli Ofsetler"));
    EXPECT_EQ(w->BitBtn3->text(), QString::fromUtf8("İptal"));
}
