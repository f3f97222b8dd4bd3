/*
 * Builds the realtime data window in code: a five-button tool bar, a GPS group of captioned value
 * labels, two depth frames and a one-shot timer. btHide's image number picks between
 * showNormalLayout and showFullMap. These show or hide parts of the main window FNav, the
 * navigation settings and waterfall windows and this window. Each then sets the image to the other
 * layout's number. SetGpsStatusColor recolours the GPS group and works out each value's text
 * colour from the colour captured at construction. The low-frequency depth frame is shown or
 * hidden with a matching window height, and the frame keeps its place on the screen.
 */
#include "windows/RealtimeData.h"

#include "canvas/VarnekCanvas.h"
#include "devices/VarnekSerialGPS.h"
#include "navigation/LogDayFolder.h"
#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "values/Shared.h"
#include "widgets/Fonts.h"
#include "widgets/QtColor.h"
#include "widgets/WindowBorder.h"
#include "widgets/WindowFrame.h"
#include "widgets/WindowShowing.h"
#include "windows/Bathymetry.h"
#include "windows/FileBrowser.h"
#include "windows/FormPlacement.h"
#include "windows/Forms.h"
#include "windows/RealtimeToolIcons.h"
#include "windows/UGPS.h"
#include "windows/uCanvas.h"
#include "windows/unavigation.h"
#include "windows/unavset.h"

#include <QMenuBar>
#include <QShowEvent>
#include <QWindow>

