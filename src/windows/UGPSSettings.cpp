// The settings sections of the device settings window, and its save and lock.
#include "app/EventLog.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "values/Shared.h"
#include "widgets/NumberBox.h"
#include "windows/Forms.h"
#include "windows/NumberBoxChecks.h"
#include "windows/NumberBoxReading.h"
#include "windows/UGPS.h"
#include "windows/unavigation.h"

#include <QSignalBlocker>
#include <QTimer>

namespace {

// Section names are the keys in the settings file, and the lock handler writes settings back under
// them, so renaming one stops the values stored under the old name from being read.
const char* const kGpsPort = "GPS1 COMUNICATION SETTINGS";
const char* const kSensorPort = "SENSOR COMUNICATION SETTINGS";
const char* const kGyro = "GYRO";
const char* const kGeodetic = "GEODETIC_PARAMETERS";
const char* const kLock = "LOCK SETTINGS";
const char* const kGrid = "GRID_SETTINGS";
const char* const kDepthLabels = "DEPTH_LABEL_SETTINGS";
const char* const kEventLabels = "EVENT_LABEL_SETTINGS";
const char* const kOverlay = "OVERLAY_SETTINGS";
const char* const kScreenshot = "SCREENSHOT";
const char* const kForward = "SENSOR_FORWARD";
// LockStateCheck1Click writes this beside the SensorSelect text only after the window has been
// shown once, and LoadForwardSection uses it to choose between items that show the same text.
const char* const kSensorSelectIndex = "SensorSelectIndex"; // the position of the item in cbSensorSelect

// The key of the lock that other installations wrote: honoured, never written.
const char* const kLegacyLock = "Settings Locked (true/false)";

std::string ansi(const QString& text) { return plat::toAnsi(text); }
// Used only for the Yes/No fields of the saved-settings summary.
const char* yesNo(bool on) { return on ? "Yes" : "No"; }

} // namespace

// Binds the eleven keys of one serial port section to that port's controls, each with its default;
// both ports use the same key names and are told apart only by the section.
void TFGPS::DeclarePortSettings(const char* section, const PortControls& port)
{
    m_settings.text(section, "Port No", "COM1", port.Port);
    m_settings.text(section, "Baud Rate", "9600", port.BaudRate);
    m_settings.text(section, "Data Width", "8", port.DataWidth);
    m_settings.text(section, "Stop Bits", "1", port.StopBits);
    m_settings.text(section, "Parity", "None", port.Parity);
    m_settings.text(section, "Priority", "Normal", port.Priority);
    m_settings.text(section, "Delay", "5", port.Delay);
    m_settings.text(section, "NMEA LOG", "False", port.NMEALog);
    m_settings.text(section, "Log Time", "False", port.LogTime);
    m_settings.text(section, "Enable DTR", "True", port.EnableDTR);
    m_settings.text(section, "Enable RTS", "True", port.EnableRTS);
}

