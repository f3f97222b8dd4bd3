// The device settings window's number boxes: SAVE & LOCK SETTINGS refuses while one
// holds a text that is not a number, leaving the window puts back the values in force,
// and a value stored by hand that is no number leaves the design value in force.
#include "DeviceSettingsSupport.h"
#include "support/FileReplacements.h"

#include "widgets/NumberBox.h"

using namespace devtest;

namespace {

struct Box {
    QLineEdit* (*of)(TFGPS*);
    const char* name; // as the window shows it
    bool whole;
};

#define BOX(expr) [](TFGPS* g) -> QLineEdit* { return expr; }

const Box kBoxes[] = {
    {BOX(g->BaudRate->lineEdit()), "GPS Settings > GPS Port Settings > Baud Rate", true},
    {BOX(g->Delay->lineEdit()), "GPS Settings > Optional Settings > Delay", true},
    {BOX(g->edUDPPort), "GPS Settings > Forward Sensor Positions > Port", true},
    {BOX(g->cbSerialBaud->lineEdit()), "GPS Settings > Forward Sensor Positions > Baud", true},
    {BOX(g->SBaudRate->lineEdit()), "Sensor (SBES) Settings > NMEA Sensor Port Settings > Baud Rate", true},
    {BOX(g->SDelay->lineEdit()), "Sensor (SBES) Settings > Optional Settings > Delay", true},
    {BOX(g->edSMA), "Godetic Parameters > Ellipsoid > Semi Major Axis", false},
    {BOX(g->edIF), "Godetic Parameters > Ellipsoid > Flattening", false},
    {BOX(g->edRX), "Godetic Parameters > Transformation Parameters from WGS-84 > X Rotation", false},
    {BOX(g->edRY), "Godetic Parameters > Transformation Parameters from WGS-84 > Y Rotation", false},
    {BOX(g->edRZ), "Godetic Parameters > Transformation Parameters from WGS-84 > Z Rotation", false},
    {BOX(g->edSX), "Godetic Parameters > Transformation Parameters from WGS-84 > X Shift", false},
    {BOX(g->edSY), "Godetic Parameters > Transformation Parameters from WGS-84 > Y Shift", false},
    {BOX(g->edSZ), "Godetic Parameters > Transformation Parameters from WGS-84 > Z Shift", false},
    {BOX(g->edPPM), "Godetic Parameters > Transformation Parameters from WGS-84 > Scale Factor", false},
    {BOX(g->edCM), "Godetic Parameters > TM Parameters > Central Meridian", false},
    {BOX(g->edRL), "Godetic Parameters > TM Parameters > Reference Latitude", false},
    {BOX(g->edSF), "Godetic Parameters > TM Parameters > Scale Factor", false},
    {BOX(g->edFE), "Godetic Parameters > TM Parameters > False Easting", false},
    {BOX(g->edFN), "Godetic Parameters > TM Parameters > False Northing", false},
    {BOX(g->eLCCSP1), "Godetic Parameters > LCC Parameters > Standard Parallel 1", false},
    {BOX(g->eLCCSP2), "Godetic Parameters > LCC Parameters > Standard Parallel 2", false},
    {BOX(g->eLCCCP), "Godetic Parameters > LCC Parameters > Central Parallel", false},
    {BOX(g->eLCCM), "Godetic Parameters > LCC Parameters > Central Meridian", false},
    {BOX(g->eLCCSF), "Godetic Parameters > LCC Parameters > Scale Factor", false},
    {BOX(g->eLCCFE), "Godetic Parameters > LCC Parameters > False Easting", false},
    {BOX(g->eLCCFN), "Godetic Parameters > LCC Parameters > False Norhing", false},
    {BOX(g->edGridSpacingX), "Global Setting > Grid Settings > Grid Spacing X", false},
    {BOX(g->edGridSpacingY), "Global Setting > Grid Settings > Grid Spacing Y", false},
    {BOX(g->edDepthLabelSpacing), "Global Setting > Depth Labels > Label Spacing (m)", false},
    {BOX(g->edDepthLabelFontSize), "Global Setting > Depth Labels > Font Size", true},
    {BOX(g->edEventLabelFontSize), "Global Setting > Event Labels > Font Size", true},
    {BOX(g->eScreenshotInterval), "Global Setting > Screenshot > Inteval (second)", true},
    {BOX(g->edOverlayFontSize), "Global Setting > Depth/Speed Overlay > Font Size", true},
};

#undef BOX

std::string refusal(const Box& box, const char* typed)
{
    return std::string(box.name) + ": \"" + typed + "\""
        + (box.whole ? " is not a whole number. Nothing was stored."
                     : " is not a number (\".\" separates the decimals, as in 27.5). Nothing was stored.");
}

} // namespace

