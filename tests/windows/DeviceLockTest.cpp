/*
 * Tests SAVE & LOCK. Ticking LockStateCheck1 writes every section plus the lock in one replacement
 * of the settings file, logs a summary once and disables the settings tabs. Unticking changes only
 * the lock value and enables them again. A lock stored at creation saves and locks at once. The
 * forwarding and screenshot sections reach the file only once a showing has read them, unless
 * stored values are kept. A second lock key, "Settings Locked (true/false)", locks at creation
 * only for the text "true" among those tried, and ticks the box only at showing.
 */
#include "DeviceSettingsSupport.h"
#include "support/FileReplacements.h"

using namespace devtest;

namespace {

// The section names every full save must leave in the file, matching the stored names letter for
// letter.
const char* const kAllSections[] = {"GPS1 COMUNICATION SETTINGS", "SENSOR COMUNICATION SETTINGS", "GYRO",
                                    "GEODETIC_PARAMETERS",        "GRID_SETTINGS",
                                    "DEPTH_LABEL_SETTINGS",       "EVENT_LABEL_SETTINGS",
                                    "OVERLAY_SETTINGS",           "SCREENSHOT",
                                    "SENSOR_FORWARD",             "LOCK SETTINGS"};

// The start of each summary line in the events log, each expected exactly once per save.
const char* const kSummary[] = {"=== SETTINGS SAVED ===", "GPS: Port=", "Sensor: Port=", "Datum: ", "TM: CM=",
                                "LCC: ", "======================"};

} // namespace

