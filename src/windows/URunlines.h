#pragma once
// The runline generator.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TfRunline1 : public QDialog {
    Q_OBJECT
public:
    explicit TfRunline1(QWidget* owner);
};