namespace {

constexpr int kRealtimeClientWidth = 192;
// Heights setClientHeight gives the window; they differ by 98, just over the low-frequency frame's
// height of 95.
constexpr int kHeightWithLowFrequency = 387;
constexpr int kHeightWithoutLowFrequency = 289;

plat::ToolButton* toolButton(QToolBar* bar, const char* name, const QString& hint, int image)
{
    // The button is owned by the bar and appended to it, so the order of the calls is the order on
    // the bar. `image` is a RealtimeToolIcon number.
    auto* button = new plat::ToolButton(bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(RealtimeToolIcon(image));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(30, 26);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

void setTextColor(QWidget* w, const QColor& color)
{
    // Only the WindowText role changes, on a copy of the widget's own palette, so its other
    // colours stay as they were.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

// A caption on the left of a GPS row and its value label on the right.
plat::Label* gpsRow(QWidget* group, const QString& caption, int top, int height, const char* name,
                    const QFont& valueFont, TColor valueColor)
{
    auto* left = new plat::Label(caption, group);
    left->setGeometry(8, top, 88, height);
    left->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The value shows "---" until the navigation handlers fill it. Both labels use the group's
    // coordinates: caption at x 8, 88 wide; value at x 98, 82 wide.
    auto* value = new plat::Label("---", group);
    value->setObjectName(name);
    value->setGeometry(98, top, 82, height);
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    value->setFont(valueFont);
    setTextColor(value, plat::toQColor(valueColor));
    return value;
}

plat::Label* depthFrame(QWidget* window, plat::GroupBox*& frame, const char* frameName, const QString& caption,
                        int top, TColor color, const char* labelName)
{
    // The frame comes back through the reference and the big depth label as the result, so the
    // caller keeps both in one call.
    frame = new plat::GroupBox(caption, window);
    frame->setObjectName(frameName);
    frame->setGeometry(4, top, 184, 95);
    frame->setColor(color);
    auto* depth = new plat::Label("---", frame);
    depth->setObjectName(labelName);
    depth->setGeometry(2, 18, 180, 74);
    depth->setAlignment(Qt::AlignCenter);
    depth->setFont(plat::makeFont("Consolas", 39, true));
    return depth;
}

} // namespace

TfRealtime::TfRealtime(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    // The global fRealtime points at this window from the start of construction, before any child
    // exists.
    fRealtime = this;
    setObjectName("fRealtime");
    TrackFormShowing(this);
    setWindowTitle("Realtime Data");
    // Starts 382 high with the low-frequency frame shown, so a first ShowLowFrequencyDepth returns
    // at once and keeps 382. Only HideLowFrequencyDepth (289) and a later show (387) change it.
    setFixedSize(kRealtimeClientWidth, 382);
    setFont(plat::makeFont("Segoe UI", 9));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setGeometry(0, 0, kRealtimeClientWidth, 30);
    ToolBar1->setMovable(false);
    btHide = toolButton(ToolBar1, "btHide", "Hide Window", 0);
    ToolButton2 = toolButton(ToolBar1, "ToolButton2", "Zoom In", 2);
    ToolButton3 = toolButton(ToolBar1, "ToolButton3", "Zoom Out", 3);
    btOpenLogFolder = toolButton(ToolBar1, "btOpenLogFolder", "Open Log Folder", 4);
    btShowOffsets = toolButton(ToolBar1, "btShowOffsets", "Show Offsets", 5);
    // Each handler captures `this`; the buttons are children of the window and cannot outlive it.
    btHide->OnClick = [this] { btHideClick(); };
    ToolButton2->OnClick = [this] { ToolButton2Click(); };
    ToolButton3->OnClick = [this] { ToolButton3Click(); };
    btOpenLogFolder->OnClick = [this] { btOpenLogFolderClick(); };
    btShowOffsets->OnClick = [this] { btShowOffsetsClick(); };

    GPSGroupBox = new plat::GroupBox(" GPS Status ", this);
    GPSGroupBox->setObjectName("GPSGroupBox");
    GPSGroupBox->setGeometry(4, 36, 184, 148);
    GPSGroupBox->setFont(plat::makeFont("Segoe UI", 9, true));
    setTextColor(GPSGroupBox, plat::toQColor(clNavy));
    const QFont bold = plat::makeFont("Segoe UI", 9, true);
    const QFont large = plat::makeFont("Segoe UI", 14, true);
    Fixed = gpsRow(GPSGroupBox, "Fix Type", 20, 20, "Fixed", bold, clGreen);
    Speed = gpsRow(GPSGroupBox, "Speed", 42, 28, "Speed", large, clNavy);
    SatelliteLabel = gpsRow(GPSGroupBox, "Satellites", 72, 20, "SatelliteLabel", bold, clBlack);
    LAntennaH = gpsRow(GPSGroupBox, "Antenna Ht.", 94, 20, "LAntennaH", bold, clBlack);
    LTideHt = gpsRow(GPSGroupBox, "Tide Ht.", 116, 28, "LTideHt", large, clTeal);
    // Each value's colour is captured once, after gpsRow set it, so SetGpsStatusColor always
    // starts from the label's own colour and never from one it chose for an earlier background.
    for (plat::Label* value : {Fixed, Speed, SatelliteLabel, LAntennaH, LTideHt})
        m_gpsValueColors.emplace_back(value, plat::toTColor(value->palette().color(QPalette::WindowText)));

    lDepthHi = depthFrame(this, DepthFrameHi, "DepthFrameHi", " Depth (High Freq.) ", 186, clLime, "lDepthHi");
    lDepthLo = depthFrame(this, DepthFrameLo, "DepthFrameLo", " Depth (Low Freq.) ", 287, clYellow, "lDepthLo");

    Timer1 = new plat::Timer(this);
    Timer1->setObjectName("Timer1");
    // 10000 ms; Timer1Timer stops and frees the timer on its first tick, so it fires once.
    Timer1->setInterval(10000);
    Timer1->onTimer = [this] { Timer1Timer(); };
    Timer1->setEnabled(true);
}

void TfRealtime::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Showings from the window system, such as a restore from minimised, do not reload the saved
    // placement; only showings the program asks for do.
    if (!event->spontaneous())
        FormShow();
}

void TfRealtime::FormShow() { LoadFormPlacement(this, false); }

void TfRealtime::SetGpsStatusColor(TColor color)
{
    GPSGroupBox->setColor(color);
    const QColor background = plat::toQColor(color);
    for (const auto& [value, own] : m_gpsValueColors)
        setTextColor(value, plat::readableTextOn(plat::toQColor(own), background));
}

void TfRealtime::Timer1Timer()
{
    // Without FGPS the pass is skipped, yet the timer is still freed, so it is never tried again.
    if (FGPS)
        FGPS->SounderMessageStartupPass();
    Timer1->setEnabled(false);
    // Freed later, not deleted at once, because this runs inside the timer's own callback. Timer1
    // becomes null so others can see it is gone.
    Timer1->deleteLater();
    Timer1 = nullptr;
}

void TfRealtime::ShowLowFrequencyDepth()
{
    // Already shown: the height is left alone, so repeated calls cost nothing.
    if (!DepthFrameLo->isHidden())
        return;
    DepthFrameLo->show();
    setClientHeight(kHeightWithLowFrequency);
}

void TfRealtime::HideLowFrequencyDepth()
{
    if (DepthFrameLo->isHidden())
        return;
    DepthFrameLo->hide();
    setClientHeight(kHeightWithoutLowFrequency);
}

void TfRealtime::setClientHeight(int height)
{
    // A window on the screen keeps its frame where it stands: Qt asks for the new
    // size at the place it has on record, which a window manager can leave a title
    // bar off after a showing (icewm does).
    const bool shown = isVisible() && windowHandle() && windowHandle()->isExposed();
    // Taken before the resize, while the recorded frame position is still the one on the screen.
    const QPoint frame = plat::framePosition(*this);
    setFixedHeight(height);
    // A hidden or not yet exposed window only gets the new height; it is placed when shown.
    if (shown)
        plat::moveFrameTo(*this, frame);
}

void TfRealtime::setBtHideImageIndex(int image)
{
    // The number and the picture are set together so the layout the number records and the icon
    // never disagree.
    m_btHideImage = image;
    btHide->setIcon(RealtimeToolIcon(image));
}

void TfRealtime::btHideClick()
{
    // Any other image number does nothing.
    if (m_btHideImage == 1)
        showNormalLayout();
    else if (m_btHideImage == 0)
        showFullMap();
}

void TfRealtime::showNormalLayout()
{
    show();
    if (FNav) {
        // Held before any panel changes, so the map canvas keeps its scale while the layout
        // shifts.
        FNav->fcad->HoldScaleWhileLayoutSettles();
        FNav->tRealtime->show();
        FNav->tDraw->show();
        FNav->pRealtime->show();
    }
    if (Navset)
        Navset->show();
    if (FNav) {
        plat::setBorderless(*FNav, false);
        FNav->MainMenu1->show();
    }
    setBtHideImageIndex(0);
    // The waterfall comes back only while the depth sensor is connected and the echogram button is
    // enabled.
    if (FNav && fWaterfal && FNav->ZSENSOR->Connected && FNav->tEchogram->enabled())
        fWaterfal->show();
    if (FNav)
        FNav->tShape->show();
}

void TfRealtime::showFullMap()
{
    if (FNav) {
        FNav->fcad->HoldScaleWhileLayoutSettles();
        FNav->tRealtime->hide();
        FNav->tDraw->hide();
        FNav->pRealtime->hide();
    }
    // Closed rather than hidden; showNormalLayout shows it again.
    if (Navset)
        Navset->close();
    if (FNav) {
        plat::setBorderless(*FNav, true);
        FNav->MainMenu1->hide();
    }
    setBtHideImageIndex(1);
    if (fWaterfal)
        fWaterfal->hide();
    if (FNav) {
        FNav->tShape->hide();
        // The keys of the full map (Esc back) go to the main window at once. Made
        // active before this window hides: a hidden active window leaves the
        // keyboard to whichever window the window manager picks, and without a
        // window manager to none.
        plat::activateAcrossBorderChange(*FNav);
    }
    // Hidden last, after the main window has the keyboard; the image is already 1, so the next
    // click shows the normal layout.
    hide();
}

void TfRealtime::ToolButton2Click()
{
    if (FNav)
        FNav->Zoomin->Click();
}

void TfRealtime::ToolButton3Click()
{
    if (FNav)
        FNav->Zoomout->Click();
}

void TfRealtime::btShowOffsetsClick()
{
    if (Offsets)
        plat::showAsked(*Offsets);
}

void TfRealtime::btOpenLogFolderClick()
{
    // Without a main window an empty log file name goes to LogDayFolder.
    const std::string logFileName = FNav ? FNav->ZGPS1->LogFileName : std::string();
    const QString folder = plat::fromAnsi(nav::LogDayFolder(logFileName, LogFolder));
    // A missing folder is created first, so the file browser always opens an existing folder.
    if (!plat::directoryExists(folder))
        plat::forceDirectories(folder);
    OpenFolderInFileBrowser(folder);
}