TEST_F(DeviceSettings, CheckingTheSaveBoxWritesEverySectionAndTheSummaryAndLocks)
{
    make();
    gps->Port->setText("COM3");
    gps->SBaudRate->setText("4800");
    gps->SensorEnabled->setChecked(false);
    gps->edNameOfDatum->setText("ED50");
    gps->edCM->setText("27");
    gps->edRL->setText("0");
    gps->edSF->setText("1");
    gps->edFE->setText("500000");
    gps->edFN->setText("0");
    gps->eLCCSP1->setText("40");
    gps->eLCCSP2->setText("42");
    gps->cbUseLCCProjection->setChecked(true);
    gps->eScreenshotInterval->setText("15");
    gps->show(); // the forwarding controls hold the stored values from here on
    gps->edUDPIP->setText("192.168.1.20");
    gps->edGridSpacingX->setText("50");

    // Counts replacements of the settings file. The ASSERT ensures that a count of zero means
    // nothing was written, not that the watch failed.
    testsupport::FileReplacements writes(QString::fromStdString(GetIniFileName()));
    ASSERT_TRUE(writes.watching());
    gps->LockStateCheck1->setChecked(true);
    EXPECT_EQ(writes.count(), 1) << "the lock and every section in one write of the file";

    const QStringList contents = settingsContents();
    for (const char* section : kAllSections)
        EXPECT_TRUE(ini().sectionExists(section)) << section;
    // Key counts per section, so an added or dropped key in a save shows up here.
    EXPECT_EQ(ini().readSection("GPS1 COMUNICATION SETTINGS").size(), 11);
    EXPECT_EQ(ini().readSection("SENSOR COMUNICATION SETTINGS").size(), 14);
    EXPECT_EQ(ini().readSection("GEODETIC_PARAMETERS").size(), 26);
    // The seven keys of the controls and the position of the chosen sensor item.
    EXPECT_EQ(ini().readSection("SENSOR_FORWARD").size(), 8);
    // The chosen item ALL is stored both as text and as its position, index 0.
    EXPECT_EQ(stored("SENSOR_FORWARD", "SensorSelectIndex"), "0");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"GPS1 COMUNICATION SETTINGS", "Port No", "COM3"}, {"SENSOR COMUNICATION SETTINGS", "Baud Rate", "4800"},
        {"SENSOR COMUNICATION SETTINGS", "Sensor Enabled", "0"}, {"SENSOR COMUNICATION SETTINGS", "eSBESFormat", "%*8s,%lf"},
        {"GYRO", "Gyro Enabled", "1"}, {"GEODETIC_PARAMETERS", "Central_Meridian", "27"},
        {"GEODETIC_PARAMETERS", "Use Projection", "0"}, {"GEODETIC_PARAMETERS", "cbUseLCCProjection", "1"},
        {"GEODETIC_PARAMETERS", "Use DTP", "1"}, {"GRID_SETTINGS", "GridSpacingX", "50"},
        {"GRID_SETTINGS", "GridColor", "12632256"}, {"DEPTH_LABEL_SETTINGS", "FontName", "Arial"},
        {"EVENT_LABEL_SETTINGS", "TextColor", "255"}, {"OVERLAY_SETTINGS", "DepthColor", "8388608"},
        {"SCREENSHOT", "Interval", "15"}, {"SENSOR_FORWARD", "UDPIP", "192.168.1.20"},
        {"SENSOR_FORWARD", "UseUDP", "1"}, {"SENSOR_FORWARD", "SensorSelect", "ALL"},
        {"LOCK SETTINGS", "Lock Settings", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stored(c.section, c.key), c.value) << c.section << "/" << c.key;
    // The save writes only the "Lock Settings" key, never the other lock key.
    EXPECT_FALSE(ini().valueExists("LOCK SETTINGS", "Settings Locked (true/false)"));

    const QString log = navtest::eventsLog();
    for (const char* line : kSummary)
        EXPECT_EQ(countOf(log, line), 1) << line;
    // Baud 9600 and sensor port COM1 were not set here, so the summary reports the values the
    // window already held. Sensor baud 4800 was typed.
    EXPECT_TRUE(log.contains("GPS: Port=COM3, Baud=9600"));
    EXPECT_TRUE(log.contains("Sensor: Port=COM1, Baud=4800, Enabled=No"));
    EXPECT_TRUE(log.contains("Datum: ED50, DTP=Yes"));
    EXPECT_TRUE(log.contains("TM: CM=27, RefLat=0, SF=1, FE=500000, FN=0"));
    EXPECT_TRUE(log.contains("LCC: Enabled, SP1=40, SP2=42"));

    for (plat::TabSheet* tab : {gps->GPSTabSheet, gps->SensorTabSheet, gps->ParametersTabSheet, gps->tGlobalSetting})
        EXPECT_FALSE(tab->isEnabled()) << tab->objectName().toStdString();
    // The tab holding the checkbox stays enabled, so the lock can still be cleared.
    EXPECT_TRUE(gps->TabSheet1->isEnabled());
    EXPECT_TRUE(gps->LockStateCheck1->isEnabled());
    EXPECT_EQ(ForwardUdpAddress, "192.168.1.20");
    EXPECT_EQ(nav->fcad->GridSpacingX, 50);

    // Clearing writes only the lock key and unlocks.
    gps->edCM->setText("33");
    gps->LockStateCheck1->setChecked(false);
    EXPECT_EQ(writes.count(), 1);
    // The expected file is the one saved at locking with only the lock flipped to 0. The
    // Central_Meridian typed as 33 is not stored.
    QStringList expected = contents;
    expected.replaceInStrings("LOCK SETTINGS/Lock Settings=1", "LOCK SETTINGS/Lock Settings=0");
    EXPECT_EQ(settingsContents(), expected);
    for (plat::TabSheet* tab : {gps->GPSTabSheet, gps->SensorTabSheet, gps->ParametersTabSheet, gps->tGlobalSetting})
        EXPECT_TRUE(tab->isEnabled()) << tab->objectName().toStdString();
    // Unlocking logs no second summary.
    EXPECT_EQ(countOf(navtest::eventsLog(), "=== SETTINGS SAVED ==="), 1);
}

