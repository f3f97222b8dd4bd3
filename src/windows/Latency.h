#pragma once
// The latency window.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TfLatency : public QDialog {
    Q_OBJECT
public:
    explicit TfLatency(QWidget* owner);
};
