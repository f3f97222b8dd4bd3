// The tabs and controls of the device settings window.
#include "devices/PortSetup.h"
#include "devices/SounderMessages.h"
#include "platform/SerialPortList.h"
#include "widgets/Fonts.h"
#include "widgets/NumberBox.h"
#include "windows/FormPlacement.h"
#include "windows/UGPS.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The fixed client size; BuildForm places the tabs and the bottom row against it.
constexpr int kClientWidth = 754;
constexpr int kClientHeight = 458;

// QString::fromStdString reads each item as UTF-8.
QStringList qList(const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items)
        list << QString::fromStdString(item);
    return list;
}

// A grid of captioned rows inside a group.
struct Rows {
    // The group owns the grid layout. Captions go in column 0 and controls in column 1, which
    // takes the spare width, and row is the next free row.
    plat::GroupBox* group;
    QGridLayout* grid;
    int row = 0;

    Rows(const QString& caption, QWidget* parent) : group(new plat::GroupBox(caption, parent))
    {
        grid = new QGridLayout(group);
        grid->setContentsMargins(8, 6, 8, 6);
        grid->setVerticalSpacing(4);
        grid->setColumnStretch(1, 1);
    }
    void add(const QString& caption, QWidget* control)
    {
        // An empty caption lets the control span both columns, as the colour boxes and the sounder
        // message controls use.
        if (!caption.isEmpty())
            grid->addWidget(new plat::Label(caption, group), row, 0);
        grid->addWidget(control, row, caption.isEmpty() ? 0 : 1, 1, caption.isEmpty() ? 2 : 1);
        ++row;
    }
    void add(QWidget* wide)
    {
        grid->addWidget(wide, row, 0, 1, 2);
        ++row;
    }
    // A stretching row after the last one keeps the rows packed at the top of a taller group, so
    // call this once all rows are added.
    void end() { grid->setRowStretch(row, 1); }
};

plat::ComboBox* combo(const char* name, const QStringList& items, bool editable, QWidget* parent)
{
    auto* box = new plat::ComboBox(parent);
    box->setObjectName(name);
    // Editable boxes accept text outside their items, as the port, rate and delay boxes are. The
    // others only pick from their list.
    box->setEditable(editable);
    box->setMaxVisibleItems(16);
    box->addItems(items);
    return box;
}

plat::Edit* edit(const char* name, const QString& text, QWidget* parent)
{
    auto* e = new plat::Edit(parent);
    e->setObjectName(name);
    e->setText(text);
    return e;
}

plat::CheckBox* check(const char* name, const QString& caption, bool checked, QWidget* parent)
{
    auto* box = new plat::CheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

plat::ColorBox* colorBox(const char* name, TColor color, QWidget* parent)
{
    auto* box = new plat::ColorBox(parent);
    box->setObjectName(name);
    box->setSelected(color);
    return box;
}

// Three edits in one row ("X/Y/Z Rotation").
QWidget* threeEdits(QWidget* parent, plat::Edit*& x, plat::Edit*& y, plat::Edit*& z, const char* nx,
                    const char* ny, const char* nz)
{
    // The three edits are handed back through the references and share one margin-less row, so
    // they line up with single edits in the grid.
    auto* row = new QWidget(parent);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    x = edit(nx, "", row);
    y = edit(ny, "", row);
    z = edit(nz, "", row);
    for (plat::Edit* e : {x, y, z})
        box->addWidget(e);
    return row;
}

plat::Memo* monitorMemo(const char* name, const QString& firstLine, QWidget* parent)
{
    auto* memo = new plat::Memo(parent);
    memo->setObjectName(name);
    memo->setFont(plat::makeFont("Courier New", 9, true));
    memo->setColor(clBlack);
    memo->setTextColor(clLime);
    // The first line only captions the monitor, and the memo's change handler clears it along with
    // the traffic.
    memo->setLines({firstLine});
    return memo;
}

} // namespace