// Binds each key to its control and default; FormCreate, LoadForwardSection and
// LockStateCheck1Click then load and save whole sections by name.
void TFGPS::DeclareSettings()
{
    SettingsTable& s = m_settings;
    DeclarePortSettings(kGpsPort, m_gpsPort);
    DeclarePortSettings(kSensorPort, m_sensorPort);
    s.flag(kSensorPort, "Sensor Enabled", true, SensorEnabled);
    s.text(kSensorPort, "cSBESMessage", "Varnek TQM", cSBESMessage);
    s.text(kSensorPort, "eSBESFormat", "%*8s,%lf", eSBESFormat);

    s.flag(kGyro, "Gyro Enabled", true, GyroEnabled);

    // These geodetic and Lambert keys pass std::nullopt where the grid, label and forwarding keys
    // pass a default value.
    const std::pair<const char*, plat::Edit*> geodetic[] = {
        {"SemiMajorAxis", edSMA},     {"InverseFlattening", edIF},   {"X_Rotation", edRX},
        {"Y_Rotation", edRY},         {"Z_Rotation", edRZ},          {"X_Shift", edSX},
        {"Y_Shift", edSY},            {"Z_Shift", edSZ},             {"Scale_PPM", edPPM},
        {"Central_Meridian", edCM},   {"Reference_Latitude", edRL},  {"Scale_Factor", edSF},
        {"False_Easting", edFE},      {"False_Northing", edFN}};
    for (const auto& [key, control] : geodetic)
        s.text(kGeodetic, key, std::nullopt, control);
    s.flag(kGeodetic, "Use Projection", std::nullopt, cbUseTMProjection);
    s.flag(kGeodetic, "Use DTP", std::nullopt, cbUseDTP);
    s.text(kGeodetic, "Name of Datum", "", edNameOfDatum);
    const std::pair<const char*, plat::Edit*> lambert[] = {{"eLCCSP1", eLCCSP1}, {"eLCCSP2", eLCCSP2},
                                                           {"eLCCSF", eLCCSF},   {"eLCCCP", eLCCCP},
                                                           {"eLCCM", eLCCM},     {"eLCCFE", eLCCFE},
                                                           {"eLCCFN", eLCCFN}};
    for (const auto& [key, control] : lambert)
        s.text(kGeodetic, key, std::nullopt, control);
    s.flag(kGeodetic, "cbUseLCCProjection", std::nullopt, cbUseLCCProjection);
    s.flag(kGeodetic, "cLambert1", std::nullopt, cLambert1);

    s.flag(kGrid, "GridVisible", true, cbGridVisible);
    s.flag(kGrid, "AutoGrid", false, cbAutoGrid);
    s.text(kGrid, "GridSpacingX", "100", edGridSpacingX);
    s.text(kGrid, "GridSpacingY", "100", edGridSpacingY);
    s.color(kGrid, "GridColor", clSilver, cbGridColor);

    s.flag(kDepthLabels, "ShowDepthLabels", true, cbShowDepthLabels);
    s.text(kDepthLabels, "LabelSpacing", "10", edDepthLabelSpacing);
    s.text(kDepthLabels, "FontName", "Arial", edDepthLabelFontName);
    s.text(kDepthLabels, "FontSize", "12", edDepthLabelFontSize);
    s.color(kDepthLabels, "TextColor", clBlack, cbTextColor);

    s.text(kEventLabels, "FontSize", "24", edEventLabelFontSize);
    s.color(kEventLabels, "TextColor", clRed, cbEventLabelColor);

    s.text(kOverlay, "FontSize", "40", edOverlayFontSize);
    s.color(kOverlay, "DepthColor", clNavy, cbOverlayDepthColor);
    s.color(kOverlay, "SpeedColor", clBlack, cbOverlaySpeedColor);

    s.wholeNumber(kScreenshot, "Interval", 60, eScreenshotInterval);

    s.flag(kForward, "Enabled", false, cbEnableSensorForward);
    // One stored flag drives the two radio buttons: UseUDP true checks rbForwardUDP, false checks
    // rbForwardSerial.
    s.choice(kForward, "UseUDP", true, rbForwardUDP, rbForwardSerial);
    s.text(kForward, "UDPIP", "127.0.0.1", edUDPIP);
    s.text(kForward, "UDPPort", "10110", edUDPPort);
    s.text(kForward, "SerialPort", "COM1", cbSerialPort);
    s.text(kForward, "SerialBaud", "4800", cbSerialBaud);
    // The choice is stored as its item text, so items showing the same text need
    // kSensorSelectIndex to be told apart.
    s.text(kForward, "SensorSelect", "ALL", cbSensorSelect);
}

void TFGPS::FormCreate()
{
    // 1.
    if (DepthLabelFontName.empty())
        DepthLabelFontName = "Arial";
    // 2.
    for (const char* section : {kGpsPort, kSensorPort, kGyro, kGeodetic})
        m_settings.load(section);
    // 3.
    ReadLegacyLockText();
    // 4.
    for (const char* section : {kGrid, kDepthLabels, kEventLabels, kOverlay})
        m_settings.load(section);
    // 5, 6.
    CopyControlsToValues();
    // Runs after CopyControlsToValues because it draws from m_grid, which that call has just
    // filled from the loaded controls.
    ApplyGrid();
    // 7. A stored lock saves every section again and locks the tabs.
    LockStateCheck1->setChecked(plat::IniFile(GetIniFileName()).readBool(kLock, "Lock Settings", false));
    // Cleared only after the lock box is set: while m_loading is true, LockStateCheck1Click does
    // not refuse unreadable numbers.
    m_loading = false;
    // A value stored by hand that is no number is told once, when the windows of
    // the start are there to show it.
    QTimer::singleShot(0, this, [this] { ReportStoredNumbers(); });
}

