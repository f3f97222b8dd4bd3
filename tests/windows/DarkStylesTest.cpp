// Windows that colour a control themselves colour its text with it, so that a dark
// style never writes light text on a light background; texts read (4.5:1) on what
// their controls are drawn with, in every style and every state of a control.
#include "NavSessionSupport.h"
#include "PaintedContrast.h"

#include "app/VarnekNumericKeypad.h"
#include "widgets/ColorBox.h"
#include "widgets/QtColor.h"
#include "widgets/ThemeManager.h"
#include "windows/Latency.h"

#include <QApplication>
#include <QToolBar>
#include <functional>

using namespace navtest;

namespace {

// The contrast text needs to read well (WCAG 2, level AA).
constexpr double kReadable = 4.5;

struct DarkStyles : NavSessionWindow {
    QString before;
    // Texts measured below the contrast needed, one line each.
    QStringList unreadable;

    void SetUp() override
    {
        NavSessionWindow::SetUp();
        before = plat::ThemeManager::activeStyleName();
    }
    void TearDown() override
    {
        plat::ThemeManager::apply(before);
        NavSessionWindow::TearDown();
        unsetenv("OVX_SERIAL_MAP");
        plat::Locations::reload();
    }
    static void apply(const QString& style)
    {
        ASSERT_TRUE(plat::ThemeManager::apply(style));
        QApplication::processEvents(); // the palette change reaches every widget
    }
    // Measures the control's painted text and notes it when it does not read.
    template <class Control>
    painted::TextContrast measure(Control* control, const QString& where)
    {
        const painted::TextContrast c = painted::textContrast(control);
        if (c.ratio < kReadable)
            unreadable << QString("%1: %2 on %3, %4:1")
                              .arg(where, c.text.name(), c.background.name())
                              .arg(c.ratio, 0, 'f', 2);
        return c;
    }
};

// A state a tool-bar button is put into; what it returns puts the button back.
struct ButtonState {
    const char* name;
    std::function<std::function<void()>(plat::ToolButton*)> enter;
};

const ButtonState kButtonStates[] = {
    {"normal", [](plat::ToolButton*) { return [] {}; }},
    {"under the mouse",
     [](plat::ToolButton* b) {
         b->setAttribute(Qt::WA_UnderMouse, true);
         return [b] { b->setAttribute(Qt::WA_UnderMouse, false); };
     }},
    {"down",
     [](plat::ToolButton* b) {
         const bool was = b->downState();
         b->setDownState(true);
         return [b, was] { b->setDownState(was); };
     }},
    {"pressed",
     [](plat::ToolButton* b) {
         b->setDown(true);
         return [b] { b->setDown(false); };
     }},
    {"disabled",
     [](plat::ToolButton* b) {
         const bool was = b->isEnabled();
         b->setEnabled(false);
         return [b, was] { b->setEnabled(was); };
     }},
};

} // namespace

TEST_F(DarkStyles, TextReadsOnTheBackgroundsTheWindowsSet)
{
    setenv("OVX_SERIAL_MAP", "COM8=/nonexistent/gnss;COM9=/nonexistent/sounder", 1);
    plat::Locations::reload();
    start();
    FGPS->Port->setText("COM8");
    FGPS->SPort->setText("COM9");
    // A session started and stopped (the ports do not open) has coloured the tool bar.
    nav->bRealtime->Click();
    nav->bRealtime->Click();
    nav->ShowNumericKeypad(Offsets->OffsetA);
    fRealtime->GPSGroupBox->setColor(clLime);
    for (const char* style : {"Dark", "Carbon", "Slate", "Light"}) {
        SCOPED_TRACE(style);
        ASSERT_TRUE(plat::ThemeManager::apply(style));
        QApplication::processEvents(); // the palette change reaches every widget
        struct Case {
            const char* where;
            QColor text, background;
        };
        const QPalette bar = nav->bRealtime->palette();
        const QPalette key = nav->numericKeypad()->findChildren<plat::SpeedButton*>().at(0)->palette();
        const Case cases[] = {
            {"offsets edit", Offsets->OffsetA->palette().color(QPalette::Text),
             Offsets->OffsetA->palette().color(QPalette::Base)},
            {"realtime tool bar", bar.color(QPalette::ButtonText), nav->tRealtime->palette().color(QPalette::Window)},
            {"navigation settings caption", Navset->palette().color(QPalette::WindowText),
             Navset->palette().color(QPalette::Window)},
            {"realtime window caption", fRealtime->palette().color(QPalette::WindowText),
             fRealtime->palette().color(QPalette::Window)},
            {"coloured group", fRealtime->GPSGroupBox->palette().color(QPalette::WindowText),
             fRealtime->GPSGroupBox->palette().color(QPalette::Window)},
            {"keypad key", key.color(QPalette::ButtonText), key.color(QPalette::Button)},
        };
        for (const Case& c : cases)
            EXPECT_GE(plat::contrastRatio(c.text, c.background), 3.0)
                << c.where << ": " << c.text.name().toStdString() << " on " << c.background.name().toStdString();
    }
}

