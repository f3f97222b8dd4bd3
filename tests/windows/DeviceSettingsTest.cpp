/*
 * Checks the device settings window against the settings file the test writes. make() builds the
 * main window, then the device settings and realtime windows. Each test then reads the controls,
 * the map, the program-wide values or the port components. A file written with writeSettings
 * before make() is read at creation; tests that build the windows again reset nav first, so the
 * next make() reads the file afresh. The pick helpers change a box and emit activated, as an
 * operator's choice would, so the window's handlers run.
 */
#include "DeviceSettingsSupport.h"

#include <QMouseEvent>

using namespace devtest;

namespace {

// These must match the file's section names character for character, because stored() looks keys
// up under them.
const char* const kGps = "GPS1 COMUNICATION SETTINGS";
const char* const kSensor = "SENSOR COMUNICATION SETTINGS";

} // namespace

// With no stored sections every control shows its design value and creation writes nothing; the
// start-up pass and both Set actions then work from those design values alone.
TEST_F(DeviceSettings, SettingsFileWithoutTheSectionsShowsTheDesignValues)
{
    make();
    // Pairing each control's shown text with its expected text lets one loop check them all, and
    // EXPECT_EQ reports each mismatch on its own rather than stopping at the first.
    struct Case {
        QString shown;
        const char* expected;
    };
    const Case cases[] = {
        {gps->Port->text(), "COM1"},           {gps->BaudRate->text(), "9600"},
        {gps->DataWidth->text(), "8"},         {gps->StopBits->text(), "1"},
        {gps->Parity->text(), "None"},         {gps->Priority->text(), "Normal"},
        {gps->Delay->text(), "5"},             {gps->NMEALog->text(), "False"},
        {gps->LogTime->text(), "False"},       {gps->EnableDTR->text(), "True"},
        {gps->EnableRTS->text(), "True"},      {gps->SPort->text(), "COM1"},
        {gps->SBaudRate->text(), "9600"},      {gps->SEnableRTS->text(), "True"},
        {gps->cSBESMessage->text(), "Varnek TQM"}, {gps->eSBESFormat->text(), "%*8s,%lf"},
        {gps->edSMA->text(), ""},              {gps->edCM->text(), ""},
        {gps->eLCCSP1->text(), ""},            {gps->edGridSpacingX->text(), "100"},
        {gps->edGridSpacingY->text(), "100"},  {gps->edDepthLabelSpacing->text(), "10"},
        {gps->edDepthLabelFontName->text(), "Arial"}, {gps->edDepthLabelFontSize->text(), "12"},
        {gps->edEventLabelFontSize->text(), "24"}, {gps->eScreenshotInterval->text(), "60"},
        {gps->edOverlayFontSize->text(), "40"}, {gps->edUDPIP->text(), "127.0.0.1"},
        {gps->edUDPPort->text(), "10110"},     {gps->cbSerialPort->text(), "COM1"},
        {gps->cbSerialBaud->text(), "4800"},   {gps->cbSensorSelect->text(), "ALL"},
        {gps->MemoGPS->line(0), "NMEA POSITION DATA"}, {gps->MemoSensor->line(0), "NMEA SENSOR DATA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, c.expected);
    // Colour boxes are compared by their selected numeric colour, not by any shown text.
    EXPECT_EQ(gps->cbGridColor->selected(), 12632256);
    EXPECT_EQ(gps->cbOverlayDepthColor->selected(), 8388608);
    EXPECT_EQ(gps->cbOverlaySpeedColor->selected(), 0);
    EXPECT_EQ(gps->cbEventLabelColor->selected(), 255);
    EXPECT_EQ(gps->cbTextColor->selected(), 0);
    for (plat::CheckBox* on : {gps->GyroEnabled, gps->SensorEnabled, gps->cbUseDTP, gps->cbUseTMProjection,
                               gps->cbGridVisible, gps->cbShowDepthLabels})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    for (plat::CheckBox* off : {gps->cbUseLCCProjection, gps->cLambert1, gps->cbAutoGrid, gps->LockStateCheck1,
                                gps->cbEnableSensorForward})
        EXPECT_FALSE(off->isChecked()) << off->objectName().toStdString();
    // cbUseDTP is among the checked boxes above and is also disabled, so both states are pinned.
    EXPECT_FALSE(gps->cbUseDTP->isEnabled());
    EXPECT_TRUE(gps->rbForwardUDP->isChecked());
    EXPECT_EQ(DepthLabelFontName, "Arial");
    for (plat::TabSheet* tab : {gps->GPSTabSheet, gps->SensorTabSheet, gps->ParametersTabSheet, gps->tGlobalSetting})
        EXPECT_TRUE(tab->isEnabled());
    // settingsContents walks every section and key, so an empty list means creation stored no
    // value at all.
    EXPECT_TRUE(settingsContents().isEmpty()) << "creation writes nothing";

    // The start-up pass puts the table's format in; the GPS Set action succeeds.
    gps->SounderMessageStartupPass();
    // For Varnek TQM the pass turns the design format "%*8s,%lf" into the table's "%*8s,%lf,%lf".
    EXPECT_EQ(gps->eSBESFormat->text(), "%*8s,%lf,%lf");
    gps->GPSSet->Click();
    EXPECT_EQ(nav->ZGPS1->CommPort, cpCOM1);
    EXPECT_EQ(nav->ZGPS1->Baud, 9600);
    // Each log name is LogFolder, today's date string and a suffix that differs between the GPS
    // and the sensor.
    EXPECT_EQ(nav->ZGPS1->LogFileName, LogFolder + GetTodayString() + " OVX_GNSS_V3.log");
    gps->SensorSet->Click();
    EXPECT_EQ(nav->ZSENSOR->LogFileName, LogFolder + GetTodayString() + " OVX_SBES_V3.log");
}

// Stored values replace design values at creation, and values that cannot be read fall back:
// LabelSpacing=x keeps 10, FontSize=big keeps 12 and overlay FontSize=none keeps 40.
TEST_F(DeviceSettings, StoredSettingsFillTheControlsAndTheProgramWideValues)
{
    // The spaces before '=' in the Port No key are deliberate: the value must still be read,
    // giving COM7.
    navtest::writeSettings("[GPS1 COMUNICATION SETTINGS]\r\nPort No        =COM7\r\nBaud Rate=38400\r\n"
                           "Stop Bits=2\r\n[GYRO]\r\nGyro Enabled=0\r\n"
                           "[GEODETIC_PARAMETERS]\r\nSemiMajorAxis=6378137\r\nCentral_Meridian=27\r\n"
                           "Use Projection=0\r\ncbUseLCCProjection=1\r\ncLambert1=1\r\n"
                           "[GRID_SETTINGS]\r\nAutoGrid=1\r\nGridSpacingX=abc\r\nGridColor=255\r\n"
                           "[DEPTH_LABEL_SETTINGS]\r\nShowDepthLabels=0\r\nLabelSpacing=x\r\nFontName=Tahoma\r\n"
                           "FontSize=big\r\nTextColor=65280\r\n"
                           "[EVENT_LABEL_SETTINGS]\r\nFontSize=18\r\nTextColor=16711680\r\n"
                           "[OVERLAY_SETTINGS]\r\nFontSize=none\r\nDepthColor=128\r\nSpeedColor=32768\r\n");
    make();
    EXPECT_EQ(gps->Port->text(), "COM7");
    EXPECT_EQ(gps->BaudRate->text(), "38400");
    EXPECT_EQ(gps->StopBits->text(), "2");
    EXPECT_FALSE(gps->GyroEnabled->isChecked());
    EXPECT_EQ(gps->edSMA->text(), "6378137");
    EXPECT_EQ(gps->edCM->text(), "27");
    EXPECT_FALSE(gps->cbUseTMProjection->isChecked());
    EXPECT_TRUE(gps->cbUseLCCProjection->isChecked());
    EXPECT_FALSE(gps->eLCCSP1->isEnabled()) << "Lambert 1 has no standard parallels";
    EXPECT_TRUE(gps->cbAutoGrid->isChecked());
    EXPECT_FALSE(gps->edGridSpacingX->isEnabled());
    EXPECT_FALSE(gps->edGridSpacingY->isEnabled());
    // With AutoGrid=1 stored, the map's X spacing is 0 whatever GridSpacingX holds.
    EXPECT_EQ(nav->fcad->GridSpacingX, 0);
    EXPECT_EQ(nav->fcad->GridColor, 255);
    // The program-wide label and overlay values are set from the file at creation, before any
    // control is touched.
    EXPECT_FALSE(ShowDepthLabels);
    EXPECT_EQ(DepthLabelSpacing, 10);
    EXPECT_EQ(DepthLabelFontName, "Tahoma");
    EXPECT_EQ(DepthLabelFontSize, 12);
    EXPECT_EQ(DepthLabelColor, 65280);
    EXPECT_EQ(EventLabelFontSize, 18);
    EXPECT_EQ(EventLabelColor, clBlue);
    EXPECT_EQ(OverlayFontSize, 40);
    EXPECT_EQ(OverlayDepthColor, 128);
    EXPECT_EQ(OverlaySpeedColor, 32768);
}

// Each message choice sets its format and may show or hide the realtime window's low-frequency
// depth frame. XDR LO and H/L show it; DPT, ODC HI and XDR HI hide it; OTHER empties the format
// and leaves the frame as it was.
TEST_F(DeviceSettings, SounderMessagesSetTheFormatAndTheLowFrequencyDepth)
{
    make();
    struct Case {
        const char* message;
        const char* format;
        bool lowShownBefore;
        bool lowShownAfter;
    };
    const Case cases[] = {
        {"Varnek XDR LO", "%*8s,%*lf,%*8s,%lf", false, true},  {"NMEA DPT", "%*6s,%lf", true, false},
        {"Varnek XDR H/L", "%*8s,%lf,%*8s,%lf", false, true},  {"OTHER", "", true, true},
        {"OTHER", "", false, false},                            {"ODC HI", "%*42s,%lf", true, false},
        {"NMEA DBT", "%*6s,%*lf,%*1s,%lf", false, false},       {"Varnek XDR HI", "%*8s,%lf", true, false},
    };
    for (const Case& c : cases) {
        // Setting the frame's state before each choice lets lowShownAfter show whether the choice
        // itself changed it; NMEA DBT, started hidden, must stay hidden.
        c.lowShownBefore ? realtime->ShowLowFrequencyDepth() : realtime->HideLowFrequencyDepth();
        // Seeding "%d" means a choice that left the format untouched would show "%d" rather than
        // match the expected text by chance.
        gps->eSBESFormat->setText("%d");
        pick(gps->cSBESMessage, c.message);
        EXPECT_EQ(gps->eSBESFormat->text(), c.format) << c.message;
        EXPECT_EQ(!realtime->DepthFrameLo->isHidden(), c.lowShownAfter) << c.message;
    }
}

// A stored OTHER format survives the start-up pass, while a known message's stored format is
// replaced by its table format, as with NMEA DPT's "%*9s,%lf" becoming "%*6s,%lf".
TEST_F(DeviceSettings, StoredOtherKeepsItsCustomFormatThroughTheStartUpPass)
{
    struct Case {
        const char* message;
        const char* storedFormat;
        const char* afterPass;
    };
    const Case cases[] = {{"OTHER", "%*5s,%lf,%*s", "%*5s,%lf,%*s"},
                          {"Varnek TQM", "%*8s,%lf", "%*8s,%lf,%lf"},
                          {"NMEA DPT", "%*9s,%lf", "%*6s,%lf"}};
    for (const Case& c : cases) {
        navtest::writeSettings(std::string("[SENSOR COMUNICATION SETTINGS]\r\ncSBESMessage=") + c.message
                               + "\r\neSBESFormat=" + c.storedFormat + "\r\n");
        make();
        EXPECT_EQ(gps->eSBESFormat->text(), c.storedFormat) << c.message << ": before the pass";
        // The realtime window's start-up timer runs the pass.
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return realtime->Timer1 == nullptr; }));
        EXPECT_EQ(gps->eSBESFormat->text(), c.afterPass) << c.message;
        // Destroying the windows makes the next iteration's make() read the settings file just
        // written.
        nav.reset();
    }
}

