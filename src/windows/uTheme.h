#pragma once
// The theme selection window.
// Created once at start-up with the main window as owner; lives for the run.
#include <QDialog>

class TfTheme : public QDialog {
    Q_OBJECT
public:
    explicit TfTheme(QWidget* owner);
};
