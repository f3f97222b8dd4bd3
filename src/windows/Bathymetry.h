#pragma once
// The offsets window, where a survey starts.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TOffsets : public QDialog {
    Q_OBJECT
public:
    explicit TOffsets(QWidget* owner);
};
