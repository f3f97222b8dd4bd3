#pragma once
// The device settings window: the GNSS and echo-sounder ports, the sounder
// message, the datum and projections, the map grid, the depth and event labels,
// the depth/speed readouts, the screenshot interval and the GGA forwarding, and
// the raw traffic of both ports. Its controls are the program's store of these
// settings while it runs: other windows read them through FGPS.
//
// Locked (the save-and-lock box checked) means every section was written and
// the four settings tabs are disabled; clearing the box unlocks without saving.
// The forwarding section is read at each showing, the rest at creation.
//
// Code by concern: UGPS.cpp (creation, showing, ports, sounder message, grid and
// label handlers), UGPSForm.cpp (the tabs and controls), UGPSSettings.cpp (the
// settings sections, save and lock), UGPSForward.cpp (GGA forwarding).
// Created once at start-up with the main window as owner; lives for the run.
#include "app/ReportOnce.h"
#include "platform/Color.h"
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"
#include "windows/SettingsTable.h"

#include <QDialog>

struct TPortSetupTexts;

class TFGPS : public QDialog {
    Q_OBJECT
public:
    explicit TFGPS(QWidget* owner);

    // The controls of one serial port (the GNSS port and its sounder twin).
    struct PortControls {
        plat::ComboBox* Port;
        plat::ComboBox* BaudRate;
        plat::ComboBox* DataWidth;
        plat::ComboBox* StopBits;
        plat::ComboBox* Parity;
        plat::ComboBox* Priority;
        plat::ComboBox* Delay;
        plat::ComboBox* NMEALog;
        plat::ComboBox* LogTime;
        plat::ComboBox* EnableDTR;
        plat::ComboBox* EnableRTS;
    };

    plat::PageControl* SettingTabs;
    plat::TabSheet* GPSTabSheet;
    plat::TabSheet* SensorTabSheet;
    plat::TabSheet* ParametersTabSheet;
    plat::TabSheet* tGlobalSetting;
    plat::TabSheet* TabSheet1;
    plat::BitBtn* BitBtn2;
    plat::CheckBox* LockStateCheck1;

    // ---- "GPS Settings"
    plat::ComboBox* Port;
    plat::ComboBox* BaudRate;
    plat::ComboBox* DataWidth;
    plat::ComboBox* StopBits;
    plat::ComboBox* Parity;
    plat::ComboBox* Priority;
    plat::ComboBox* Delay;
    plat::ComboBox* NMEALog;
    plat::ComboBox* LogTime;
    plat::ComboBox* EnableDTR;
    plat::ComboBox* EnableRTS;
    plat::Button* GPSSet;
    plat::CheckBox* GyroEnabled;
    plat::CheckBox* cbEnableSensorForward;
    plat::RadioButton* rbForwardUDP;
    plat::RadioButton* rbForwardSerial;
    plat::Edit* edUDPIP;
    plat::Edit* edUDPPort;
    plat::ComboBox* cbSerialPort;
    plat::ComboBox* cbSerialBaud;
    plat::ComboBox* cbSensorSelect;

    // ---- "Sensor (SBES) Settings"
    plat::ComboBox* SPort;
    plat::ComboBox* SBaudRate;
    plat::ComboBox* SDataWidth;
    plat::ComboBox* SStopBits;
    plat::ComboBox* SParity;
    plat::ComboBox* SPriority;
    plat::ComboBox* SDelay;
    plat::ComboBox* SNMEALog;
    plat::ComboBox* SLogTime;
    plat::ComboBox* SEnableDTR;
    plat::ComboBox* SEnableRTS;
    plat::Button* SensorSet;
    plat::CheckBox* SensorEnabled;
    plat::ComboBox* cSBESMessage;
    plat::Edit* eSBESFormat;

    // ---- "Godetic Parameters"
    plat::Edit* edSMA;
    plat::Edit* edIF;
    plat::Edit* edRX;
    plat::Edit* edRY;
    plat::Edit* edRZ;
    plat::Edit* edSX;
    plat::Edit* edSY;
    plat::Edit* edSZ;
    plat::Edit* edPPM;
    plat::CheckBox* cbUseDTP;
    plat::Edit* edNameOfDatum;
    plat::Edit* edCM;
    plat::Edit* edRL;
    plat::Edit* edSF;
    plat::Edit* edFE;
    plat::Edit* edFN;
    plat::CheckBox* cbUseTMProjection;
    plat::Edit* eLCCSP1;
    plat::Edit* eLCCSP2;
    plat::Edit* eLCCCP;
    plat::Edit* eLCCM;
    plat::Edit* eLCCSF;
    plat::Edit* eLCCFE;
    plat::Edit* eLCCFN;
    plat::CheckBox* cLambert1;
    plat::CheckBox* cbUseLCCProjection;

