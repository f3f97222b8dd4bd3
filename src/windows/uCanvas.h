#pragma once
// The acoustic waterfall window.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TfWaterfal : public QDialog {
    Q_OBJECT
public:
    explicit TfWaterfal(QWidget* owner);
};
