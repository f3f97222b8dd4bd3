// The on-screen keypad and keyboard as a surveyor uses them on the boat's touch
// screen, under a real window manager on a private X server: a panel left up when
// the survey starts, and the panels' places while the main window is moved,
// maximized and restored. Clicks go through the X server; places are read back
// from it.
#include "NavSessionSupport.h"
#include "WindowManagerSupport.h"

#include "app/VarnekNumericKeypad.h"
#include "app/VarnekSimpleKeyboard.h"
#include "widgets/Dialogs.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <functional>
#include <ostream>

using namespace navtest;
using testsupport::clickAt;
using testsupport::clickOn;

namespace panelsinuse {

using wmtest::eventually;
using wmtest::middleOf;
using wmtest::onScreen;

// The window's client area on the screen as the X server has it; empty when
// xwininfo cannot tell.
QRect clientOnTheServer(const QWidget* window)
{
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-id", QString::number(testsupport::windowId(window))});
    if (!xwininfo.waitForFinished(10000) || xwininfo.exitCode() != 0)
        return {};
    const QString text = QString::fromLatin1(xwininfo.readAllStandardOutput());
    const auto number = [&text](const char* label) {
        const QRegularExpressionMatch m = QRegularExpression(QString(label) + ":\\s*(-?\\d+)").match(text);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

// Until the window stands where this program put it, as the server has it: a
// click computed from the program's idea of the place then lands where meant.
bool serverHasItsPlace(const QWidget* window)
{
    return eventually([window] { return clientOnTheServer(window).topLeft() == window->mapToGlobal(QPoint()); });
}

// Until the window is shown, exposed and where this program put it. (A window
// shown again may not learn its frame again under every window manager, so
// wmtest::onScreen() may wait for it in vain.)
bool shownWhereItIs(const QWidget* window)
{
    const bool shown = eventually([window] {
        return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
    });
    return shown && serverHasItsPlace(window);
}

std::string placeText(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// The screen's free area, where a window manager lets windows stand.
QRect freeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Where the panel belongs over the main window's client area as the server has
// it now: the keypad 10 pixels from its right and bottom edges, the keyboard
// centred across it, 10 pixels from the bottom.
QPoint placeOver(const QRect& main, const QWidget* panel, bool centred)
{
    const int x = centred ? main.x() + (main.width() - panel->width()) / 2 : main.right() + 1 - 10 - panel->width();
    return {x, main.bottom() + 1 - 10 - panel->height()};
}

} // namespace panelsinuse

using namespace panelsinuse;

namespace {

// The main window with its ports on pseudo-terminals, the test survey set up and
// every value the start of a survey checks filled in; the tide is 0, as in a
// survey without tide.
struct OnScreenPanels : NavSurveyInUse {
    void startTheSurveyWindows()
    {
        startWithPorts();
        setOffsets("0.5", "1500", "1.5", "0");
        Offsets->OffsetB->setText("2.0");
        Offsets->Location->setText("Harbour");
        Offsets->SurveyBoat->setText("Tern");
        Offsets->Surveyor->setText("D. Marsh");
    }
};

} // namespace

// The keypad is up over the map on the box last clicked when "Realtime" starts the
// survey: it goes with the offsets window, and a touch where its "5" stood (or a
// click that still reaches its key) changes neither the box nor the values of the
// survey rows, which come from the boxes of the hidden window.
TEST_F(OnScreenPanels, UnderAWindowManager_AKeypadLeftUpChangesNothingTheSurveyUses)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    startTheSurveyWindows();
    Offsets->move(40, 120); // clear of the panels over the bottom of the main window
    ASSERT_TRUE(serverHasItsPlace(Offsets));
    struct Case {
        const char* box;
        plat::MaskEdit* TOffsets::*edit;
        std::size_t column; // of the survey row
        const char* value;
    };
    const Case cases[] = {
        {"Tide Ht", &TOffsets::TideHt, 16, "0.00"},
        {"A (draft)", &TOffsets::OffsetA, 13, "0.50"},
        {"SV", &TOffsets::SV, 12, "1500.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        if (!Offsets->isVisible())
            nav->Offsets1->trigger();
        ASSERT_TRUE(shownWhereItIs(Offsets));
        plat::MaskEdit* box = Offsets->*c.edit;
        const QString before = box->text();
        ASSERT_TRUE(clickOn(box, middleOf(box)));
        ASSERT_TRUE(eventually([this, box] {
            return nav->numericKeypad() && nav->numericKeypad()->isVisible() && nav->numericKeypad()->Target == box;
        }));
        TVarnekNumericKeypad* pad = nav->numericKeypad();
        ASSERT_TRUE(onScreen(pad));
        plat::SpeedButton* five = pad->keys()[4];
        const QPoint whereFiveStood = testsupport::screenPoint(five, middleOf(five));

        ASSERT_TRUE(clickOn(Offsets->BitBtn1, middleOf(Offsets->BitBtn1))); // "Realtime"
        ASSERT_TRUE(eventually([] { return SessionRunning && !Offsets->isVisible(); }));
        EXPECT_TRUE(dialogs.texts().empty());
        EXPECT_TRUE(eventually([pad] { return !pad->isVisible(); })) << "the keypad stays over the map";

        ASSERT_TRUE(clickAt(whereFiveStood));
        five->Click();
        EXPECT_EQ(box->text(), before);
        positionAndDepth();
        const std::vector<std::string> row = lastRow();
        ASSERT_GT(row.size(), c.column);
        EXPECT_EQ(row[c.column], c.value);
        nav->bRealtime->Click(); // the session stops; the next case starts another
        ASSERT_FALSE(SessionRunning);
    }
}

// The panels stand whole on the screen at their places over the main window as it
// is now: opened while it is maximized and then restored (after it was moved from
// its first place), and opened while it is normal and then maximized.
TEST_F(NavWindow, UnderAWindowManager_ThePanelsStayWholeOnTheScreenAtTheirPlacesOverTheMainWindow)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    plat::TestDialogs dialogs; // a message is kept, not waited for
    start();
    Offsets->OffsetA->setText("0.5"); // a number: leaving the box shows no message
    ASSERT_TRUE(onScreen(nav.get()));
    ASSERT_TRUE(onScreen(Offsets));
    Offsets->move(300, 100); // clear of the panels over the bottom of the main window
    ASSERT_TRUE(serverHasItsPlace(Offsets));
    const QSize normalSize = nav->size();
    nav->move(30, 60);
    ASSERT_TRUE(serverHasItsPlace(nav.get()));

    const auto maximize = [this] {
        nav->showMaximized();
        return eventually([this] {
            return nav->isMaximized() && clientOnTheServer(nav.get()).width() == freeArea().width();
        });
    };
    const auto restore = [this, normalSize] {
        nav->showNormal();
        return eventually([this, normalSize] {
            return !nav->isMaximized() && clientOnTheServer(nav.get()).size() == normalSize;
        });
    };
    const auto openPanels = [this] {
        if (!clickOn(Offsets->OffsetA, middleOf(Offsets->OffsetA))
            || !clickOn(Offsets->Location, middleOf(Offsets->Location)))
            return false;
        return eventually([this] {
                   return nav->numericKeypad() && nav->numericKeypad()->isVisible() && nav->simpleKeyboard()
                          && nav->simpleKeyboard()->isVisible();
               })
               && onScreen(nav->numericKeypad()) && onScreen(nav->simpleKeyboard());
    };
    // Each panel whole on the screen's free area, at its place over the main window.
    const auto expectPlaced = [this](const char* when) {
        SCOPED_TRACE(when);
        const struct {
            const QWidget* panel;
            bool centred;
        } panels[] = {{nav->numericKeypad(), false}, {nav->simpleKeyboard(), true}};
        const auto placed = [&panels] {
            const QRect main = clientOnTheServer(FNav);
            for (const auto& p : panels) {
                const QRect at = clientOnTheServer(p.panel);
                if (at.topLeft() != placeOver(main, p.panel, p.centred) || !freeArea().contains(at))
                    return false;
            }
            return true;
        };
        eventually(placed);
        const QRect main = clientOnTheServer(FNav);
        for (const auto& p : panels) {
            const QRect at = clientOnTheServer(p.panel);
            SCOPED_TRACE(std::string(p.panel->metaObject()->className()) + " at " + placeText(at)
                         + " over the client area at " + placeText(main));
            EXPECT_TRUE(freeArea().contains(at));
            EXPECT_EQ(at.topLeft(), placeOver(main, p.panel, p.centred));
        }
    };

    // Opened while maximized, then restored.
    ASSERT_TRUE(maximize());
    ASSERT_TRUE(openPanels());
    expectPlaced("opened while maximized");
    ASSERT_TRUE(restore());
    expectPlaced("restored");

    // Put away by their Enter keys, opened while normal, then maximized.
    nav->numericKeypad()->keys()[11]->Click();
    nav->simpleKeyboard()->enterKey()->Click();
    ASSERT_TRUE(openPanels());
    expectPlaced("opened while normal");
    ASSERT_TRUE(maximize());
    expectPlaced("maximized");
    EXPECT_TRUE(dialogs.texts().empty());
}

// Each test above in a child process of its own, on a private X server under each
// window manager.
namespace panelsinuse {

struct PanelsRun {
    const char* test;
    testsupport::WindowManager manager;
};

void PrintTo(const PanelsRun& run, std::ostream* out)
{
    *out << run.test << " under " << testsupport::windowManagerName(run.manager);
}

constexpr const char* kLeftUp = "AKeypadLeftUpChangesNothingTheSurveyUses";
constexpr const char* kPlaces = "ThePanelsStayWholeOnTheScreenAtTheirPlacesOverTheMainWindow";

} // namespace panelsinuse

class OnScreenPanelsUnder : public testing::TestWithParam<PanelsRun> {};

TEST_P(OnScreenPanelsUnder, AWindowManager)
{
    testsupport::expectPassOnXvfb(QString("*.UnderAWindowManager_") + GetParam().test, 1, "1024x768x24",
                                  GetParam().manager);
}

INSTANTIATE_TEST_SUITE_P(Each, OnScreenPanelsUnder,
                         testing::Values(PanelsRun{kLeftUp, testsupport::WindowManager::Openbox},
                                         PanelsRun{kLeftUp, testsupport::WindowManager::Metacity},
                                         PanelsRun{kPlaces, testsupport::WindowManager::Openbox},
                                         PanelsRun{kPlaces, testsupport::WindowManager::Metacity}),
                         [](const testing::TestParamInfo<PanelsRun>& info) {
                             return std::string(info.param.test) + "_"
                                    + testsupport::windowManagerName(info.param.manager);
                         });
