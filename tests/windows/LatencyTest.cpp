#include "NumberBoxTyping.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "values/Shared.h"
#include "windows/Forms.h"
#include "windows/Latency.h"
#include "widgets/Dialogs.h"
#include "windows/UMsg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString storedTolerance()
{
    return plat::IniFile(GetIniFileName()).readString("LATENCY", "eLatencyTol", "<none>");
}

// The latency window and the message window on 7 May 2024, with a fresh settings
// section and an empty events log.
struct LatencyWindow : testing::Test {
    plat::TestClock clock{QDateTime(QDate(2024, 5, 7), QTime(11, 0))};
    std::unique_ptr<TFMsg> msg;
    std::unique_ptr<TfLatency> window;

    LatencyWindow()
    {
        InitSharedValues();
        plat::IniFile(GetIniFileName()).eraseSection("LATENCY");
        QDir().mkpath(QString::fromStdString(LogFolder));
        QFile::remove(eventsLog());
        msg.reset(new TFMsg(nullptr));
        window.reset(new TfLatency(nullptr));
    }
    ~LatencyWindow() override
    {
        window.reset();
        msg.reset();
        fLatency = nullptr;
        FMsg = nullptr;
    }
    static QString eventsLog() { return QString::fromStdString(LogFolder) + "2024-05-07 Events.log"; }
    static int eventRecords()
    {
        QFile f(eventsLog());
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("Auto Event:")) : 0;
    }
    // A navigation tick writing the current latency.
    void tick(const QString& current) { window->eCurrentLatency->setText(current); }
};

} // namespace

TEST_F(LatencyWindow, StartsWithTheDefaultToleranceAndItsCaptions)
{
    EXPECT_EQ(window->eLatencyTol->text(), "500");
    EXPECT_EQ(window->gLatency->title(), "Latency (milisecond)");
    EXPECT_FALSE(window->eCurrentLatency->isEnabled());
    EXPECT_FALSE(window->eLatencyAveraged->isEnabled());
    EXPECT_TRUE(window->eLatencyTol->isEnabled());
    EXPECT_FALSE(numbertest::markedRed(window->eCurrentLatency->edit())) << "no latency before the first cycle";
}

TEST_F(LatencyWindow, ColourIsLimeBelowTheToleranceAndRedFromIt)
{
    struct Case {
        const char* tolerance;
        const char* current;
        TColor colour;
    };
    const Case cases[] = {
        {"500", "499", clLime}, {"500", "500", clRed}, {"500", "501", clRed},
        {"500", "0", clLime},   {"40", "39", clLime},  {"40", "120", clRed},
    };
    for (const Case& c : cases) {
        window->eLatencyTol->setText(c.tolerance);
        tick(c.current);
        EXPECT_EQ(window->gLatency->color(), c.colour) << c.current << " against " << c.tolerance;
    }
    EXPECT_EQ(eventRecords(), 0);
}

// The tolerance is stored at each change that is a whole number; a text that is not
// one is red and not stored.
TEST_F(LatencyWindow, TheToleranceIsStoredWhileItIsAWholeNumber)
{
    window->eLatencyTol->setText("750");
    EXPECT_EQ(storedTolerance(), "750");
    window.reset(new TfLatency(nullptr));
    EXPECT_EQ(window->eLatencyTol->text(), "750");

    for (const char* text : {"7x", "27,5", "750.5", ""}) {
        window->eLatencyTol->setText(text);
        EXPECT_TRUE(numbertest::markedRed(window->eLatencyTol->edit())) << text;
        EXPECT_EQ(storedTolerance(), "750") << text;
    }
}

// A tolerance stored by hand that is no number stays in its box, red, and stays stored;
// the colour goes by 500, and the operator is told once, by the box's name.
TEST_F(LatencyWindow, AStoredToleranceThatIsNoNumberIsLeftAloneAnd500IsUsedToldOnce)
{
    plat::IniFile(GetIniFileName()).writeString("LATENCY", "eLatencyTol", "27,5");
    window.reset(new TfLatency(nullptr));
    EXPECT_EQ(window->eLatencyTol->text(), "27,5");
    EXPECT_TRUE(numbertest::markedRed(window->eLatencyTol->edit()));
    tick("499");
    EXPECT_EQ(window->gLatency->color(), clLime);
    tick("500");
    EXPECT_EQ(window->gLatency->color(), clRed);
    EXPECT_EQ(msg->Msg->lines(), QStringList({"Latency (milisecond) > Tolerence: the text is not a whole number; 500 "
                                              "is used until it can be read."}));
    EXPECT_EQ(eventRecords(), 1);
    EXPECT_EQ(storedTolerance(), "27,5");
}

// The program reads the tolerance while the window is hidden: Esc leaves no text that
// is not a whole number in the box, but the number in force, and says so.
TEST_F(LatencyWindow, LeavingPutsBackTheToleranceInForce)
{
    plat::TestDialogs dialogs;
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    QLineEdit* box = window->eLatencyTol->edit();
    numbertest::typeOver(box, "300");
    box->clearFocus(); // left with 300
    box->setFocus();
    QTest::keyClicks(box, ",5");
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(box->text(), "300");
    EXPECT_EQ(dialogs.texts(), std::vector<QString>{"Latency (milisecond) > Tolerence: \"300,5\" is not a whole "
                                                    "number; 300 is put back."});
    EXPECT_EQ(storedTolerance(), "300");
}

TEST_F(LatencyWindow, AToleranceThatIsNoNumberKeepsTheLastGoodOneAndIsReportedOnce)
{
    window->eLatencyTol->setText("300");
    tick("100");
    ASSERT_EQ(window->gLatency->color(), clLime);

    window->eLatencyTol->setText("");
    EXPECT_NO_THROW(tick("400"));
    EXPECT_EQ(window->gLatency->color(), clRed) << "400 against the last good 300";
    window->eLatencyTol->setText("3o0");
    EXPECT_NO_THROW(tick("299"));
    EXPECT_EQ(window->gLatency->color(), clLime);
    EXPECT_EQ(window->tolerance(), 300);
    EXPECT_EQ(eventRecords(), 1) << "one record however many ticks";
    EXPECT_EQ(msg->Msg->lines(), QStringList({"Latency (milisecond) > Tolerence: the text is not a whole number; 300 "
                                              "is used until it can be read."}));
    EXPECT_TRUE(msg->isVisible());

    // A good tolerance ends the fault; a new fault is reported again.
    window->eLatencyTol->setText("350");
    tick("360");
    EXPECT_EQ(window->gLatency->color(), clRed);
    window->eLatencyTol->setText("abc");
    tick("340");
    EXPECT_EQ(window->gLatency->color(), clLime) << "against 350 now";
    EXPECT_EQ(eventRecords(), 2);
}

TEST_F(LatencyWindow, ACurrentLatencyThatIsNoNumberLeavesTheColourAndIsReportedOnce)
{
    tick("100");
    ASSERT_EQ(window->gLatency->color(), clLime);
    EXPECT_NO_THROW(tick("n/a"));
    EXPECT_NO_THROW(tick("9999ms"));
    EXPECT_EQ(window->gLatency->color(), clLime);
    EXPECT_EQ(eventRecords(), 1);
    EXPECT_EQ(msg->Msg->lines(), QStringList({"Latency (milisecond) > Current: \"n/a\" is not a whole number; the "
                                              "colour stays as it was."}))
        << "the box named as the window shows it";

    tick("900");
    EXPECT_EQ(window->gLatency->color(), clRed);
    tick("?");
    EXPECT_EQ(eventRecords(), 2);
}
