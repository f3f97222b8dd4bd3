#pragma once
// The realtime data window.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TfRealtime : public QDialog {
    Q_OBJECT
public:
    explicit TfRealtime(QWidget* owner);
};