// The Set actions copy stop bits and DTR into the component but always leave ParityCode at 0. The
// stop bits text maps to a code: "1" to 1, "1.5" to 2 and "2" to 3.
TEST_F(DeviceSettings, SetActionsOpenThePortsAsShownWithoutParity)
{
    make();
    struct Case {
        const char* stopBits;
        int stopBitsCode;
        const char* dtr;
        bool dtrEnabled;
        const char* parity;
    };
    const Case cases[] = {{"1.5", 2, "False", false, "Even"}, {"2", 3, "True", true, "Odd"},
                          {"1", 1, "False", false, "Mark"},   {"2", 3, "False", false, "Space"}};
    for (const Case& c : cases) {
        // The same cases run for the GPS controls with ZGPS1 and for the sensor controls with
        // ZSENSOR.
        for (auto [stop, dtr, parity, set, component] :
             {std::tuple{gps->StopBits, gps->EnableDTR, gps->Parity, gps->GPSSet, nav->ZGPS1},
              std::tuple{gps->SStopBits, gps->SEnableDTR, gps->SParity, gps->SensorSet, nav->ZSENSOR}}) {
            pick(stop, c.stopBits);
            pick(dtr, c.dtr);
            pick(parity, c.parity);
            // Presetting 1 means a 0 after the click shows that the Set action wrote the parity
            // code.
            component->ParityCode = 1;
            set->Click();
            EXPECT_EQ(component->StopBitsCode, c.stopBitsCode) << c.stopBits;
            EXPECT_EQ(component->DTREnabled, c.dtrEnabled) << c.dtr;
            EXPECT_EQ(component->ParityCode, 0) << c.parity;
        }
    }

    // The parity choice is still saved and restored.
    pick(gps->Parity, "Odd");
    pick(gps->SParity, "Mark");
    gps->LockStateCheck1->setChecked(true);
    EXPECT_EQ(stored(kGps, "Parity"), "Odd");
    EXPECT_EQ(stored(kSensor, "Parity"), "Mark");
    // Rebuilding the windows shows the parity choices are read back from the file.
    nav.reset();
    make();
    EXPECT_EQ(gps->Parity->text(), "Odd");
    EXPECT_EQ(gps->SParity->text(), "Mark");
}

