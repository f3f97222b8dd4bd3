#pragma once
// The device settings window.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TFGPS : public QDialog {
    Q_OBJECT
public:
    explicit TFGPS(QWidget* owner);
};