    // ---- "Global Setting"
    plat::CheckBox* cbGridVisible;
    plat::CheckBox* cbAutoGrid;
    plat::Edit* edGridSpacingX;
    plat::Edit* edGridSpacingY;
    plat::ColorBox* cbGridColor;
    plat::CheckBox* cbShowDepthLabels;
    plat::Edit* edDepthLabelSpacing;
    plat::Edit* edDepthLabelFontName;
    plat::Edit* edDepthLabelFontSize;
    plat::ColorBox* cbTextColor;
    plat::Edit* edEventLabelFontSize;
    plat::ColorBox* cbEventLabelColor;
    plat::Edit* eScreenshotInterval;
    plat::Edit* edOverlayFontSize;
    plat::ColorBox* cbOverlayDepthColor;
    plat::ColorBox* cbOverlaySpeedColor;

    // ---- "I/O Port Monitor"
    plat::Memo* MemoGPS;
    plat::Memo* MemoSensor;

    // ---- handlers
    void FormCreate();
    void FormShow();
    void FormCloseQuery();
    void BitBtn2Click();
    // Copy the port settings into the main window's serial components. A rate or
    // delay that is no whole number, or a log switch that is no boolean, throws
    // plat::ConvertError.
    void GPSSetClick();
    void SensorSetClick();
    // The operator's pick of a sounder message.
    void cSBESMessageChange();
    // The one pass of the realtime window's start-up timer: the stored message
    // applied to the format and the low-frequency depth; a stored "OTHER" keeps
    // its stored format.
    void SounderMessageStartupPass();
    void cLambert1Click();
    void cbUseTMProjectionClick();
    void cbUseLCCProjectionClick();
    void cbGridVisibleClick();
    void cbGridColorChange();
    void cbAutoGridClick();
    void cbShowDepthLabelsClick();
    void edEventLabelFontSizeChange();
    void cbEventLabelColorChange();
    void edOverlayFontSizeChange();
    void cbOverlayDepthColorChange();
    void cbOverlaySpeedColorChange();
    void eScreenshotIntervalChange();
    void MemoGPSChange();
    void MemoSensorChange();
    void MemoGPSMouseDown();
    void MemoGPSMouseUp();
    void LockStateCheck1Click();
    void cbEnableSensorForwardClick();
    void cbSensorSelectChange();
    void ForwardChannelChange();
    void edUDPIPChange();
    void edUDPPortChange();
    // The forwarding controls into the program-wide forwarding values (also done
    // by the session start).
    void CopyForwardControls();
    // The vessel sensor list changed: sensor `deleted` left it (-1: a sensor was
    // added or changed). The sensor choice follows, and the forwarding with it.
    void SensorListChanged(int deleted);

    // The window's copy of the grid settings, applied to the map.
    struct GridValues {
        bool Visible = true;
        bool Automatic = false;
        double SpacingX = 100;
        double SpacingY = 100;
        TColor Color = clSilver;
    };
    const GridValues& gridValues() const { return m_grid; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // UGPSForm.cpp
    void BuildForm();
    void BuildGpsTab();
    void BuildForwardGroup(QWidget* tab);
    void BuildSensorTab();
    void BuildParametersTab();
    void BuildGlobalTab();
    void BuildMonitorTab();
    void DeclareNumberBoxes();
    PortControls BuildPortGroups(QWidget* tab, const QString& portCaption);
    void BindHandlers();
    // UGPSSettings.cpp
    void DeclareSettings();
    void DeclarePortSettings(const char* section, const PortControls& port);
    void ReadLegacyLockText();
    void ReadLegacyLockFlag();
    void CopyControlsToValues();
    void WriteSettingsSummary();
    void ReportStoredNumbers();
    void SetSettingsTabsLocked(bool locked);
    // UGPSForward.cpp
    void LoadForwardSection();
    void FillSensorChoice();
    void RebuildSensorChoice();
    // UGPS.cpp
    void ApplyGrid();
    void ApplySounderMessage(bool startupPass);
    void RepaintMap();
    TPortSetupTexts PortTexts(const PortControls& port);
    std::string SwitchInForce(const plat::ComboBox* box, const char* caption);

    PortControls m_gpsPort{};
    PortControls m_sensorPort{};
    SettingsTable m_settings;
    GridValues m_grid;
    // The forwarding controls and the screenshot interval hold the stored values
    // only after the first showing (the main window's first showing writes the
    // interval before this window is ever shown).
    bool m_shownOnce = false;
    // The settings are being read into the controls (no operator's save).
    bool m_loading = true;
    // Values in force in place of texts that are not numbers, told once each.
    app::ReportOnce m_reports;
};