// A rate or delay stored by hand that is no number stays in its box, red, and the
// design value is used in its place; the operator is told once, by the box's name.
// No session is held back by it.
TEST_F(DeviceSettings, AStoredRateOrDelayThatIsNoNumberGivesTheDesignValueAndIsToldOnce)
{
    // Three bad values are stored: "fast" is no number, "5,5" is not a whole number, and "yes" is
    // none of NMEA LOG's choices.
    navtest::writeSettings("[GPS1 COMUNICATION SETTINGS]\r\nBaud Rate=fast\r\nPort No=COM4\r\nNMEA LOG=yes\r\n"
                           "[SENSOR COMUNICATION SETTINGS]\r\nDelay=5,5\r\n");
    make();
    EXPECT_EQ(gps->BaudRate->text(), "fast");
    EXPECT_EQ(gps->SDelay->text(), "5,5");
    // This lets the start-up report reach the events log before the Set clicks below.
    QApplication::processEvents(); // the start-up's report
    const QString rate = "GPS Settings > GPS Port Settings > Baud Rate: the text is not a whole number; 9600 is used "
                         "until it can be read.";
    const QString delay = "Sensor (SBES) Settings > Optional Settings > Delay: the text is not a whole number; 5 is "
                          "used until it can be read.";
    // Two rounds of both Set clicks, so the counts of 1 below show the message is not repeated on
    // each click.
    for (int set = 0; set < 2; ++set) {
        gps->GPSSet->Click();
        gps->SensorSet->Click();
    }
    // COM4 still applies, so one unreadable value does not stop the port's other settings.
    EXPECT_EQ(nav->ZGPS1->CommPort, cpCOM4);
    EXPECT_EQ(nav->ZGPS1->Baud, 9600);
    EXPECT_EQ(nav->ZSENSOR->ReadInterval, 5);
    EXPECT_EQ(countOf(navtest::eventsLog(), rate), 1);
    EXPECT_EQ(countOf(navtest::eventsLog(), delay), 1);
    // A log switch stored as none of its choices: off, as designed, told once too.
    EXPECT_FALSE(nav->ZGPS1->LogNMEA);
    EXPECT_EQ(countOf(navtest::eventsLog(), "GPS Settings > Optional Settings > NMEA Log: the setting is none of its "
                                            "choices; False is used until one is chosen."),
              1);
    EXPECT_EQ(gps->BaudRate->text(), "fast") << "the stored value is left alone";
}

