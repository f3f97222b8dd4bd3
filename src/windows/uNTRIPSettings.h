#pragma once
// The NTRIP client window: caster settings (settings section "NTRIP") and caster
// profiles ("profiles.txt" beside the program), the caster's mount points,
// connecting and disconnecting, the automatic connection at start when the last
// run was receiving, the corrections output to the GNSS receiver's own port or a
// second serial port, counters, a progress bar and a log of the newest 100
// lines. It brings itself up when the stream is lost or silent, and detects the
// base station from the 1005/1006 messages of the received blocks.
//
// Created once at start-up, hidden, with the main window as owner; lives for
// the run. Closing it only hides it. Its timer runs also while it is hidden.
#include "app/ReportOnce.h"
#include "devices/BaseStation.h"
#include "platform/SerialHandle.h"
#include "platform/Timer.h"
#include "widgets/Controls.h"
#include "widgets/Memo.h"
#include "widgets/ProgressBar.h"

#include <QDateTime>
#include <QDialog>
#include <cstdint>
#include <vector>
#include <string>

class TVarnekNTRIPClient;

class TfrmNTRIPSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNTRIPSettings(QWidget* owner);
    ~TfrmNTRIPSettings() override;

    plat::ComboBox* boxProfile;
    plat::Button* btnSaveProfile;
    plat::Edit* edtServer;
    plat::Edit* edtPort;
    plat::Edit* edtUsername;
    plat::Edit* edtPassword;
    plat::RadioButton* rbFromGPS;
    plat::RadioButton* rbManual;
    plat::Edit* edtLatitude;
    plat::Edit* edtLongitude;
    plat::ComboBox* boxMountpoint;
    plat::Button* btnFetchSources;
    plat::CheckBox* chkShowLog;
    plat::ProgressBar* pbProgress;
    plat::Memo* memoLog;
    plat::CheckBox* chkOutputPort;
    plat::ComboBox* boxOutputPort;
    plat::ComboBox* boxOutputBaud;
    QLabel* lblBytesReceivedValue; // values, not captions: never translated
    QLabel* lblBytesSentValue;
    plat::Button* btnConnect;
    plat::Button* Button1; // "RTCM Parsing"
    plat::Button* btnClose;
    plat::Timer* tmrUpdate;

    // The window's state besides its controls.
    TVarnekNTRIPClient* NTRIPClient = nullptr;
    QString ProfilesPath;
    plat::SerialHandlePtr OutputPortHandle; // the second serial port; null while closed
    bool OutputPortOpen = false;
    long long OutputBytesDropped = 0; // correction bytes the second port could not take
    bool PendingAutoConnect = false;
    bool WasReceiving = false;
    bool AutoConnect = false;
    QDateTime LastDataTime;
    double BaseStationLatitude = 0;
    double BaseStationLongitude = 0;
    double BaseStationHeight = 0;
    int BaseStationId = 0;

    // The main window hands over the GNSS port and the vessel position.
    void SetGPSPort(plat::SerialHandlePtr Handle, const std::string& PortName);
    void SetVesselPosition(double Latitude, double Longitude, double Altitude);
    // The list items that are captions, not data ("<New Profile>" and the GNSS
    // receiver's own port), in the dictionary's language.
    void TranslateItems();
    // Appends "hh:nn:ss <text>" to the log, which keeps its newest 100 lines.
    void AddLog(const std::string& Text);

    // Handlers.
    void FormShow();
    void UpdatePositionMode();
    void chkShowLogClick();
    void chkOutputPortClick();
    void btnSaveProfileClick();
    void btnCloseClick();
    void btnFetchSourcesClick();
    // Connects with the values in force, or disconnects; the update timer's automatic
    // connection at start runs it too. The operator's click (ConnectClicked) is
    // refused first while a box it takes holds a text that is not a number.
    void btnConnectClick();
    void boxProfileChange();
    void tmrUpdateTimer();
    void Button1Click(); // the RTCM report

    void LoadSettings();
    void SaveSettings();
    void LoadProfileList();
    void SaveProfile();

    void ClientStatusChange(int State, const std::string& Message);
    void ClientDataReceived(const std::uint8_t* Data, int Length);
    void ClientSourceTable(const std::vector<std::string>& MountPoints);
    void ClientLogText(const std::string& Text);

    void OpenOutputPort();
    void CloseOutputPort();
    void WriteOutputPort(const std::uint8_t* Data, int Length);
    void ReportDroppedOutput();

    static constexpr int kLogLines = 100;
    static constexpr int kSilenceSeconds = 30;

    // Esc and the close box: as the Close button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    long long m_droppedLogged = 0;
    QDateTime m_droppedLogTime;
    bool m_gpsPortClosedLogged = false;
    // Values in force in place of texts that are not numbers (a value stored by
    // hand in the settings or a profile), told once each in the log and the
    // message window.
    app::ReportOnce m_reports;
    void FormCreate();
    void DeclareNumberBoxes();
    void ConnectClicked();
    // The caster's port and the manual position in force.
    int PortInForce();
    double PositionInForce(plat::Edit* box);
    void FormDestroy();
    void CreateControls();
    void PlaceControls();
    void FillOutputPorts();
    // Item 0 of the output ports: the GNSS receiver's own port, named once the main
    // window handed it over (the name is kept as the item's data).
    void ShowGPSPortItem();
    void ReportClosedGpsPort();
    void DetectBaseStation(const std::uint8_t* Data, int Length);
    void ReportBaseStation(const rtcm3::BaseStation& Station);
    void StoreBaseStation(const rtcm3::BaseStation& Station);
    rtcm3::BaseStation KnownBaseStation() const;
    void SetCaptions(const char* ButtonCaption, const char* WindowCaption);
};