void TFGPS::ReportStoredNumbers()
{
    // Visits every NumberBox child of the window, including those in sections FormCreate does not
    // load, and passes each text with m_reports to TextInForce.
    for (const plat::NumberBox* number : findChildren<plat::NumberBox*>())
        TextInForce(number->box(), m_reports);
}

void TFGPS::ReadLegacyLockText()
{
    // A missing key gives the empty default. Only the exact lowercase texts count, so "True" or
    // "1" leave the tabs and tGlobalSetting as they are.
    const QString text = plat::IniFile(GetIniFileName()).readString(kLock, kLegacyLock, "");
    if (text != "true" && text != "false")
        return;
    SetSettingsTabsLocked(text == "true");
    // The global settings control is enabled only for "false", which makes it the opposite of the
    // tab lock.
    tGlobalSetting->setEnabled(text == "false");
}

void TFGPS::ReadLegacyLockFlag()
{
    // The flag is raised around setChecked so that a save the lock box starts is handled as a
    // start-up save, not refused for unreadable numbers.
    m_loading = true;
    LockStateCheck1->setChecked(
        plat::IniFile(GetIniFileName()).readBool(kLock, kLegacyLock, LockStateCheck1->isChecked()));
    m_loading = false;
    tGlobalSetting->setEnabled(!LockStateCheck1->isChecked());
}

// The box is set last: when it turns forwarding on, its handler opens the
// channel the other stored keys describe.
void TFGPS::LoadForwardSection()
{
    m_settings.load(kForward, {"Enabled"});
    // Sensors whose names begin alike show the same item text: the stored
    // position tells them apart when it still shows that text.
    const int stored = plat::IniFile(GetIniFileName()).readInteger(kForward, kSensorSelectIndex, -1);
    // Example: if the stored value is 3 and item 3 shows the same text as the restored choice,
    // item 3 is chosen. A stored -1 (missing key), an index past the end, or a text mismatch keeps
    // the item the text chose.
    if (stored >= 0 && stored < cbSensorSelect->count() && cbSensorSelect->itemText(stored) == cbSensorSelect->text())
        cbSensorSelect->setItemIndex(stored);
}

// Covers only the three settings tabs; callers enable or disable tGlobalSetting themselves.
void TFGPS::SetSettingsTabsLocked(bool locked)
{
    for (plat::TabSheet* tab : {GPSTabSheet, SensorTabSheet, ParametersTabSheet})
        tab->setEnabled(!locked);
}

void TFGPS::CopyControlsToValues()
{
    // Each number is read with the same fallback as its declared default (40, 100, 10, 12, 24), so
    // the values stay consistent when a box holds no readable number.
    OverlayFontSize = WholeInForce(edOverlayFontSize, 40);
    OverlayDepthColor = cbOverlayDepthColor->selected();
    OverlaySpeedColor = cbOverlaySpeedColor->selected();
    m_grid.Visible = cbGridVisible->isChecked();
    m_grid.Automatic = cbAutoGrid->isChecked();
    m_grid.SpacingX = NumberInForce(edGridSpacingX, 100);
    m_grid.SpacingY = NumberInForce(edGridSpacingY, 100);
    m_grid.Color = cbGridColor->selected();
    ShowDepthLabels = cbShowDepthLabels->isChecked();
    DepthLabelSpacing = NumberInForce(edDepthLabelSpacing, 10);
    DepthLabelFontName = ansi(edDepthLabelFontName->text());
    DepthLabelFontSize = WholeInForce(edDepthLabelFontSize, 12);
    DepthLabelColor = cbTextColor->selected();
    EventLabelFontSize = WholeInForce(edEventLabelFontSize, 24);
    EventLabelColor = cbEventLabelColor->selected();
    // Automatic grid spacing makes the typed spacings unused, so their boxes are disabled.
    edGridSpacingX->setEnabled(!m_grid.Automatic);
    edGridSpacingY->setEnabled(!m_grid.Automatic);
}

