#pragma once
// The sound-velocity profile window.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TfSVP : public QDialog {
    Q_OBJECT
public:
    explicit TfSVP(QWidget* owner);
};