void TFGPS::BuildForm()
{
    setObjectName("FGPS");
    KeepPlaceOfThisRun(this);
    setWindowTitle("Settings");
    // The size is fixed because every group below is placed by absolute geometry.
    setFixedSize(kClientWidth, kClientHeight);
    setFont(plat::makeFont("Segoe UI", 9));

    SettingTabs = new plat::PageControl(this);
    SettingTabs->setObjectName("SettingTabs");
    // The tabs leave 44 pixels at the bottom for the lock box and the Close button: 754 x 458
    // gives a 746 x 414 tab area.
    SettingTabs->setGeometry(4, 4, kClientWidth - 8, kClientHeight - 44);
    GPSTabSheet = SettingTabs->addSheet("GPS Settings");
    SensorTabSheet = SettingTabs->addSheet("Sensor (SBES) Settings");
    ParametersTabSheet = SettingTabs->addSheet("Godetic Parameters");
    tGlobalSetting = SettingTabs->addSheet("Global Setting");
    TabSheet1 = SettingTabs->addSheet("I/O Port Monitor");
    GPSTabSheet->setObjectName("GPSTabSheet");
    SensorTabSheet->setObjectName("SensorTabSheet");
    ParametersTabSheet->setObjectName("ParametersTabSheet");
    tGlobalSetting->setObjectName("tGlobalSetting");
    TabSheet1->setObjectName("TabSheet1");

    // Each tab builder fills a page made above. DeclareNumberBoxes runs last because it attaches
    // to edits on four tabs, after their design values are set.
    BuildGpsTab();
    BuildSensorTab();
    BuildParametersTab();
    BuildGlobalTab();
    BuildMonitorTab();
    DeclareNumberBoxes();

    // The doubled ampersand shows as one ampersand instead of marking a shortcut key.
    LockStateCheck1 = check("LockStateCheck1", "SAVE && LOCK SETTINGS", false, this);
    LockStateCheck1->setFont(plat::makeFont("Segoe UI", 9, true));
    // On the bottom row, 458 - 34 puts the lock box at y 424, and the Close button goes to x 642,
    // y 422.
    LockStateCheck1->setGeometry(12, kClientHeight - 34, 400, 24);
    BitBtn2 = new plat::BitBtn("Close", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(kClientWidth - 112, kClientHeight - 36, 100, 28);
}

TFGPS::PortControls TFGPS::BuildPortGroups(QWidget* tab, const QString& portCaption)
{
    // The port list is taken once, when the window is built; Port stays editable for a name not in
    // it.
    const QStringList ports = qList(PortChoices(plat::serialPortNames()));
    PortControls p{};
    Rows settings(portCaption, tab);
    // Both tabs create controls with the same object names, and BuildSensorTab prefixes the
    // sounder ones afterwards.
    p.Port = combo("Port", ports, true, settings.group);
    p.BaudRate = combo("BaudRate", qList(PortBaudRates()), true, settings.group);
    p.DataWidth = combo("DataWidth", qList(PortDataWidths()), false, settings.group);
    p.StopBits = combo("StopBits", qList(PortStopBits()), false, settings.group);
    p.Parity = combo("Parity", qList(PortParities()), false, settings.group);
    settings.add("Port", p.Port);
    settings.add("Baud Rate", p.BaudRate);
    settings.add("Data Width", p.DataWidth);
    settings.add("Stop Bits", p.StopBits);
    settings.add("Parity", p.Parity);
    settings.end();
    settings.group->setGeometry(8, 8, 230, 190);

    Rows optional("Optional Settings", tab);
    p.Priority = combo("Priority", qList(PortPriorities()), false, optional.group);
    p.Delay = combo("Delay", qList(PortDelays()), true, optional.group);
    p.NMEALog = combo("NMEALog", qList(TrueFalse()), false, optional.group);
    p.LogTime = combo("LogTime", qList(TrueFalse()), false, optional.group);
    p.EnableDTR = combo("EnableDTR", qList(TrueFalse()), false, optional.group);
    p.EnableRTS = combo("EnableRTS", qList(TrueFalse()), false, optional.group);
    optional.add("Priority", p.Priority);
    optional.add("Delay", p.Delay);
    optional.add("NMEA Log", p.NMEALog);
    optional.add("Log Time", p.LogTime);
    optional.add("Enable DTR", p.EnableDTR);
    optional.add("Enable RTS", p.EnableRTS);
    optional.end();
    optional.group->setGeometry(246, 8, 230, 220);

    // The design values.
    p.Port->setText("COM1");
    // These texts must be in place before DeclareNumberBoxes, which takes the baud rate and delay
    // as those boxes' first finished entries.
    p.BaudRate->setText("9600");
    p.DataWidth->setText("8");
    p.StopBits->setText("1");
    p.Parity->setText("None");
    p.Priority->setText("Normal");
    p.Delay->setText("5");
    p.NMEALog->setText("False");
    p.LogTime->setText("False");
    p.EnableDTR->setText("True");
    p.EnableRTS->setText("True");
    return p;
}

void TFGPS::BuildGpsTab()
{
    // The public port fields point at the same controls as m_gpsPort, so PortTexts and code using
    // the named fields read the same boxes.
    m_gpsPort = BuildPortGroups(GPSTabSheet, "GPS Port Settings");
    Port = m_gpsPort.Port;
    BaudRate = m_gpsPort.BaudRate;
    DataWidth = m_gpsPort.DataWidth;
    StopBits = m_gpsPort.StopBits;
    Parity = m_gpsPort.Parity;
    Priority = m_gpsPort.Priority;
    Delay = m_gpsPort.Delay;
    NMEALog = m_gpsPort.NMEALog;
    LogTime = m_gpsPort.LogTime;
    EnableDTR = m_gpsPort.EnableDTR;
    EnableRTS = m_gpsPort.EnableRTS;

    GPSSet = new plat::Button("GPS Set", GPSTabSheet);
    GPSSet->setObjectName("GPSSet");
    GPSSet->setGeometry(8, 206, 230, 30);
    GyroEnabled = check("GyroEnabled", "Enable Gyro", true, GPSTabSheet);
    GyroEnabled->setGeometry(10, 244, 228, 24);
    BuildForwardGroup(GPSTabSheet);
}

void TFGPS::BuildForwardGroup(QWidget* tab)
{
    Rows forward("Forward Sensor Positions", tab);
    // The forwarding group sits in the right-hand column of the GNSS tab, beside the port groups.
    cbEnableSensorForward = check("cbEnableSensorForward", "Enable Sensor GGA Forwarding", false, forward.group);
    forward.add(cbEnableSensorForward);
    auto* kinds = new QWidget(forward.group);
    auto* kindsBox = new QHBoxLayout(kinds);
    kindsBox->setContentsMargins(0, 0, 0, 0);
    rbForwardUDP = new plat::RadioButton("UDP", kinds);
    rbForwardUDP->setObjectName("rbForwardUDP");
    rbForwardSerial = new plat::RadioButton("Serial", kinds);
    rbForwardSerial->setObjectName("rbForwardSerial");
    // UDP is the design channel.
    rbForwardUDP->setChecked(true);
    kindsBox->addWidget(rbForwardUDP);
    kindsBox->addWidget(rbForwardSerial);
    kindsBox->addStretch(1);
    forward.add(kinds);
    edUDPIP = edit("edUDPIP", "127.0.0.1", forward.group);
    forward.add("UDP IP:", edUDPIP);
    edUDPPort = edit("edUDPPort", "10110", forward.group);
    forward.add("Port:", edUDPPort);
    cbSerialPort = combo("cbSerialPort", qList(PortChoices(plat::serialPortNames())), true, forward.group);
    cbSerialPort->setText("COM1");
    forward.add("Serial Port:", cbSerialPort);
    cbSerialBaud = combo("cbSerialBaud", {"4800", "9600", "19200", "38400", "57600", "115200"}, true, forward.group);
    cbSerialBaud->setText("4800");
    forward.add("Baud:", cbSerialBaud);
    // Only a starting list: RebuildSensorChoice, called from FormShow, replaces it with the
    // current sensors.
    cbSensorSelect = combo("cbSensorSelect", {"ALL", "GPS"}, false, forward.group);
    cbSensorSelect->setText("ALL");
    forward.add("Sensor:", cbSensorSelect);
    forward.end();
    forward.group->setGeometry(484, 8, 250, 260);
}

void TFGPS::BuildSensorTab()
{
    m_sensorPort = BuildPortGroups(SensorTabSheet, "NMEA Sensor Port Settings");
    SPort = m_sensorPort.Port;
    SBaudRate = m_sensorPort.BaudRate;
    SDataWidth = m_sensorPort.DataWidth;
    SStopBits = m_sensorPort.StopBits;
    SParity = m_sensorPort.Parity;
    SPriority = m_sensorPort.Priority;
    SDelay = m_sensorPort.Delay;
    SNMEALog = m_sensorPort.NMEALog;
    SLogTime = m_sensorPort.LogTime;
    SEnableDTR = m_sensorPort.EnableDTR;
    SEnableRTS = m_sensorPort.EnableRTS;
    // The "S" prefix gives names like "SBaudRate", distinct from the GNSS ones, and SwitchInForce
    // uses these names as report keys.
    for (plat::ComboBox* c : {SPort, SBaudRate, SDataWidth, SStopBits, SParity, SPriority, SDelay, SNMEALog,
                              SLogTime, SEnableDTR, SEnableRTS})
        c->setObjectName("S" + c->objectName());

    SensorSet = new plat::Button("SBES Set", SensorTabSheet);
    SensorSet->setObjectName("SensorSet");
    SensorSet->setGeometry(8, 206, 230, 30);
    SensorEnabled = check("SensorEnabled", "Sensor Enabled", true, SensorTabSheet);
    SensorEnabled->setGeometry(10, 244, 228, 24);

    Rows message("SBESMessage", SensorTabSheet);
    QStringList names;
    // The choices follow SounderMessages() in their order; "Varnek TQM" is the design choice and
    // "%*8s,%lf" its design format.
    for (const TSounderMessage& m : SounderMessages())
        names << m.Name;
    cSBESMessage = combo("cSBESMessage", names, false, message.group);
    cSBESMessage->setText("Varnek TQM");
    eSBESFormat = edit("eSBESFormat", "%*8s,%lf", message.group);
    message.add("", cSBESMessage);
    message.add("", eSBESFormat);
    message.end();
    message.group->setGeometry(484, 8, 250, 100);
}

void TFGPS::BuildParametersTab()
{
    QWidget* tab = ParametersTabSheet;
    Rows datum("Datum", tab);
    // The ellipsoid and transformation groups nest inside the datum group as full-width rows.
    Rows ellipsoid("Ellipsoid", datum.group);
    edSMA = edit("edSMA", "", ellipsoid.group);
    edIF = edit("edIF", "", ellipsoid.group);
    ellipsoid.add("Semi Major Axis", edSMA);
    ellipsoid.add("Flattening", edIF);
    datum.add(ellipsoid.group);
    Rows transform("Transformation Parameters from WGS-84", datum.group);
    transform.add("X/Y/Z Rotation", threeEdits(transform.group, edRX, edRY, edRZ, "edRX", "edRY", "edRZ"));
    transform.add("X/Y/Z Shift", threeEdits(transform.group, edSX, edSY, edSZ, "edSX", "edSY", "edSZ"));
    edPPM = edit("edPPM", "", transform.group);
    transform.add("Scale Factor", edPPM);
    cbUseDTP = check("cbUseDTP", "Use DTP", true, transform.group);
    // Use DTP is created checked and disabled, so the operator cannot change it here.
    cbUseDTP->setEnabled(false);
    transform.add(cbUseDTP);
    datum.add(transform.group);
    edNameOfDatum = edit("edNameOfDatum", "", datum.group);
    datum.add("Name of Datum", edNameOfDatum);
    datum.end();
    datum.group->setGeometry(8, 8, 330, 360);

    Rows tm("TM Parameters", tab);
    edCM = edit("edCM", "", tm.group);
    edRL = edit("edRL", "", tm.group);
    edSF = edit("edSF", "", tm.group);
    edFE = edit("edFE", "", tm.group);
    edFN = edit("edFN", "", tm.group);
    tm.add("Central Meridian", edCM);
    tm.add("Reference Latitude", edRL);
    tm.add("Scale Factor", edSF);
    tm.add("False Easting", edFE);
    tm.add("False Northing", edFN);
    // TM starts checked and LCC unchecked, which matches the one-of-two rule their click handlers
    // keep.
    cbUseTMProjection = check("cbUseTMProjection", "Use Projection", true, tm.group);
    tm.add(cbUseTMProjection);
    tm.end();
    tm.group->setGeometry(346, 8, 388, 176);

    Rows lcc("LCC Parameters", tab);
    eLCCSP1 = edit("eLCCSP1", "", lcc.group);
    eLCCSP2 = edit("eLCCSP2", "", lcc.group);
    eLCCCP = edit("eLCCCP", "", lcc.group);
    eLCCM = edit("eLCCM", "", lcc.group);
    eLCCSF = edit("eLCCSF", "", lcc.group);
    eLCCFE = edit("eLCCFE", "", lcc.group);
    eLCCFN = edit("eLCCFN", "", lcc.group);
    cLambert1 = check("cLambert1", "Use Lambert 1", false, lcc.group);
    cbUseLCCProjection = check("cbUseLCCProjection", "Use Projection", false, lcc.group);
    // Two columns: the parallels on the left, the rest on the right.
    const std::pair<const char*, plat::Edit*> left[] = {
        {"Standard Parallel 1", eLCCSP1}, {"Standard Parallel 2", eLCCSP2}, {"Central Parallel", eLCCCP}};
    const std::pair<const char*, plat::Edit*> right[] = {
        {"Central Meridian", eLCCM}, {"Scale Factor", eLCCSF}, {"False Easting", eLCCFE}, {"False Norhing", eLCCFN}};
    // The LCC group lays out its own four-column grid instead of using Rows::add. The three
    // parallels fill rows 0-2 on the left and the four other values rows 0-3 on the right. The two
    // check boxes take rows 3 and 4 under the parallels.
    for (int i = 0; i < 3; ++i) {
        lcc.grid->addWidget(new plat::Label(left[i].first, lcc.group), i, 0);
        lcc.grid->addWidget(left[i].second, i, 1);
    }
    for (int i = 0; i < 4; ++i) {
        lcc.grid->addWidget(new plat::Label(right[i].first, lcc.group), i, 2);
        lcc.grid->addWidget(right[i].second, i, 3);
    }
    // Column 3 stretches as well as column 1, which the Rows constructor set, so both edit columns
    // share the spare width.
    lcc.grid->setColumnStretch(3, 1);
    lcc.grid->addWidget(cLambert1, 3, 0, 1, 2);
    lcc.grid->addWidget(cbUseLCCProjection, 4, 0, 1, 2);
    lcc.group->setGeometry(346, 190, 388, 178);
}

void TFGPS::BuildGlobalTab()
{
    QWidget* tab = tGlobalSetting;
    Rows grid("Grid Settings", tab);
    cbGridVisible = check("cbGridVisible", "Show Grid", true, grid.group);
    cbAutoGrid = check("cbAutoGrid", "Auto Scale", false, grid.group);
    edGridSpacingX = edit("edGridSpacingX", "100", grid.group);
    edGridSpacingY = edit("edGridSpacingY", "100", grid.group);
    // Silver matches the initial GridValues::Color, so m_grid and the box agree before any
    // settings are read.
    cbGridColor = colorBox("cbGridColor", clSilver, grid.group);
    grid.add(cbGridVisible);
    grid.add(cbAutoGrid);
    grid.add("Grid Spacing X", edGridSpacingX);
    grid.add("Grid Spacing Y", edGridSpacingY);
    // With an empty caption the colour box spans both columns.
    grid.add("", cbGridColor);
    grid.end();
    grid.group->setGeometry(8, 8, 236, 200);

    Rows depth("Depth Labels", tab);
    cbShowDepthLabels = check("cbShowDepthLabels", "Show Depth Labels", true, depth.group);
    edDepthLabelSpacing = edit("edDepthLabelSpacing", "10", depth.group);
    edDepthLabelFontName = edit("edDepthLabelFontName", "Arial", depth.group);
    edDepthLabelFontSize = edit("edDepthLabelFontSize", "12", depth.group);
    cbTextColor = colorBox("cbTextColor", clBlack, depth.group);
    depth.add(cbShowDepthLabels);
    depth.add("Label Spacing (m)", edDepthLabelSpacing);
    depth.add("Font Name", edDepthLabelFontName);
    depth.add("Font Size", edDepthLabelFontSize);
    depth.add("Text Color", cbTextColor);
    depth.end();
    depth.group->setGeometry(252, 8, 236, 200);

    Rows event("Event Labels", tab);
    edEventLabelFontSize = edit("edEventLabelFontSize", "24", event.group);
    cbEventLabelColor = colorBox("cbEventLabelColor", clRed, event.group);
    event.add("Font Size", edEventLabelFontSize);
    event.add("Text Color", cbEventLabelColor);
    event.end();
    event.group->setGeometry(496, 8, 238, 100);

    Rows shots("Screenshot", tab);
    // 60 seconds matches the value eScreenshotIntervalChange passes to WholeInForce.
    eScreenshotInterval = edit("eScreenshotInterval", "60", shots.group);
    shots.add("Inteval (second)", eScreenshotInterval);
    shots.end();
    shots.group->setGeometry(496, 116, 238, 64);

    Rows overlay("Depth/Speed Overlay", tab);
    edOverlayFontSize = edit("edOverlayFontSize", "40", overlay.group);
    cbOverlayDepthColor = colorBox("cbOverlayDepthColor", clNavy, overlay.group);
    cbOverlaySpeedColor = colorBox("cbOverlaySpeedColor", clBlack, overlay.group);
    overlay.add("Font Size", edOverlayFontSize);
    overlay.add("Depth Color", cbOverlayDepthColor);
    overlay.add("Speed Color", cbOverlaySpeedColor);
    overlay.end();
    overlay.group->setGeometry(8, 216, 236, 130);
}

// Before the settings are loaded: the design values are the first finished entries,
// in force while a stored value is no number.
void TFGPS::DeclareNumberBoxes()
{
    using plat::NumberBox;
    for (const PortControls* port : {&m_gpsPort, &m_sensorPort}) {
        // Each port's baud rate and delay take whole numbers. The box attaches to the combo's line
        // edit, which exists because these combos are editable.
        new NumberBox(port->BaudRate->lineEdit(), "Baud Rate", NumberBox::Kind::Whole);
        new NumberBox(port->Delay->lineEdit(), "Delay", NumberBox::Kind::Whole);
    }
    // The projections' parameters are empty until the operator enters them.
    const std::pair<plat::Edit*, const char*> geodetic[] = {
        {edSMA, "Semi Major Axis"},      {edIF, "Flattening"},           {edRX, "X Rotation"},
        {edRY, "Y Rotation"},            {edRZ, "Z Rotation"},           {edSX, "X Shift"},
        {edSY, "Y Shift"},               {edSZ, "Z Shift"},              {edPPM, "Scale Factor"},
        {edCM, "Central Meridian"},      {edRL, "Reference Latitude"},   {edSF, "Scale Factor"},
        {edFE, "False Easting"},         {edFN, "False Northing"},       {eLCCSP1, "Standard Parallel 1"},
        {eLCCSP2, "Standard Parallel 2"}, {eLCCCP, "Central Parallel"},  {eLCCM, "Central Meridian"},
        {eLCCSF, "Scale Factor"},        {eLCCFE, "False Easting"},      {eLCCFN, "False Norhing"}};
    // Each geodetic edit is a decimal box marked Empty::NotSet, and each one is created with empty
    // text.
    for (const auto& [box, caption] : geodetic)
        new NumberBox(box, caption, NumberBox::Kind::Decimal, NumberBox::Empty::NotSet);
    // Grid and label spacing take NumberBox's default kind. Font sizes, the screenshot interval,
    // the UDP port and the serial baud rate take whole numbers.
    new NumberBox(edGridSpacingX, "Grid Spacing X");
    new NumberBox(edGridSpacingY, "Grid Spacing Y");
    new NumberBox(edDepthLabelSpacing, "Label Spacing (m)");
    for (plat::Edit* size : {edDepthLabelFontSize, edEventLabelFontSize, edOverlayFontSize})
        new NumberBox(size, "Font Size", NumberBox::Kind::Whole);
    new NumberBox(eScreenshotInterval, "Inteval (second)", NumberBox::Kind::Whole);
    new NumberBox(edUDPPort, "Port:", NumberBox::Kind::Whole);
    new NumberBox(cbSerialBaud->lineEdit(), "Baud:", NumberBox::Kind::Whole);
}

void TFGPS::BuildMonitorTab()
{
    // The memos fill the page side by side, GNSS traffic on the left and sounder traffic on the
    // right.
    auto* box = new QHBoxLayout(TabSheet1);
    box->setContentsMargins(6, 6, 6, 6);
    MemoGPS = monitorMemo("MemoGPS", "NMEA POSITION DATA", TabSheet1);
    MemoSensor = monitorMemo("MemoSensor", "NMEA SENSOR DATA", TabSheet1);
    box->addWidget(MemoGPS);
    box->addWidget(MemoSensor);
}

void TFGPS::BindHandlers()
{
    // Handlers are bound only after BuildForm and DeclareSettings, and FormCreate follows in the
    // constructor.
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
    GPSSet->OnClick = [this] { GPSSetClick(); };
    SensorSet->OnClick = [this] { SensorSetClick(); };
    cSBESMessage->OnChange = [this] { cSBESMessageChange(); };
    cLambert1->OnClick = [this] { cLambert1Click(); };
    cbUseTMProjection->OnClick = [this] { cbUseTMProjectionClick(); };
    cbUseLCCProjection->OnClick = [this] { cbUseLCCProjectionClick(); };
    cbGridVisible->OnClick = [this] { cbGridVisibleClick(); };
    cbGridColor->OnChange = [this] { cbGridColorChange(); };
    cbAutoGrid->OnClick = [this] { cbAutoGridClick(); };
    cbShowDepthLabels->OnClick = [this] { cbShowDepthLabelsClick(); };
    edEventLabelFontSize->OnChange = [this] { edEventLabelFontSizeChange(); };
    cbEventLabelColor->OnChange = [this] { cbEventLabelColorChange(); };
    edOverlayFontSize->OnChange = [this] { edOverlayFontSizeChange(); };
    cbOverlayDepthColor->OnChange = [this] { cbOverlayDepthColorChange(); };
    cbOverlaySpeedColor->OnChange = [this] { cbOverlaySpeedColorChange(); };
    eScreenshotInterval->OnChange = [this] { eScreenshotIntervalChange(); };
    MemoGPS->OnChange = [this] { MemoGPSChange(); };
    MemoSensor->OnChange = [this] { MemoSensorChange(); };
    for (plat::Memo* memo : {MemoGPS, MemoSensor}) {
        // Both memos share the two mouse handlers, so pressing either one stops the port monitor.
        memo->OnMouseDown = [this](int, int, int, int) { MemoGPSMouseDown(); };
        memo->OnMouseUp = [this](int, int, int, int) { MemoGPSMouseUp(); };
    }
    LockStateCheck1->OnClick = [this] { LockStateCheck1Click(); };
    cbEnableSensorForward->OnClick = [this] { cbEnableSensorForwardClick(); };
    cbSensorSelect->OnChange = [this] { cbSensorSelectChange(); };
    edUDPPort->OnChange = [this] { edUDPPortChange(); };
    edUDPIP->OnChange = [this] { edUDPIPChange(); };
    // All four channel controls call ForwardChannelChange, so a change of channel kind, serial
    // port or baud rate is handled in one place.
    rbForwardUDP->OnClick = [this] { ForwardChannelChange(); };
    rbForwardSerial->OnClick = [this] { ForwardChannelChange(); };
    cbSerialPort->OnChange = [this] { ForwardChannelChange(); };
    cbSerialBaud->OnChange = [this] { ForwardChannelChange(); };
}
