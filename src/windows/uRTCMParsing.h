#pragma once
// The RTCM report window.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TfRTCMParsing : public QDialog {
    Q_OBJECT
public:
    explicit TfRTCMParsing(QWidget* owner);
};
