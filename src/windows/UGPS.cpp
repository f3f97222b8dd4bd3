/*
 * Runs the device settings window through its creation, showing and closing. It copies each serial
 * port's controls into the main window's serial components and applies the chosen sounder message.
 * As the operator changes grid, label, overlay and screenshot settings, it pushes them to the map
 * and to program-wide values. Handlers that use FNav check it, and the component they need, before
 * touching them. A close by the operator, Esc and the Close button all go through
 * PutBackUnreadableNumbers, and the window stays open while it returns false. Values used in place
 * of unreadable texts are reported once each through m_reports.
 */
#include "windows/UGPS.h"

#include "app/RuntimeTranslation.h"
#include "canvas/VarnekCanvas.h"
#include "devices/PortSetup.h"
#include "devices/SounderMessages.h"
#include "devices/VarnekSerialGPS.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/Timer.h"
#include "values/Shared.h"
#include "windows/Forms.h"
#include "windows/MessageWindowLine.h"
#include "windows/NumberBoxChecks.h"
#include "windows/NumberBoxReading.h"
#include "windows/RealtimeData.h"
#include "windows/unavigation.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace {
// A monitor memo is cleared as a whole, caption line included, once it passes this many lines,
// rather than trimmed: its 101st line empties it.
constexpr int kMonitorLines = 100;
}

// An always-on-top dialog with a customised title bar. Reports of values in force are passed to
// ShowInMessageWindow.
TFGPS::TFGPS(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_reports(ShowInMessageWindow)
{
    // The global pointer is set before anything is built, so code run during construction can
    // already reach the window through FGPS. DeclareSettings binds the settings to the controls
    // BuildForm creates, so it must come after BuildForm. Handlers are bound before FormCreate, so
    // any change handler it triggers already runs.
    FGPS = this;
    BuildForm();
    DeclareSettings();
    BindHandlers();
    FormCreate();
}

void TFGPS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Showings made by the window system, such as restores, neither reapply the grid nor reload
    // the forwarding section.
    if (!event->spontaneous())
        FormShow();
}

void TFGPS::closeEvent(QCloseEvent* event)
{
    // The operator's close (the window manager's) leaves no text that is not a
    // number; the program's own close at shut-down is not asked.
    if (event->spontaneous() && !PutBackUnreadableNumbers(SettingTabs)) {
        event->ignore();
        return;
    }
    // Every accepted close, the program's own included, empties both port monitors.
    FormCloseQuery();
    event->accept();
}

// Esc.
void TFGPS::reject()
{
    // Esc closes only when PutBackUnreadableNumbers returns true; otherwise the dialog stays open.
    if (PutBackUnreadableNumbers(SettingTabs))
        QDialog::reject();
}

void TFGPS::FormShow()
{
    // 1.
    ReadLegacyLockFlag();
    // 2.
    ApplyGrid();
    // 3, 4. The sensor choice lists the current sensors before the stored one is
    // chosen, and the forwarding values are copied once it shows it.
    RebuildSensorChoice();
    LoadForwardSection();
    RebuildSensorChoice();
    CopyForwardControls();
    m_shownOnce = true;
}

void TFGPS::FormCloseQuery()
{
    MemoGPS->clear();
    MemoSensor->clear();
}

void TFGPS::BitBtn2Click()
{
    // close() sends a close event the program makes, so closeEvent does not call
    // PutBackUnreadableNumbers a second time.
    if (PutBackUnreadableNumbers(SettingTabs))
        close();
}