void TFGPS::WriteSettingsSummary()
{
    // Each line is appended separately to the day's event log file and is built from the text the
    // controls show.
    const std::string log = DayEventsLogFile();
    auto t = [](plat::Edit* e) { return ansi(e->text()); };
    const std::string lines[] = {
        "=== SETTINGS SAVED ===",
        "GPS: Port=" + ansi(Port->text()) + ", Baud=" + ansi(BaudRate->text()),
        "Sensor: Port=" + ansi(SPort->text()) + ", Baud=" + ansi(SBaudRate->text())
            + ", Enabled=" + yesNo(SensorEnabled->isChecked()),
        "Datum: " + t(edNameOfDatum) + ", DTP=" + yesNo(cbUseDTP->isChecked()),
        "TM: CM=" + t(edCM) + ", RefLat=" + t(edRL) + ", SF=" + t(edSF) + ", FE=" + t(edFE) + ", FN=" + t(edFN),
        std::string("LCC: ") + (cbUseLCCProjection->isChecked() ? "Enabled" : "Disabled") + ", SP1="
            + t(eLCCSP1) + ", SP2=" + t(eLCCSP2),
        "======================",
    };
    for (const std::string& line : lines)
        AppendEventLog(line, log);
}

void TFGPS::LockStateCheck1Click()
{
    // Both locking and unlocking go through this handler; only locking saves the sections.
    const bool locked = LockStateCheck1->isChecked();
    // The operator's save stores no text that is not a number: the box is clear
    // again and nothing is written. (A save of stored settings at start-up writes
    // back what it read.)
    if (locked && !m_loading && HasUnreadableNumbers(SettingTabs)) {
        {
            // Blocking signals keeps the uncheck from re-entering this handler; the blocker ends
            // before the refusal is shown.
            const QSignalBlocker quiet(LockStateCheck1);
            LockStateCheck1->setChecked(false);
        }
        RefuseUnreadableNumbers(SettingTabs);
        return;
    }
    // The lock and every section go to the settings file in one write.
    plat::IniFile ini(GetIniFileName());
    // Everything between beginUpdate and commit goes to the file together, so the lock key and the
    // sections are stored as one write.
    ini.beginUpdate();
    // Unlocking writes only this key, and the stored sections keep their values.
    ini.writeBool(kLock, "Lock Settings", locked);
    if (locked) {
        for (const char* section : {kGpsPort, kSensorPort, kGyro, kGeodetic})
            m_settings.save(section, ini);
        for (const char* section : {kGrid, kDepthLabels, kEventLabels, kOverlay})
            m_settings.save(section, ini);
        // Before the first showing the forwarding controls and the interval still
        // hold their design values: what is stored stays.
        for (const char* section : {kScreenshot, kForward}) {
            // Example: a lock restored in FormCreate, before the window has been shown, copies
            // back what was read for these two sections and does not save the design values of the
            // controls.
            if (m_shownOnce)
                m_settings.save(section, ini);
            else
                m_settings.writeBackStored(section, ini);
        }
        // Before the first showing, no index is written here.
        if (m_shownOnce)
            ini.writeInteger(kForward, kSensorSelectIndex, cbSensorSelect->itemIndex());
    }
    ini.commit();
    // These steps run only after the commit, so the running display picks up the settings that
    // were just stored, and the summary records them.
    if (locked) {
        WriteSettingsSummary();
        CopyControlsToValues();
        CopyForwardControls();
        // Must come after CopyControlsToValues, which sets m_grid.
        ApplyGrid();
        // FNav may be null, for example when the navigation window does not exist; the sounder
        // message is then not passed on.
        if (FNav)
            FNav->TakeSounderMessage();
    }
    // The refusal path returns before reaching this line, so a refused lock leaves the tabs and
    // tGlobalSetting in their previous state.
    SetSettingsTabsLocked(locked);
    tGlobalSetting->setEnabled(!locked);
}