TEST_F(DeviceSettings, StartWithAStoredLockLocksAtOnceAndKeepsTheStoredForwardingAndInterval)
{
    navtest::writeSettings("[LOCK SETTINGS]\r\nLock Settings=1\r\n"
                           "[GPS1 COMUNICATION SETTINGS]\r\nPort No=COM5\r\n"
                           "[SCREENSHOT]\r\nInterval=15\r\n"
                           "[SENSOR_FORWARD]\r\nEnabled=1\r\nUseUDP=0\r\nUDPIP=10.0.0.9\r\nUDPPort=20002\r\n"
                           "SerialPort=COM9\r\nSerialBaud=38400\r\nSensorSelect=BOW\r\n");
    make();
    EXPECT_TRUE(gps->LockStateCheck1->isChecked());
    for (plat::TabSheet* tab : {gps->GPSTabSheet, gps->SensorTabSheet, gps->ParametersTabSheet, gps->tGlobalSetting})
        EXPECT_FALSE(tab->isEnabled()) << tab->objectName().toStdString();
    const QString log = navtest::eventsLog();
    for (const char* line : kSummary)
        EXPECT_EQ(countOf(log, line), 1) << line;
    EXPECT_TRUE(log.contains("GPS: Port=COM5, Baud=9600"));
    // Baud Rate was not stored, yet 9600 is written, which shows the save at creation rewrote the
    // sections from the window.
    EXPECT_EQ(stored("GPS1 COMUNICATION SETTINGS", "Baud Rate"), "9600") << "the sections are saved again";

    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // The window is never shown, so the stored forwarding and interval values must come through
    // that save unchanged.
    const Case kept[] = {{"SCREENSHOT", "Interval", "15"},       {"SENSOR_FORWARD", "Enabled", "1"},
                         {"SENSOR_FORWARD", "UseUDP", "0"},      {"SENSOR_FORWARD", "UDPIP", "10.0.0.9"},
                         {"SENSOR_FORWARD", "UDPPort", "20002"}, {"SENSOR_FORWARD", "SerialPort", "COM9"},
                         {"SENSOR_FORWARD", "SerialBaud", "38400"}, {"SENSOR_FORWARD", "SensorSelect", "BOW"}};
    for (const Case& c : kept)
        EXPECT_EQ(stored(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST_F(DeviceSettings, SaveBeforeTheFirstShowingLeavesMissingForwardingKeysMissing)
{
    navtest::writeSettings("[LOCK SETTINGS]\r\nLock Settings=1\r\n");
    make();
    // Without stored values and before any showing, the forwarding and screenshot sections stay
    // absent, while the other sections are written.
    EXPECT_FALSE(ini().sectionExists("SENSOR_FORWARD"));
    EXPECT_FALSE(ini().sectionExists("SCREENSHOT"));
    EXPECT_TRUE(ini().sectionExists("OVERLAY_SETTINGS"));
}

TEST_F(DeviceSettings, KeyOfOtherInstallationsLocksAtCreationAndSetsTheBoxAtShowing)
{
    struct Case {
        const char* text;
        bool portTabsEnabled;
        bool globalEnabled;
    };
    // Only "true" locks at creation. It disables the tabs but leaves the box unticked and saves
    // nothing.
    const Case atCreation[] = {{"true", false, false}, {"false", true, true}, {"1", true, true}, {"yes", true, true}};
    for (const Case& c : atCreation) {
        navtest::writeSettings(std::string("[LOCK SETTINGS]\r\nSettings Locked (true/false)=") + c.text + "\r\n");
        make();
        EXPECT_EQ(gps->GPSTabSheet->isEnabled(), c.portTabsEnabled) << c.text;
        EXPECT_EQ(gps->ParametersTabSheet->isEnabled(), c.portTabsEnabled) << c.text;
        EXPECT_EQ(gps->tGlobalSetting->isEnabled(), c.globalEnabled) << c.text;
        EXPECT_FALSE(gps->LockStateCheck1->isChecked()) << c.text;
        EXPECT_FALSE(ini().sectionExists("GPS1 COMUNICATION SETTINGS")) << c.text << ": nothing saved";
        // The window is destroyed so that the next make() builds it from that case's stored text.
        nav.reset();
    }

    // At showing a whole number sets the box, which saves and locks.
    navtest::writeSettings("[LOCK SETTINGS]\r\nSettings Locked (true/false)=1\r\n");
    make();
    gps->show();
    EXPECT_TRUE(gps->LockStateCheck1->isChecked());
    EXPECT_TRUE(ini().sectionExists("GPS1 COMUNICATION SETTINGS"));
    EXPECT_FALSE(gps->tGlobalSetting->isEnabled());
    // The box is ticked and saved at showing before the forwarding section is read, so that
    // section is absent.
    EXPECT_FALSE(ini().sectionExists("SENSOR_FORWARD")) << "saved before the forwarding section was read";
}
