#pragma once
// The runline generator: plans survey lines from a route the operator draws on
// the map, either lines across the route at a fixed spacing (perpendicular) or
// copies of the route offset to both sides (parallel). The route is drawn on the
// map's layer "Varnek_Route"; the main window's draw-end handler passes its
// vertices to SetRoute, and the lines are drawn on "Varnek_Runlines" together
// with a copy of the route.
//
// Created once at start-up with the main window as owner; a small tool window
// that stays on top and is placed at every showing (without its size).
#include "app/ReportOnce.h"
#include "canvas/CanvasTypes.h"
#include "platform/Color.h"
#include "widgets/Controls.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class TVarnekCanvas;

class TfRunline1 : public QDialog {
    Q_OBJECT
public:
    explicit TfRunline1(QWidget* owner);

    plat::GroupBox* gbStep1;
    plat::Label* lRouteStatus;
    plat::Button* bDrawRoute;
    plat::GroupBox* gbStep2;
    plat::LabeledEdit* eSpacing;
    plat::LabeledEdit* eLength;
    plat::GroupBox* gbStep3;
    plat::RadioButton* rbPerpendicular;
    plat::RadioButton* rbParallel;
    plat::GroupBox* gbActions;
    plat::Button* bGenerate;
    plat::Button* bClear;
    plat::BitBtn* bClose;

    // The route's vertices; at least two make the route set and generate at once,
    // fewer are refused ("Need at least 2 points").
    void SetRoute(const std::vector<TWorldPoint>& points);
    // Draws the runlines of the stored route (nothing with fewer than two points)
    // and writes a line to the day's events log.
    void GenerateRunlines();
    // Removes the runlines (and the route's copy) from the map.
    void ClearRunlines();

    void FormCreate();
    void FormShow();
    void bDrawRouteClick();
    void bGenerateClick();
    void bClearClick();
    void eSpacingChange();
    void eLengthChange();
    void rbPerpendicularClick();
    void rbParallelClick();

    const std::vector<TWorldPoint>& Route() const { return m_route; }
    bool RouteSet() const { return m_routeSet; }
    // "Draw Route" was pressed and no route has been handed over since.
    bool DrawingRoute() const { return m_drawingRoute; }
    // The map's layer id of "Varnek_Runlines"; -1 until the first generation.
    int RunlineLayer() const { return m_runlineLayer; }

    // Esc and the close box: as "Close".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The status line in the current language: the text, or a pattern with its values.
    void SetStatus(const QString& text, TColor color, const QStringList& values = {});
    // The main window's map, or nullptr while there is none.
    static TVarnekCanvas* Map();

    // "Close": the boxes keep no text that is not a number.
    void bCloseClick();

    // A spacing or length in force in place of a text that is not a number (a value
    // stored by hand, a text being typed), told once.
    app::ReportOnce m_reports;
    std::vector<TWorldPoint> m_route;
    bool m_routeSet = false;
    bool m_drawingRoute = false;
    int m_runlineLayer = -1;
};
