// The offsets window during a running survey, under a real window manager on a
// private X server: the operator opens it to look at the values or to change one,
// types with the keyboard or the on-screen keypad, and leaves it with "Cancel",
// Esc, its close box or "Realtime". Only what "Realtime" accepted reaches the
// survey's rows, the same as the offsets log and the settings hold. Clicks and
// keys go through the X server; the ports are pseudo-terminals.
#include "NavSessionSupport.h"
#include "WindowManagerSupport.h"

#include "app/VarnekNumericKeypad.h"

#include <QStringList>
#include <functional>

using namespace navtest;
using testsupport::clickOn;
using testsupport::pressKeys;
using wmtest::eventually;
using wmtest::middleOf;
using wmtest::onScreen;

namespace offsetsinasurvey {

const char* const kLogTitle = "offsets essential for post processing";

QByteArray offsetsLog() { return bytesOf(plat::fromAnsi(TOffsets::OffsetsLogFileName())); }

int logBlocks() { return int(offsetsLog().count(kLogTitle)); }

// The last block of the offsets log, from its title on.
QByteArray lastLogBlock()
{
    const QByteArray log = offsetsLog();
    return log.mid(log.lastIndexOf(kLogTitle));
}

struct OffsetsInASurvey : NavSurveyInUse {

    // The survey started as the operator starts it: the offsets typed in and
    // confirmed with "Realtime" (A 0.5, B 2.0, C 1.5, SV 1500, Tide Ht 0).
    void startTheSurvey()
    {
        startWithPorts();
        ASSERT_TRUE(onScreen(Offsets));
        Offsets->move(40, 120); // clear of the keypad over the bottom of the main window
        ASSERT_TRUE(onScreen(Offsets));
        const std::pair<plat::MaskEdit*, const char*> typed[] = {
            {Offsets->OffsetA, "0.5"}, {Offsets->OffsetB, "2.0"},    {Offsets->OffsetC, "1.5"},
            {Offsets->SV, "1500"},     {Offsets->TideHt, "0"},       {Offsets->Location, "Harbour"},
            {Offsets->SurveyBoat, "Tern"}, {Offsets->Surveyor, "D. Marsh"},
        };
        for (const auto& [edit, text] : typed)
            edit->setText(text);
        ASSERT_TRUE(clickOn(Offsets->BitBtn1, middleOf(Offsets->BitBtn1)));
        ASSERT_TRUE(eventually([] { return SessionRunning && !Offsets->isVisible(); }));
        ASSERT_EQ(messages(), "");
        ASSERT_EQ(logBlocks(), 1);
        expectConfirmedRow("the start");
    }

    // Window > Offsets..., as the operator opens it.
    void openTheWindow()
    {
        nav->Offsets1->trigger();
        ASSERT_TRUE(onScreen(Offsets));
    }

    // A row written now carries the values confirmed at the start.
    void expectConfirmedRow(const std::string& when)
    {
        SCOPED_TRACE(when);
        positionAndDepth();
        const std::vector<std::string> row = lastRow();
        ASSERT_GT(row.size(), column::RtkTide);
        EXPECT_EQ(row[column::TrueDepthHi], "7.70");
        EXPECT_EQ(row[column::SoundVelocity], "1500.00");
        EXPECT_EQ(row[column::Draft], "0.50");
        EXPECT_EQ(row[column::ManualTide], "0.00");
        EXPECT_EQ(row[column::RtkTide], "38.50"); // 40 m of antenna less C
    }

    // Types into the box as the operator does: a click into it (which brings the
    // keypad up), then the keys, or the keypad's digits when keypadDigits is set.
    void typeInto(plat::MaskEdit* box, const QStringList& keys, const char* keypadDigits, const QString& expected)
    {
        ASSERT_TRUE(clickOn(box, middleOf(box)));
        ASSERT_TRUE(eventually([this, box] {
            return nav->numericKeypad() && nav->numericKeypad()->isVisible() && nav->numericKeypad()->Target == box;
        }));
        ASSERT_TRUE(pressKeys({"End"}));
        if (keypadDigits) {
            TVarnekNumericKeypad* pad = nav->numericKeypad();
            ASSERT_TRUE(onScreen(pad));
            for (const char* digit = keypadDigits; *digit; ++digit) {
                plat::SpeedButton* key = nullptr;
                for (plat::SpeedButton* k : pad->keys())
                    if (k->text() == QString(QChar(*digit)))
                        key = k;
                ASSERT_NE(key, nullptr) << *digit;
                ASSERT_TRUE(clickOn(key, middleOf(key)));
            }
        } else {
            ASSERT_TRUE(pressKeys(keys));
        }
        EXPECT_TRUE(eventually([box, expected] { return box->text() == expected; }, 3000))
            << box->text().toStdString();
    }
};

} // namespace offsetsinasurvey

using namespace offsetsinasurvey;