// Checking either projection box clears the other. Lambert 1 disables both standard parallel
// edits, and clearing it enables them again.
TEST_F(DeviceSettings, ProjectionBoxesExcludeEachOther)
{
    make();
    gps->cbUseLCCProjection->setChecked(true);
    EXPECT_FALSE(gps->cbUseTMProjection->isChecked());
    gps->cbUseTMProjection->setChecked(true);
    EXPECT_FALSE(gps->cbUseLCCProjection->isChecked());
    gps->cLambert1->setChecked(true);
    EXPECT_FALSE(gps->eLCCSP1->isEnabled());
    EXPECT_FALSE(gps->eLCCSP2->isEnabled());
    gps->cLambert1->setChecked(false);
    EXPECT_TRUE(gps->eLCCSP2->isEnabled());
}

// Auto grid disables the spacing edits and sets the map's spacing to 0. Turning it off applies the
// edits' texts: "250" becomes 250, while "y" cannot be read, so Y keeps 100.
TEST_F(DeviceSettings, GridHandlersApplyToTheMap)
{
    make();
    TVarnekCanvas* map = nav->fcad;
    EXPECT_TRUE(map->GridVisible);
    EXPECT_EQ(map->GridSpacingX, 100);
    gps->edGridSpacingX->setText("250");
    gps->edGridSpacingY->setText("y");
    gps->cbAutoGrid->setChecked(true);
    EXPECT_FALSE(gps->edGridSpacingX->isEnabled());
    EXPECT_FALSE(gps->edGridSpacingY->isEnabled());
    EXPECT_EQ(map->GridSpacingX, 0);
    EXPECT_EQ(map->GridSpacingY, 0);
    gps->cbAutoGrid->setChecked(false);
    EXPECT_TRUE(gps->edGridSpacingX->isEnabled());
    EXPECT_EQ(map->GridSpacingX, 250);
    EXPECT_EQ(map->GridSpacingY, 100);
    pick(gps->cbGridColor, clRed);
    EXPECT_EQ(map->GridColor, clRed);
    // gridValues() reports the same colour and visibility the handlers put on the map.
    EXPECT_EQ(gps->gridValues().Color, clRed);
    gps->cbGridVisible->setChecked(false);
    EXPECT_FALSE(map->GridVisible);
    EXPECT_FALSE(gps->gridValues().Visible);
}

