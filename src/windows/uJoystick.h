#pragma once
// The battery window.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TfJoystick : public QDialog {
    Q_OBJECT
public:
    explicit TfJoystick(QWidget* owner);
};