TPortSetupTexts TFGPS::PortTexts(const PortControls& port)
{
    TPortSetupTexts t;
    t.Port = plat::toAnsi(port.Port->text());
    // Baud rate and delay go through TextInForce, and the two log switches through SwitchInForce.
    // Port, DTR and RTS go over as their boxes show them.
    t.BaudRate = plat::toAnsi(TextInForce(port.BaudRate->lineEdit(), m_reports));
    t.DataWidthItem = port.DataWidth->itemIndex();
    t.StopBitsItem = port.StopBits->itemIndex();
    t.PriorityItem = port.Priority->itemIndex();
    t.Delay = plat::toAnsi(TextInForce(port.Delay->lineEdit(), m_reports));
    t.NMEALog = SwitchInForce(port.NMEALog, "NMEA Log");
    t.LogTime = SwitchInForce(port.LogTime, "Log Time");
    t.EnableDTR = plat::toAnsi(port.EnableDTR->text());
    t.EnableRTS = plat::toAnsi(port.EnableRTS->text());
    return t;
}

// A log switch stored by hand as none of its choices shows nothing: its design value,
// "False", is used, and the operator is told once.
std::string TFGPS::SwitchInForce(const plat::ComboBox* box, const char* caption)
{
    // The control's object name keys the report, so "NMEALog" on the GNSS tab and "SNMEALog" on
    // the sounder tab are told apart. A valid choice clears the key, so a later invalid value is
    // reported again.
    const std::string cause = plat::toAnsi(box->objectName());
    if (box->itemIndex() >= 0) {
        m_reports.clear(cause);
        return plat::toAnsi(box->text());
    }
    m_reports.report(cause, TranslatedText("%1: the setting is none of its choices; %2 is used until one is chosen.")
                                .arg(ShownControlName(box, caption), "False"));
    return "False";
}

void TFGPS::GPSSetClick()
{
    // The log file name is the date string followed by " OVX_GNSS_V3.log" inside LogFolder.
    // Nothing happens without the main window or its GNSS component.
    if (FNav && FNav->ZGPS1)
        ApplyPortSetup(*FNav->ZGPS1, PortTexts(m_gpsPort), LogFolder + GetTodayString() + " OVX_GNSS_V3.log");
}

void TFGPS::SensorSetClick()
{
    if (FNav && FNav->ZSENSOR)
        ApplyPortSetup(*FNav->ZSENSOR, PortTexts(m_sensorPort), LogFolder + GetTodayString() + " OVX_SBES_V3.log");
}

// ---- sounder message

void TFGPS::cSBESMessageChange() { ApplySounderMessage(false); }

void TFGPS::SounderMessageStartupPass() { ApplySounderMessage(true); }

void TFGPS::ApplySounderMessage(bool startupPass)
{
    // An unknown message name leaves the format and the depth display as they are.
    const TSounderMessage* message = FindSounderMessage(plat::toAnsi(cSBESMessage->text()));
    if (!message)
        return;
    // A message that leaves the low-frequency depth unchanged sets no format. The operator's pick
    // empties the format box, while the start-up pass keeps the stored format.
    if (message->LowFrequency == LowFrequencyDepth::Unchanged) {
        if (!startupPass)
            eSBESFormat->setText("");
        return;
    }
    eSBESFormat->setText(QString::fromLatin1(message->Format));
    // The format is set even before the realtime window exists; only showing or hiding the depth
    // waits for that window.
    if (!fRealtime)
        return;
    if (message->LowFrequency == LowFrequencyDepth::Shown)
        fRealtime->ShowLowFrequencyDepth();
    else
        fRealtime->HideLowFrequencyDepth();
}

// ---- projections

void TFGPS::cLambert1Click()
{
    // While Lambert 1 is checked, the two standard parallel boxes are disabled; the other LCC
    // values stay editable.
    eLCCSP1->setEnabled(!cLambert1->isChecked());
    eLCCSP2->setEnabled(!cLambert1->isChecked());
}

// Each projection box sets the other to its opposite, so after a click exactly one of TM and LCC
// is checked.
void TFGPS::cbUseTMProjectionClick() { cbUseLCCProjection->setChecked(!cbUseTMProjection->isChecked()); }

void TFGPS::cbUseLCCProjectionClick() { cbUseTMProjection->setChecked(!cbUseLCCProjection->isChecked()); }

// ---- grid, labels and readouts