TEST_F(DeviceSettings, LabelAndReadoutControlsSetTheProgramWideValues)
{
    make();
    struct Case {
        plat::Edit* edit;
        const char* text;
        // A reference to the global lets the loop read the live value after each setText.
        const int& value;
        int expected;
    };
    // Text that cannot be read keeps the last good value: "x" keeps the design 24, "3,5" keeps 30,
    // and an empty box keeps 55.
    const Case cases[] = {
        {gps->edEventLabelFontSize, "x", EventLabelFontSize, 24},  {gps->edEventLabelFontSize, "30", EventLabelFontSize, 30},
        {gps->edEventLabelFontSize, "3,5", EventLabelFontSize, 30}, {gps->edOverlayFontSize, "55", OverlayFontSize, 55},
        {gps->edOverlayFontSize, "", OverlayFontSize, 55},
    };
    for (const Case& c : cases) {
        c.edit->setText(c.text);
        EXPECT_EQ(c.value, c.expected) << c.text;
    }
    pick(gps->cbEventLabelColor, clGreen);
    pick(gps->cbOverlayDepthColor, clTeal);
    pick(gps->cbOverlaySpeedColor, clMaroon);
    EXPECT_EQ(EventLabelColor, clGreen);
    EXPECT_EQ(OverlayDepthColor, clTeal);
    EXPECT_EQ(OverlaySpeedColor, clMaroon);
    gps->cbShowDepthLabels->setChecked(false);
    EXPECT_FALSE(ShowDepthLabels);
}