// What the operator types and then drops never reaches a row: "Cancel", Esc and the
// close box, a value "Realtime" refuses, and a draft while it is being typed. The
// window shows the confirmed values again at its next showing, the rows keep them,
// and the offsets log keeps its one block.
TEST_F(OffsetsInASurvey, UnderAWindowManager_OnlyConfirmedOffsetsReachTheRows)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    ASSERT_NO_FATAL_FAILURE(startTheSurvey());
    enum class Leave { Cancel, Esc, CloseBox, RefusedThenCancel, RowWhileUpThenCancel };
    struct Case {
        const char* what;
        plat::MaskEdit* TOffsets::*box;
        QStringList keys;
        const char* keypadDigits;
        const char* typed; // the box's text then
        Leave leave;
        const char* confirmed; // what the box shows again at the next showing
    };
    const Case cases[] = {
        {"SV, Cancel", &TOffsets::SV, {"1"}, nullptr, "15001", Leave::Cancel, "1500"},
        {"Tide Ht, Esc", &TOffsets::TideHt, {"1"}, nullptr, "01", Leave::Esc, "0"},
        {"C on the keypad, the close box", &TOffsets::OffsetC, {}, "1", "1.51", Leave::CloseBox, "1.5"},
        {"SV refused by Realtime", &TOffsets::SV, {"1"}, nullptr, "15001", Leave::RefusedThenCancel, "1500"},
        {"A typed while rows come", &TOffsets::OffsetA, {"1"}, nullptr, "0.51", Leave::RowWhileUpThenCancel, "0.5"},
        {"Tide Ht on the keypad, Esc", &TOffsets::TideHt, {}, "5", "05", Leave::Esc, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(openTheWindow());
        plat::MaskEdit* box = Offsets->*c.box;
        ASSERT_NO_FATAL_FAILURE(typeInto(box, c.keys, c.keypadDigits, c.typed));
        switch (c.leave) {
        case Leave::Cancel:
            ASSERT_TRUE(clickOn(Offsets->BitBtn3, middleOf(Offsets->BitBtn3)));
            break;
        case Leave::Esc:
            ASSERT_TRUE(pressKeys({"Escape"}));
            break;
        case Leave::CloseBox:
            ASSERT_TRUE(wmtest::clickCloseBox(Offsets));
            break;
        case Leave::RefusedThenCancel:
            ASSERT_TRUE(clickOn(Offsets->BitBtn1, middleOf(Offsets->BitBtn1)));
            ASSERT_TRUE(eventually([this] { return messages() == "Error in Sound Velocity (SV) value"; }));
            dialogs.shown.clear();
            EXPECT_TRUE(Offsets->isVisible());
            expectConfirmedRow("refused, the window still up");
            ASSERT_TRUE(clickOn(Offsets->BitBtn3, middleOf(Offsets->BitBtn3)));
            break;
        case Leave::RowWhileUpThenCancel:
            expectConfirmedRow("typed, the window still up");
            ASSERT_TRUE(clickOn(Offsets->BitBtn3, middleOf(Offsets->BitBtn3)));
            break;
        }
        ASSERT_TRUE(eventually([] { return !Offsets->isVisible(); }));
        EXPECT_TRUE(SessionRunning);
        expectConfirmedRow("left");
        openTheWindow();
        EXPECT_EQ(box->text(), c.confirmed);
        expectConfirmedRow("shown again");
        ASSERT_TRUE(clickOn(Offsets->BitBtn3, middleOf(Offsets->BitBtn3)));
        ASSERT_TRUE(eventually([] { return !Offsets->isVisible(); }));
        expectConfirmedRow("hidden again");
    }
    EXPECT_EQ(logBlocks(), 1);
}

// A value confirmed with "Realtime" during the survey is in the next rows and in
// the offsets log; the session goes on.
TEST_F(OffsetsInASurvey, UnderAWindowManager_AValueConfirmedDuringTheSurveyIsInTheNextRowsAndTheLog)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    ASSERT_NO_FATAL_FAILURE(startTheSurvey());
    openTheWindow();
    ASSERT_TRUE(clickOn(Offsets->TideHt, middleOf(Offsets->TideHt)));
    ASSERT_TRUE(pressKeys({"ctrl+a", "0", "period", "2", "5"}));
    ASSERT_TRUE(eventually([] { return Offsets->TideHt->text() == "0.25"; }, 3000));
    ASSERT_TRUE(clickOn(Offsets->BitBtn1, middleOf(Offsets->BitBtn1)));
    ASSERT_TRUE(eventually([] { return !Offsets->isVisible(); }));
    EXPECT_EQ(messages(), "");
    EXPECT_TRUE(SessionRunning);
    positionAndDepth();
    const std::vector<std::string> row = lastRow();
    ASSERT_GT(row.size(), column::ManualTide);
    EXPECT_EQ(row[column::ManualTide], "0.25");
    EXPECT_EQ(row[column::ElevationHi], "-7.45") << "the elevation: tide less the true depth";
    EXPECT_EQ(logBlocks(), 2);
    EXPECT_TRUE(lastLogBlock().contains("Tide Height.......................\t=0.25"))
        << lastLogBlock().toStdString();
}

// Each test above in a child process of its own, on a private X server under openbox.
class OffsetsInASurveyUnder : public testing::TestWithParam<const char*> {};

TEST_P(OffsetsInASurveyUnder, Openbox)
{
    testsupport::expectPassOnXvfb(QString("OffsetsInASurvey.UnderAWindowManager_") + GetParam(), 1, "1024x768x24",
                                  testsupport::WindowManager::Openbox);
}

INSTANTIATE_TEST_SUITE_P(Each, OffsetsInASurveyUnder,
                         testing::Values("OnlyConfirmedOffsetsReachTheRows",
                                         "AValueConfirmedDuringTheSurveyIsInTheNextRowsAndTheLog"));