TEST_F(DarkStyles, ToolBarButtonsReadInEveryStateAndStyle)
{
    startWithPorts();
    nav->resize(1600, 900); // every button on its bar, none in an extension menu
    QApplication::processEvents();
    struct Bar {
        const char* name;
        QToolBar* bar;
    };
    const Bar bars[] = {{"realtime bar", nav->tRealtime}, {"drawing bar", nav->tDraw}, {"shape bar", nav->tShape}};
    auto measureBars = [&](const char* phase) {
        for (const QString& style : plat::ThemeManager::styleNames()) {
            apply(style);
            for (const Bar& bar : bars)
                for (plat::ToolButton* b : bar.bar->findChildren<plat::ToolButton*>(Qt::FindDirectChildrenOnly))
                    for (const ButtonState& state : kButtonStates) {
                        const auto back = state.enter(b);
                        measure(b, QString("%1, %2, %3, %4 \"%5\" %6")
                                       .arg(phase, style, bar.name, b->objectName(), b->text(), state.name));
                        back();
                    }
        }
    };

    // A session: the receiver's port opens and puts "Stop" down on the green bar.
    nav->bRealtime->Click();
    ASSERT_TRUE(nav->bRealtime->downState());
    ASSERT_EQ(nav->bRealtime->text(), "Stop");
    measureBars("session");
    for (const QString& style : plat::ThemeManager::styleNames()) {
        SCOPED_TRACE(style.toStdString());
        apply(style);
        EXPECT_EQ(nav->tRealtime->palette().color(QPalette::Window), plat::toQColor(clGreen));
        EXPECT_EQ(painted::textContrast(nav->tbRunline).background, plat::toQColor(clGreen))
            << "a button at rest shows the bar's green";
    }

    // Stopped: the bar takes the button face of each style applied afterwards.
    nav->bRealtime->Click();
    ASSERT_EQ(nav->bRealtime->text(), "Start");
    measureBars("stopped");
    EXPECT_EQ(nav->tRealtime->palette().color(QPalette::Window),
              plat::ThemeManager::paletteOf(plat::ThemeManager::styleNames().last())->color(QPalette::Button));

    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.size() << " unreadable:\n"
                                      << unreadable.join('\n').toStdString();
}

TEST_F(DarkStyles, RunlineGeneratorTextsReadInEveryStyle)
{
    start();
    fRunline1->show();
    const std::vector<TWorldPoint> threePoints{{500000, 4500000}, {500050, 4500000}, {500100, 4500020}};
    struct Status {
        const char* what;
        std::function<void()> reach;
        TColor own; // the colour the window gives the status
    };
    const Status statuses[] = {
        {"no route", [] { fRunline1->bClear->Click(); }, clGray},
        {"drawing", [] { fRunline1->bDrawRoute->Click(); }, clBlue},
        {"one point", [] { fRunline1->SetRoute({{500000, 4500000}}); }, clRed},
        {"three points", [&] { fRunline1->SetRoute(threePoints); }, clGreen},
    };
    // Each status stays while the styles change under it.
    for (const Status& status : statuses) {
        status.reach();
        for (const QString& style : plat::ThemeManager::styleNames()) {
            apply(style);
            const QString where = style + ", " + status.what + " \"" + fRunline1->lRouteStatus->text() + "\"";
            const painted::TextContrast c = measure(fRunline1->lRouteStatus, where);
            // Where the window's own colour reads, the status shows it.
            if (plat::contrastRatio(plat::toQColor(status.own), c.background) >= kReadable + 0.1) {
                EXPECT_EQ(fRunline1->lRouteStatus->palette().color(QPalette::WindowText), plat::toQColor(status.own))
                    << style.toStdString() << ", " << status.what;
            }
        }
    }
    for (const QString& style : plat::ThemeManager::styleNames()) {
        apply(style);
        measure(fRunline1->bGenerate, style + ", Generate");
        fRunline1->bGenerate->setAttribute(Qt::WA_UnderMouse, true);
        measure(fRunline1->bGenerate, style + ", Generate under the mouse");
        fRunline1->bGenerate->setAttribute(Qt::WA_UnderMouse, false);
    }
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.size() << " unreadable:\n"
                                      << unreadable.join('\n').toStdString();
}

TEST_F(DarkStyles, LatencyValuesReadInEveryStyleAndColour)
{
    start();
    auto* latency = new TfLatency(nav.get());
    latency->show();
    latency->eLatencyTol->setText("500");
    latency->eLatencyAveraged->setText("431");
    QApplication::processEvents();
    latency->eLatencyTol->edit()->clearFocus(); // no text cursor in the pictures
    struct Tick {
        const char* current;
        TColor group; // the colour the tick gives the group
    };
    const Tick ticks[] = {{"120", clLime}, {"620", clRed}};
    for (const QString& style : plat::ThemeManager::styleNames()) {
        apply(style);
        for (const Tick& tick : ticks) {
            latency->eCurrentLatency->setText(tick.current);
            ASSERT_EQ(latency->gLatency->color(), tick.group);
            const QString where = style + ", " + tick.current + " ms, ";
            for (plat::LabeledEdit* e : {latency->eCurrentLatency, latency->eLatencyAveraged, latency->eLatencyTol}) {
                measure(e->edit(), where + e->objectName() + " value");
                measure(e->label(), where + e->objectName() + " caption");
            }
        }
    }
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.size() << " unreadable:\n"
                                      << unreadable.join('\n').toStdString();
}
