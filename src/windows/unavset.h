#pragma once
// The navigation display settings window.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TNavset : public QDialog {
    Q_OBJECT
public:
    explicit TNavset(QWidget* owner);
};
