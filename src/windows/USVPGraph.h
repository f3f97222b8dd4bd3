#pragma once
// The sound-velocity graph editor.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TfSVPGraph : public QDialog {
    Q_OBJECT
public:
    explicit TfSVPGraph(QWidget* owner);
};
