#pragma once
// The vessel geometry and sensor list window.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TFShape : public QDialog {
    Q_OBJECT
public:
    explicit TFShape(QWidget* owner);
};
