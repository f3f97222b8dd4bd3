// Windows that colour a control themselves colour its text with it, so that a dark
// style never writes light text on a light background.
#include "NavTestSupport.h"

#include "app/VarnekNumericKeypad.h"
#include "widgets/ColorBox.h"
#include "widgets/ThemeManager.h"

#include <QApplication>
#include <QToolBar>
#include <algorithm>
#include <cmath>

using namespace navtest;

namespace {

double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct DarkStyles : NavWindow {
    QString before;
    void SetUp() override
    {
        NavWindow::SetUp();
        before = plat::ThemeManager::activeStyleName();
    }
    void TearDown() override
    {
        plat::ThemeManager::apply(before);
        NavWindow::TearDown();
        unsetenv("OVX_SERIAL_MAP");
        plat::Locations::reload();
    }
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
            EXPECT_GE(contrast(c.text, c.background), 3.0)
                << c.where << ": " << c.text.name().toStdString() << " on " << c.background.name().toStdString();
    }
}
