#pragma once
// The battery window: the battery voltage the "Varnek TQM" echo sounder reports,
// written into pBattery by the depth handler. A one-second timer hides the
// window whenever the device settings window's sounder message is another one;
// nothing shows it again during the run except the main window's first showing,
// after which it stands at the map's top-right corner.
// Created once at start-up with the main window as owner; lives for the run.
#include "platform/Timer.h"
#include "widgets/Controls.h"

#include <QDialog>

class TfJoystick : public QDialog {
    Q_OBJECT
public:
    explicit TfJoystick(QWidget* owner);

    plat::Panel* pBattery;
    plat::Timer* Timer1; // 1000 ms, running from creation

    void Timer1Timer();

protected:
    // The main window's first showing, seen by the battery window, which then
    // takes its place.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