void TFGPS::RepaintMap()
{
    // The grid and labels are drawn into the map's back buffer.
    if (FNav && FNav->fcad)
        FNav->fcad->Redraw();
}

void TFGPS::ApplyGrid()
{
    if (!FNav || !FNav->fcad)
        return;
    TVarnekCanvas* map = FNav->fcad;
    // Automatic spacing passes 0 for both axes. Otherwise each edit is read through NumberInForce
    // with 100, the edits' design value.
    map->GridVisible = m_grid.Visible;
    map->GridSpacingX = m_grid.Automatic ? 0 : NumberInForce(edGridSpacingX, 100);
    map->GridSpacingY = m_grid.Automatic ? 0 : NumberInForce(edGridSpacingY, 100);
    map->GridColor = m_grid.Color;
    RepaintMap();
}

void TFGPS::cbGridVisibleClick()
{
    m_grid.Visible = cbGridVisible->isChecked();
    if (FNav && FNav->fcad) {
        FNav->fcad->GridVisible = m_grid.Visible;
        // The colour box's current colour also goes to the map, so a newly shown grid uses it.
        FNav->fcad->GridColor = cbGridColor->selected();
    }
    RepaintMap();
}

void TFGPS::cbGridColorChange()
{
    m_grid.Color = cbGridColor->selected();
    if (FNav && FNav->fcad)
        FNav->fcad->GridColor = m_grid.Color;
    RepaintMap();
}

void TFGPS::cbAutoGridClick()
{
    m_grid.Automatic = cbAutoGrid->isChecked();
    // The spacing edits are usable only in manual mode; ApplyGrid then reads them again.
    edGridSpacingX->setEnabled(!m_grid.Automatic);
    edGridSpacingY->setEnabled(!m_grid.Automatic);
    ApplyGrid();
}

void TFGPS::cbShowDepthLabelsClick() { ShowDepthLabels = cbShowDepthLabels->isChecked(); }

void TFGPS::edEventLabelFontSizeChange()
{
    // 24 matches this edit's design value; the map is redrawn so the labels take the new size.
    EventLabelFontSize = WholeInForce(edEventLabelFontSize, 24);
    RepaintMap();
}

void TFGPS::cbEventLabelColorChange()
{
    EventLabelColor = cbEventLabelColor->selected();
    RepaintMap();
}

void TFGPS::edOverlayFontSizeChange()
{
    OverlayFontSize = WholeInForce(edOverlayFontSize, 40);
    RepaintMap();
}

void TFGPS::cbOverlayDepthColorChange()
{
    OverlayDepthColor = cbOverlayDepthColor->selected();
    RepaintMap();
}

void TFGPS::cbOverlaySpeedColorChange()
{
    OverlaySpeedColor = cbOverlaySpeedColor->selected();
    RepaintMap();
}

void TFGPS::eScreenshotIntervalChange()
{
    if (!FNav || !FNav->tScreenshot)
        return;
    // The interval is in seconds and the timer works in milliseconds, so 60 gives 60000 ms. An
    // interval of 0 or less stops the timer.
    const int seconds = WholeInForce(eScreenshotInterval, 60);
    FNav->tScreenshot->setInterval(seconds * 1000);
    FNav->tScreenshot->setEnabled(seconds > 0);
}

// ---- port monitor

void TFGPS::MemoGPSChange()
{
    if (MemoGPS->lineCount() > kMonitorLines)
        MemoGPS->clear();
}

void TFGPS::MemoSensorChange()
{
    if (MemoSensor->lineCount() > kMonitorLines)
        MemoSensor->clear();
}

void TFGPS::MemoGPSMouseDown()
{
    // Both memos share this handler and MemoGPSMouseUp, so pressing either memo stops the main
    // window's port monitor until the button is released.
    if (FNav)
        FNav->PortMonitorEnabled = false;
}

void TFGPS::MemoGPSMouseUp()
{
    if (FNav)
        FNav->PortMonitorEnabled = true;
}
