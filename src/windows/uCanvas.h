#pragma once
// The acoustic waterfall window: a borderless window that stays on top and shows
// the echogram of the last depths. The operator moves it by dragging its inside
// and resizes it by dragging its 6-pixel edge. It keeps the number of samples and
// the echogram timer's interval in the settings section ECHOGRAM.
// Created once at start-up with the main window as owner; lives for the run.
#include "navigation/DepthProfile.h"
#include "platform/Color.h"

#include <QDialog>
#include <QImage>

class TfWaterfal : public QDialog {
    Q_OBJECT
public:
    explicit TfWaterfal(QWidget* owner);

    bool MovingWindow = false;
    int DragStartX = 0, DragStartY = 0;
    int DataWidth = 50; // samples in the chart, 1 to 200
    int Interval = 100; // echogram timer interval in ms, at least 10

    void FormShow();
    void FormCloseQuery();
    // Client coordinates; button 1 is the left button.
    void FormMouseDown(int button, int x, int y);
    void FormMouseMove(int x, int y);
    void FormMouseUp(int button, int x, int y);

    // Draws the chart over the window's client and keeps it for repaints.
    void ShowChart(const nav::ChartLayout& chart);
    const QImage& Chart() const { return m_chart; }

    // The edge a border hit code resizes; none inside.
    static Qt::Edges EdgesFor(int hitCode);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_chart;
};

// The map background colour of the navigation settings, the waterfall's colour.
TColor WaterfallBackgroundColor();