// The timer's interval is the text times 1000 ms. A value of 0 or below stops the timer but is
// still written, so "-5" gives -5000.
TEST_F(DeviceSettings, ScreenshotIntervalDrivesTheMainWindowsTimer)
{
    make();
    struct Case {
        const char* text;
        bool running;
        int interval;
    };
    // A text that is no number keeps the interval in force.
    const Case cases[] = {{"abc", true, 60000}, {"30", true, 30000}, {"30,5", true, 30000}, {"0", false, 0},
                          {"-5", false, -5000}};
    for (const Case& c : cases) {
        gps->eScreenshotInterval->setText(c.text);
        EXPECT_EQ(nav->tScreenshot->enabled(), c.running) << c.text;
        EXPECT_EQ(nav->tScreenshot->interval(), c.interval) << c.text;
    }
}

// The stored interval reaches the edit and the timer once the main window is shown; 15 becomes
// 15000 ms.
TEST_F(DeviceSettings, MainWindowsFirstShowingPutsTheStoredIntervalIntoTheWindow)
{
    navtest::writeSettings("[SCREENSHOT]\r\nInterval=15\r\n");
    make();
    nav->show();
    EXPECT_EQ(gps->eScreenshotInterval->text(), "15");
    EXPECT_EQ(nav->tScreenshot->interval(), 15000);
}

// A memo empties when a line would take it past 100 lines. Pressing the mouse on a memo clears
// PortMonitorEnabled, and releasing it sets the flag again.
TEST_F(DeviceSettings, MonitorMemosEmptyPastAHundredLinesAndPauseWhileHeld)
{
    make();
    // The memo starts with its header line, so the 99 lines added here make 100, and the next line
    // empties it.
    for (int i = 1; i < 100; ++i)
        gps->MemoGPS->addLine(QString("$GPGGA,%1").arg(i));
    EXPECT_EQ(gps->MemoGPS->lineCount(), 100);
    gps->MemoGPS->addLine("$GPGGA,100");
    EXPECT_EQ(gps->MemoGPS->lineCount(), 0);
    for (int i = 0; i < 99; ++i)
        gps->MemoSensor->addLine("$SDDPT,1.0");
    EXPECT_EQ(gps->MemoSensor->lineCount(), 100);
    gps->MemoSensor->addLine("$SDDPT,1.0");
    EXPECT_EQ(gps->MemoSensor->lineCount(), 0);

    for (plat::Memo* memo : {gps->MemoGPS, gps->MemoSensor}) {
        const QPointF p(5, 5);
        QMouseEvent down(QEvent::MouseButtonPress, p, memo->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        // Mouse events go to the viewport, where the memo takes its presses.
        QApplication::sendEvent(memo->viewport(), &down);
        EXPECT_FALSE(nav->PortMonitorEnabled);
        QMouseEvent up(QEvent::MouseButtonRelease, p, memo->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(memo->viewport(), &up);
        EXPECT_TRUE(nav->PortMonitorEnabled);
    }

    gps->MemoGPS->addLine("x");
    // Closing the window empties the GPS memo. The sensor memo is checked by its text, since it
    // was already emptied above.
    gps->close();
    EXPECT_EQ(gps->MemoGPS->lineCount(), 0);
    EXPECT_TRUE(gps->MemoSensor->toPlainText().isEmpty());
}
