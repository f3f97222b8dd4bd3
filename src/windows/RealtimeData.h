#pragma once
// The realtime data window: fix type, speed, satellites, antenna height, tide and
// the high- and low-frequency depths in large type, and a small tool bar that
// switches the main window between its normal and full-map layouts, zooms the
// map, opens the day's data folder and shows the offsets window. The navigation
// handlers fill the value labels.
//
// The main window's layout lives only in btHide's image number: 0 normal, 1 full
// map (tool bars, status panel, border and menu hidden; the navigation settings,
// waterfall and realtime windows hidden). It is not saved; the program starts in
// the normal layout.
// Created once at start-up with the main window as owner; lives for the run.
#include "platform/Timer.h"
#include "widgets/Controls.h"

#include <QDialog>
#include <QToolBar>
#include <utility>
#include <vector>

class TfRealtime : public QDialog {
    Q_OBJECT
public:
    explicit TfRealtime(QWidget* owner);

    QToolBar* ToolBar1;
    plat::ToolButton* btHide;
    plat::ToolButton* ToolButton2;
    plat::ToolButton* ToolButton3;
    plat::ToolButton* btOpenLogFolder;
    plat::ToolButton* btShowOffsets;
    plat::GroupBox* GPSGroupBox;
    plat::Label* Fixed;
    plat::Label* Speed;
    plat::Label* SatelliteLabel;
    plat::Label* LAntennaH;
    plat::Label* LTideHt;
    plat::GroupBox* DepthFrameHi;
    plat::Label* lDepthHi;
    plat::GroupBox* DepthFrameLo;
    plat::Label* lDepthLo;
    // Ten seconds after creation, one tick: the device settings window's start-up
    // pass of the sounder message; then it frees itself (null).
    plat::Timer* Timer1;

    void FormShow();
    void Timer1Timer();
    void btHideClick();
    void ToolButton2Click();
    void ToolButton3Click();
    void btShowOffsetsClick();
    void btOpenLogFolderClick();

    // Colours the GPS group (session start, fix quality, idle receiver). A value
    // whose own colour would not read on that colour is written in black (white on
    // a dark one) while it stays there.
    void SetGpsStatusColor(TColor color);

    // For a sounder that sends one frequency or two.
    void ShowLowFrequencyDepth();
    void HideLowFrequencyDepth();

    // btHide's image number, the main window's layout (0 normal, 1 full map).
    int btHideImageIndex() const { return m_btHideImage; }
    void setBtHideImageIndex(int image);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showNormalLayout();
    void showFullMap();
    void setClientHeight(int height);

    int m_btHideImage = 0;
    // The GPS values with their own text colours.
    std::vector<std::pair<plat::Label*, TColor>> m_gpsValueColors;
};
