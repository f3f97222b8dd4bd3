#pragma once
// The NTRIP client window.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TfrmNTRIPSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNTRIPSettings(QWidget* owner);
};
