// The NTRIP window's controls, settings section and caster profiles.
#include "windows/uNTRIPSettings.h"

#include "app/RuntimeTranslation.h"
#include "devices/CasterProfiles.h"
#include "devices/VarnekNTRIPClient.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateTimeFormat.h"
#include "platform/FileUtil.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "platform/SerialPortList.h"
#include "platform/StringList.h"
#include "values/Shared.h"
#include "widgets/Fonts.h"
#include "widgets/NumberBox.h"
#include "widgets/QtColor.h"
#include "widgets/ScreenRoom.h"
#include "windows/Forms.h"
#include "windows/MessageWindowLine.h"
#include "windows/NumberBoxChecks.h"
#include "windows/NumberBoxReading.h"

#include <QShowEvent>

namespace {

// Settings section for every key that LoadSettings and SaveSettings read and write.
const QString kSection = "NTRIP";
// A public caster that serves its source table without a login.
const char* const kDefaultServer = "rtk2go.com";
// Item 0 of the profile box is always this entry, so stored profiles start at index 1, and
// boxProfileChange ignores index 0.
const char* const kNewProfile = "<New Profile>";
const char* const kThisPort = "This port (GPS)";
// %1 is replaced by the port name kept in the data of output port item 0.
const char* const kNamedThisPort = "%1 This Port (GPS)";

// Creates a label owned by its parent at a fixed height of 21; callers keep no pointer to it.
plat::Label* label(const char* caption, QWidget* parent, int x, int y, int w = 90)
{
    auto* l = new plat::Label(caption, parent);
    l->setGeometry(x, y, w, 21);
    return l;
}

// Converts an ANSI-coded std::string to a QString for the widgets.
QString text(const std::string& ansi)
{
    return plat::fromAnsi(ansi);
}

} // namespace