// Every number box of the window, each with a text that is not a number: the save is
// refused naming the box, its tab in front and the box in the focus, and not a byte
// of the settings file changes; "Close" then puts the box back as it was.
TEST_F(DeviceSettings, SaveAndLockRefusesATextThatIsNotANumberAndCloseKeepsTheValueInForce)
{
    make();
    gps->edCM->setText("27");
    gps->show();
    gps->activateWindow();
    QApplication::processEvents();
    plat::TestDialogs dialogs;
    const QStringList before = settingsContents();
    testsupport::FileReplacements writes(QString::fromStdString(GetIniFileName()));
    ASSERT_TRUE(writes.watching());
    for (const Box& box : kBoxes) {
        QLineEdit* edit = box.of(gps);
        SCOPED_TRACE(box.name);
        const QString inForce = edit->text();
        for (const char* typed : {"27,5", "abc", box.whole ? "27.5" : "1.2.3"}) {
            SCOPED_TRACE(typed);
            dialogs.shown.clear();
            edit->setText(typed);
            gps->LockStateCheck1->setChecked(true);
            ASSERT_EQ(dialogs.texts().size(), 1u);
            EXPECT_EQ(dialogs.texts()[0].toStdString(), refusal(box, typed));
            EXPECT_FALSE(gps->LockStateCheck1->isChecked());
            EXPECT_TRUE(gps->GPSTabSheet->isEnabled()) << "nothing locked";
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_TRUE(edit->isVisible()) << "its tab in front";
        }
        dialogs.shown.clear();
        gps->BitBtn2->Click();
        EXPECT_FALSE(gps->isVisible());
        EXPECT_EQ(edit->text(), inForce);
        ASSERT_EQ(dialogs.texts().size(), 1u);
        EXPECT_TRUE(dialogs.texts()[0].startsWith(QString(box.name) + ": \"")) << dialogs.texts()[0].toStdString();
        gps->show();
        gps->activateWindow();
        QApplication::processEvents();
    }
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(settingsContents(), before);

    // With every box a number, or empty where that means not set, the save goes through.
    dialogs.shown.clear();
    gps->edSMA->setText("");
    gps->LockStateCheck1->setChecked(true);
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_TRUE(gps->LockStateCheck1->isChecked());
    EXPECT_EQ(stored("GEODETIC_PARAMETERS", "Central_Meridian"), "27");
}

// Esc and the window manager's close put back the values in force as "Close" does; a
// box on a locked tab is left alone.
TEST_F(DeviceSettings, EscPutsBackTheValueInForceAndALockedTabIsLeftAlone)
{
    make();
    gps->show();
    QApplication::processEvents();
    plat::TestDialogs dialogs;
    gps->edCM->setText("27,5");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(gps, &esc);
    EXPECT_FALSE(gps->isVisible());
    EXPECT_EQ(gps->edCM->text(), "");
    EXPECT_EQ(dialogs.texts().size(), 1u);

    gps->show();
    gps->LockStateCheck1->setChecked(true);
    ASSERT_FALSE(gps->ParametersTabSheet->isEnabled());
    dialogs.shown.clear();
    gps->edCM->setText("27,5"); // stored by hand, as a locked box holds it
    gps->BitBtn2->Click();
    EXPECT_FALSE(gps->isVisible());
    EXPECT_EQ(gps->edCM->text(), "27,5");
    EXPECT_TRUE(dialogs.texts().empty());
}

// Values stored by hand that are no numbers stay in their boxes, red; the program
// goes by the design values and tells the operator once, by the boxes' names.
TEST_F(DeviceSettings, StoredValuesThatAreNoNumbersLeaveTheDesignValuesInForce)
{
    navtest::writeSettings("[GEODETIC_PARAMETERS]\r\nCentral_Meridian=27,5\r\n"
                           "[OVERLAY_SETTINGS]\r\nFontSize=4o\r\n"
                           "[GRID_SETTINGS]\r\nGridSpacingX=2,5\r\n"
                           "[SENSOR_FORWARD]\r\nUDPPort=1o110\r\n");
    make();
    gps->show(); // the forwarding section is read at each showing
    QApplication::processEvents();
    EXPECT_EQ(gps->edCM->text(), "27,5");
    EXPECT_EQ(gps->edOverlayFontSize->text(), "4o");
    EXPECT_EQ(OverlayFontSize, 40);
    EXPECT_EQ(gps->gridValues().SpacingX, 100);
    EXPECT_EQ(nav->fcad->GridSpacingX, 100);
    EXPECT_EQ(ForwardUdpPort, 10110);
    for (QLineEdit* box : {static_cast<QLineEdit*>(gps->edCM), static_cast<QLineEdit*>(gps->edOverlayFontSize)})
        EXPECT_FALSE(plat::NumberBox::of(box)->acceptable());
    const QString log = navtest::eventsLog();
    EXPECT_EQ(countOf(log, "Godetic Parameters > TM Parameters > Central Meridian: the text is not a number (\".\" "
                           "separates the decimals); nothing is used until it can be read."),
              1);
    EXPECT_EQ(countOf(log, "Global Setting > Depth/Speed Overlay > Font Size: the text is not a whole number; 40 is "
                           "used until it can be read."),
              1);
    EXPECT_EQ(countOf(log, "Global Setting > Grid Settings > Grid Spacing X: the text is not a number (\".\" separates "
                           "the decimals); 100 is used until it can be read."),
              1);
}
