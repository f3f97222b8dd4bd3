#pragma once
// The navigation display settings window: vessel outline colour and width, the
// navigation timer's rate, the map background, the track colours, width and
// spacing, lines or dots, and the shallow-water alarm depth. The controls are
// the settings: the navigation cycle and the depth handler read them at every
// use; a few apply their value to the map or the navigation timer at once.
// The section is read at each showing and written when the window closes; the
// rate is not stored. Its number boxes take numbers only: while one holds a text
// that is no number, the value in force stays, and closing the window puts that
// value back in the box before the section is written.
// Created once at start-up with the main window as owner; lives for the run.
#include "app/ReportOnce.h"
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"
#include "widgets/UpDown.h"
#include "windows/SettingsTable.h"

#include <QDialog>

class TNavset : public QDialog {
    Q_OBJECT
public:
    explicit TNavset(QWidget* owner);

    plat::ColorBox* VesselColor;
    plat::Edit* VesselWidth;
    plat::UpDown* UpDown1;
    plat::Edit* eVesselUpdateRate;
    plat::UpDown* UpDown4;
    plat::ColorBox* fcadColor;
    plat::ColorBox* ColorTracklines1; // RTK-fixed track
    plat::ColorBox* ColorTracklines0; // float track
    plat::CheckBox* cLineOrDot;
    plat::Edit* TrackWidth;
    plat::UpDown* UpDown2;
    plat::Edit* TrackDistance;
    plat::UpDown* UpDown3;
    plat::Edit* edDepthAlert1;

    void FormShow();
    void FormCloseQuery();
    void FormHide();
    void fcadColorChange();
    void VesselColorChange();
    void VesselWidthChange();
    void TrackWidthChange();
    void TrackDistanceChange();
    void edDepthAlert1Change();
    void eVesselUpdateRateChange();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void BuildForm();
    void RepaintMap();

    SettingsTable m_settings;
    // Stored values that cannot be used, told once each.
    app::ReportOnce m_reports;
};
