#pragma once
// The main navigation window: the map, the survey session and the menus.
// The first window start-up creates; closing it ends the program.
#include <QMainWindow>

class TVarnekCanvas;

class TFNav : public QMainWindow {
    Q_OBJECT
public:
    explicit TFNav(QWidget* owner = nullptr);

    TVarnekCanvas* fcad = nullptr; // the map
};