TfrmNTRIPSettings::TfrmNTRIPSettings(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_reports([this](const QString& text) {
          // Each report goes both to this window's log and to the message window; boxProfileChange
          // passes these reports to TextInForce.
          AddLog(plat::toAnsi(text));
          ShowInMessageWindow(text);
      })
{
    frmNTRIPSettings = this;
    setObjectName("frmNTRIPSettings");
    setWindowTitle("Varnek NTRIP Client");
    setFixedSize(320, 498);
    // LastDataTime starts at the moment of construction.
    LastDataTime = plat::Clock::get().now();
    // The program directory text is joined to the file name with no separator added.
    ProfilesPath = text(plat::Locations::get().programDir) + "profiles.txt";
    // The order matters: FormCreate needs the controls, and it needs the number boxes because
    // LoadSettings writes into the edits and UpdatePositionMode looks them up with NumberBox::of.
    CreateControls();
    PlaceControls();
    DeclareNumberBoxes();
    FormCreate();
}

TfrmNTRIPSettings::~TfrmNTRIPSettings()
{
    // FormDestroy saves the settings and tears down the client while this window is still fully
    // built.
    FormDestroy();
    // The shared pointer is cleared only if it still refers to this instance.
    if (frmNTRIPSettings == this)
        frmNTRIPSettings = nullptr;
}

void TfrmNTRIPSettings::CreateControls()
{
    boxProfile = new plat::ComboBox(this);
    btnSaveProfile = new plat::Button("+", this);
    edtServer = new plat::Edit(this);
    // The design texts of the server and the port match the fallbacks LoadSettings uses when a key
    // is missing.
    edtServer->setText(kDefaultServer);
    edtPort = new plat::Edit(this);
    edtPort->setObjectName("edtPort");
    edtPort->setText("2101");
    edtUsername = new plat::Edit(this);
    edtPassword = new plat::Edit(this);
    edtPassword->setEchoMode(QLineEdit::Password);
    rbFromGPS = new plat::RadioButton("From GPS", this);
    rbFromGPS->setChecked(true);
    rbManual = new plat::RadioButton("Manual", this);
    edtLatitude = new plat::Edit(this);
    edtLatitude->setObjectName("edtLatitude");
    edtLongitude = new plat::Edit(this);
    edtLongitude->setObjectName("edtLongitude");
    // The position boxes start disabled, which matches the default choice of From GPS.
    for (plat::Edit* e : {edtLatitude, edtLongitude}) {
        e->setText("0.0");
        e->setEnabled(false);
    }
    boxMountpoint = new plat::ComboBox(this);
    btnFetchSources = new plat::Button("Fetch Sources", this);
    chkShowLog = new plat::CheckBox("Show Log", this);
    chkShowLog->setChecked(true);
    pbProgress = new plat::ProgressBar(this);
    memoLog = new plat::Memo(this);
    memoLog->setReadOnly(true);
    memoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only a vertical scroll bar: long lines wrap at the memo's width.
    memoLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memoLog->setFont(plat::makeFont("Courier New", 8));
    chkOutputPort = new plat::CheckBox("Enable", this);
    boxOutputPort = new plat::ComboBox(this);
    boxOutputBaud = new plat::ComboBox(this);
    boxOutputBaud->addItems({"4800", "9600", "19200", "38400", "57600", "115200"});
    // Index 5 is 115200 in the list above; the baud setting is stored as this index.
    boxOutputBaud->setItemIndex(5);
    lblBytesReceivedValue = new QLabel("0", this);
    lblBytesSentValue = new QLabel("0", this);
    for (QLabel* l : {lblBytesReceivedValue, lblBytesSentValue})
        l->setStyleSheet("color: green; font-weight: bold");
    btnConnect = new plat::Button("Connect", this);
    Button1 = new plat::Button("RTCM Parsing", this);
    btnClose = new plat::Button("Close", this);
    tmrUpdate = new plat::Timer(this);
    // The timer is started only at the end of FormCreate.
    tmrUpdate->setInterval(500);

    boxProfile->OnChange = [this] { boxProfileChange(); };
    btnSaveProfile->OnClick = [this] { btnSaveProfileClick(); };
    rbFromGPS->OnClick = [this] { UpdatePositionMode(); };
    rbManual->OnClick = [this] { UpdatePositionMode(); };
    btnFetchSources->OnClick = [this] { btnFetchSourcesClick(); };
    chkShowLog->OnClick = [this] { chkShowLogClick(); };
    chkOutputPort->OnClick = [this] { chkOutputPortClick(); };
    btnConnect->OnClick = [this] { ConnectClicked(); };
    Button1->OnClick = [this] { Button1Click(); };
    btnClose->OnClick = [this] { btnCloseClick(); };
    tmrUpdate->onTimer = [this] { tmrUpdateTimer(); };
}

void TfrmNTRIPSettings::PlaceControls()
{
    // The label column takes the longest Turkish caption ("Gönderilen Konum").
    const int lx = 8, ex = 122, ew = 190;
    label("Profile", this, lx, 8, 112);
    // The profile box is 160 pixels wide, from x 122 to 282, and leaves a 4-pixel gap before the
    // "+" button, which spans 286 to 312.
    boxProfile->setGeometry(ex, 8, ew - 30, 22);
    btnSaveProfile->setGeometry(ex + ew - 26, 8, 26, 22);
    label("Server Address", this, lx, 36, 112);
    edtServer->setGeometry(ex, 36, ew, 22);
    label("Port", this, lx, 62, 112);
    edtPort->setGeometry(ex, 62, 70, 22);
    label("Username", this, lx, 88, 112);
    edtUsername->setGeometry(ex, 88, ew, 22);
    label("Password", this, lx, 114, 112);
    edtPassword->setGeometry(ex, 114, ew, 22);
    label("Output Position", this, lx, 140, 112);
    rbFromGPS->setGeometry(ex, 140, 92, 21);
    rbManual->setGeometry(ex + 96, 140, 94, 21);
    label("Latitude (deg)", this, lx, 164, 112);
    edtLatitude->setGeometry(ex, 164, ew, 22);
    label("Longitude (deg)", this, lx, 190, 112);
    edtLongitude->setGeometry(ex, 190, ew, 22);
    label("Mountpoint", this, lx, 216, 112);
    boxMountpoint->setGeometry(ex, 216, ew, 22);
    btnFetchSources->setGeometry(lx, 244, 110, 25);
    chkShowLog->setGeometry(ex, 244, ew, 25);
    // The progress bar and the log span the full inner width, from x 8 to 312.
    pbProgress->setGeometry(lx, 275, 304, 10);
    memoLog->setGeometry(lx, 290, 304, 86);
    label("Output Port", this, lx, 382, 112);
    chkOutputPort->setGeometry(ex, 382, 100, 21);
    boxOutputPort->setGeometry(lx, 406, 180, 22);
    label("Baud", this, 194, 406, 40);
    boxOutputBaud->setGeometry(234, 406, 78, 22);
    // One row per counter, its value in the column of the edits: room for ten
    // digits and more with their separators.
    label("Bytes Received", this, lx, 428, 112);
    lblBytesReceivedValue->setGeometry(ex, 428, ew, 21);
    label("Bytes Sent", this, lx, 449, 112);
    lblBytesSentValue->setGeometry(ex, 449, ew, 21);
    btnConnect->setGeometry(lx, 470, 100, 25);
    Button1->setGeometry(112, 470, 116, 25);
    btnClose->setGeometry(232, 470, 80, 25);
}

// Before the settings are loaded: the design values are the first finished entries,
// in force while a stored value is no number.
void TfrmNTRIPSettings::DeclareNumberBoxes()
{
    using plat::NumberBox;
    // Port accepts whole numbers only; latitude and longitude use the default kind.
    new NumberBox(edtPort, "Port", NumberBox::Kind::Whole);
    new NumberBox(edtLatitude, "Latitude (deg)");
    new NumberBox(edtLongitude, "Longitude (deg)");
}

void TfrmNTRIPSettings::FormCreate()
{
    // The ports are listed before LoadSettings so that the stored output port name can be found
    // among the items.
    FillOutputPorts();
    // The client belongs to this window, and its four callbacks forward to member handlers.
    NTRIPClient = new TVarnekNTRIPClient(this);
    NTRIPClient->OnStatusChange = [this](TVarnekNTRIPClient*, int State, const std::string& Message) {
        ClientStatusChange(State, Message);
    };
    NTRIPClient->OnDataReceived = [this](TVarnekNTRIPClient*, const std::uint8_t* Data, int Length) {
        ClientDataReceived(Data, Length);
    };
    NTRIPClient->OnSourceTable = [this](TVarnekNTRIPClient*, const std::vector<std::string>& MountPoints) {
        ClientSourceTable(MountPoints);
    };
    NTRIPClient->OnLogText = [this](TVarnekNTRIPClient*, const std::string& Text) { ClientLogText(Text); };
    // The settings are loaded after the profile list, so for every box that LoadSettings sets, the
    // stored settings value is what stays in it.
    LoadProfileList();
    LoadSettings();
    AddLog("Varnek NTRIP Client initialized");
    // Ticks start only once the client exists and the settings are in the boxes.
    tmrUpdate->setEnabled(true);
}

void TfrmNTRIPSettings::FormDestroy()
{
    tmrUpdate->setEnabled(false);
    try {
        SaveSettings();
    } catch (const std::exception&) {
        // A settings file that cannot be written at the end of the run loses this write only.
    }
    // The output port is closed and the client disconnected before the client is deleted. The null
    // pointer then makes UpdatePositionMode skip the client.
    CloseOutputPort();
    NTRIPClient->Disconnect();
    delete NTRIPClient;
    NTRIPClient = nullptr;
}

void TfrmNTRIPSettings::showEvent(QShowEvent* event)
{
    // Only showings made by the program centre the window on its parent and refresh the position
    // mode; a spontaneous showing from the window system does neither.
    if (!event->spontaneous()) {
        if (const QWidget* main = parentWidget())
            plat::centreOn(*this, *main);
        FormShow();
    }
    QDialog::showEvent(event);
}

// Esc, and the close box (the dialog's close runs this): the boxes keep no text that
// is not a number, since the program reads them while the window is hidden.
void TfrmNTRIPSettings::reject()
{
    // The window stays open when PutBackUnreadableNumbers returns false.
    if (PutBackUnreadableNumbers(this))
        QDialog::reject();
}

void TfrmNTRIPSettings::FormShow() { UpdatePositionMode(); }

void TfrmNTRIPSettings::UpdatePositionMode()
{
    // m is true for manual position entry, and the edits become editable only in that mode.
    const bool m = rbManual->isChecked();
    for (plat::Edit* e : {edtLatitude, edtLongitude}) {
        e->setEnabled(m);
        e->setReadOnly(!m);
        // The window colour while the operator can type, the button face while not;
        // a box marked red keeps its mark (and gets these colours back with its number).
        if (const plat::NumberBox* number = plat::NumberBox::of(e); number && !number->acceptable())
            continue;
        QPalette p = e->palette();
        p.setColor(QPalette::Active, QPalette::Base, plat::toQColor(clWindow));
        p.setColor(QPalette::Inactive, QPalette::Base, plat::toQColor(clWindow));
        p.setColor(QPalette::Disabled, QPalette::Base, plat::toQColor(clBtnFace));
        e->setPalette(p);
    }
    // The client is absent before FormCreate and after FormDestroy.
    if (NTRIPClient)
        NTRIPClient->UseManualPosition = m;
}

void TfrmNTRIPSettings::chkShowLogClick() { memoLog->setVisible(chkShowLog->isChecked()); }

// A profile stores the port and the position: none that is not a number.
void TfrmNTRIPSettings::btnSaveProfileClick()
{
    // RefuseUnreadableNumbers returns true when it refuses, so a profile is stored only when every
    // number box holds a number.
    if (!RefuseUnreadableNumbers(this))
        SaveProfile();
}

void TfrmNTRIPSettings::btnCloseClick()
{
    // Same condition as reject, so the Close button and Esc behave alike.
    if (PutBackUnreadableNumbers(this))
        close();
}

void TfrmNTRIPSettings::AddLog(const std::string& Text)
{
    // Each log line is prefixed with the time as hours, minutes and seconds.
    memoLog->addLine(text(plat::formatDateTime("hh:nn:ss", plat::Clock::get().now()) + " " + Text));
    // The oldest lines are removed from the top until at most kLogLines remain.
    while (memoLog->lineCount() > kLogLines)
        memoLog->deleteLine(0);
}

void TfrmNTRIPSettings::FillOutputPorts()
{
    boxOutputPort->clear();
    // Item 0 always stands for the GPS's own port, and the serial ports follow it; its data is
    // empty at first, so it shows the caption without a name.
    boxOutputPort->addItem(TranslatedText(kThisPort));
    for (const std::string& name : plat::serialPortNames())
        boxOutputPort->addItem(text(name));
    boxOutputPort->setItemIndex(0);
}

void TfrmNTRIPSettings::ShowGPSPortItem()
{
    // With a name stored in item 0's data, the caption becomes the translated form of "COM3 This
    // Port (GPS)" for a port named COM3; with none, it becomes the plain caption.
    const QString name = boxOutputPort->itemData(0).toString();
    boxOutputPort->setItemText(0, name.isEmpty() ? TranslatedText(kThisPort)
                                                 : TranslatedText(kNamedThisPort).arg(name));
}

void TfrmNTRIPSettings::TranslateItems()
{
    // The count checks keep the captions from being set on boxes that have not been filled yet.
    if (boxProfile->count() > 0)
        boxProfile->setItemText(0, TranslatedText(kNewProfile));
    if (boxOutputPort->count() > 0)
        ShowGPSPortItem();
}

void TfrmNTRIPSettings::LoadSettings()
{
    {
        plat::IniFile ini(GetIniFileName());
        edtServer->setText(ini.readString(kSection, "Server", kDefaultServer));
        edtPort->setText(ini.readString(kSection, "Port", "2101"));
        edtUsername->setText(ini.readString(kSection, "Username", ""));
        edtPassword->setText(ini.readString(kSection, "Password", ""));
        const QString mount = ini.readString(kSection, "MountPoint", "");
        // An empty stored mountpoint leaves the list as it is; otherwise the list is replaced by
        // the one stored name, which is then selected.
        if (!mount.isEmpty()) {
            boxMountpoint->clear();
            boxMountpoint->addItem(mount);
            boxMountpoint->setItemIndex(0);
        }
        if (ini.readBool(kSection, "UseManualPosition", false))
            rbManual->setChecked(true);
        else
            rbFromGPS->setChecked(true);
        edtLatitude->setText(ini.readString(kSection, "Latitude", "0.0"));
        edtLongitude->setText(ini.readString(kSection, "Longitude", "0.0"));
        // The item is found by exact text match; a stored port that is no longer listed leaves
        // item 0 selected, as FillOutputPorts set it.
        const int port = boxOutputPort->findText(ini.readString(kSection, "OutputPort", ""), Qt::MatchExactly);
        if (port >= 0)
            boxOutputPort->setItemIndex(port);
        boxOutputBaud->setItemIndex(ini.readInteger(kSection, "OutputBaud", 5));
        AutoConnect = ini.readBool(kSection, "AutoConnect", false);
    }
    {
        plat::IniFile ini(GetIniFileName());
        chkOutputPort->setChecked(ini.readBool(kSection, "OutputEnabled", false));
    }
    // Applies the loaded radio choice to the position edits and to the client.
    UpdatePositionMode();
    // Auto-connect needs a mountpoint; here it is only flagged as pending and logged.
    if (AutoConnect && !boxMountpoint->text().isEmpty()) {
        PendingAutoConnect = true;
        AddLog("Auto-connect enabled - will connect on startup");
    }
}

void TfrmNTRIPSettings::SaveSettings()
{
    plat::IniFile ini(GetIniFileName());
    // A box whose text is no number leaves its key as it is: a value stored by hand
    // stays for the operator to mend, and a text being typed is not stored.
    const auto writeNumber = [&](const char* key, const plat::Edit* box) {
        // All three boxes passed here were declared in DeclareNumberBoxes, so NumberBox::of finds
        // each of them.
        if (plat::NumberBox::of(box)->acceptable())
            ini.writeString(kSection, key, box->text());
    };
    ini.writeString(kSection, "Server", edtServer->text());
    writeNumber("Port", edtPort);
    ini.writeString(kSection, "Username", edtUsername->text());
    ini.writeString(kSection, "Password", edtPassword->text());
    ini.writeString(kSection, "MountPoint", boxMountpoint->text());
    ini.writeBool(kSection, "UseManualPosition", rbManual->isChecked());
    writeNumber("Latitude", edtLatitude);
    writeNumber("Longitude", edtLongitude);
    // The port is stored by its shown text, which is what LoadSettings's findText looks for.
    ini.writeString(kSection, "OutputPort", boxOutputPort->text());
    ini.writeInteger(kSection, "OutputBaud", boxOutputBaud->itemIndex());
    ini.writeBool(kSection, "OutputEnabled", chkOutputPort->isChecked());
    ini.writeBool(kSection, "AutoConnect", AutoConnect);
}

void TfrmNTRIPSettings::LoadProfileList()
{
    boxProfile->clear();
    boxProfile->addItem(TranslatedText(kNewProfile));
    // Without a profiles file, the list holds only the new-profile item.
    if (plat::fileExists(ProfilesPath)) {
        try {
            plat::StringList file;
            file.load(ProfilesPath);
            // The names keep the file's order, so box item k refers to stored profile k - 1.
            boxProfile->addItems(ntrip::profileNames(file.lines));
        } catch (const std::exception&) {
            // If loading or parsing throws, nothing is added, and the list keeps only the
            // new-profile item.
            AddLog("Error loading profiles");
        }
    }
    // Selects the first stored profile if there is one, otherwise the new-profile item.
    boxProfile->setItemIndex(boxProfile->count() > 1 ? 1 : 0);
}

void TfrmNTRIPSettings::boxProfileChange()
{
    const int k = boxProfile->itemIndex();
    if (k < 1 || !plat::fileExists(ProfilesPath))
        return;
    plat::StringList file;
    file.load(ProfilesPath);
    const auto fields = ntrip::profileFields(file.lines, k - 1);
    // A profile with fewer than five fields changes nothing; field 0 is not read here.
    if (!fields || fields->size() < 5)
        return;
    edtServer->setText(fields->at(1));
    edtPort->setText(fields->at(2));
    edtUsername->setText(fields->at(3));
    edtPassword->setText(fields->at(4));
    // The position is optional: a profile with five or six fields leaves latitude and longitude as
    // they were.
    if (fields->size() >= 7) {
        edtLatitude->setText(fields->at(5));
        edtLongitude->setText(fields->at(6));
    }
    // A field of the file that is no number stays in its box, red, and the operator
    // is told what is in force instead.
    for (const plat::Edit* box : {edtPort, edtLatitude, edtLongitude})
        TextInForce(box, m_reports);
}

void TfrmNTRIPSettings::SaveProfile()
{
    // The number fields take the value in force rather than the typed text; btnSaveProfileClick
    // has already refused boxes that hold no number.
    const ntrip::CasterProfile profile{edtServer->text(),   TextInForce(edtPort),     edtUsername->text(),
                                       edtPassword->text(), TextInForce(edtLatitude), TextInForce(edtLongitude)};
    const QString name = ntrip::profileName(profile.server, profile.port, profile.username);
    try {
        plat::StringList file;
        // A missing file starts from an empty list of lines.
        if (plat::fileExists(ProfilesPath))
            file.load(ProfilesPath);
        ntrip::storeProfile(file.lines, name, ntrip::profileLine(profile));
        // The file holds caster passwords.
        file.saveOwnerOnly(ProfilesPath);
        AddLog("Profile saved: " + plat::toAnsi(name));
    } catch (const std::exception&) {
        AddLog("Error saving profile");
    }
    // The list is rebuilt from the file, then the item with the saved profile's name is looked up
    // by exact text and selected.
    LoadProfileList();
    boxProfile->setItemIndex(boxProfile->findText(name, Qt::MatchExactly));
}
