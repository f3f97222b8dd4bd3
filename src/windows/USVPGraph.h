#pragma once
// The sound-velocity graph editor: the averaged profile drawn as sound velocity
// across and depth downwards. Points are dragged sideways to a new sound velocity,
// spikes are enclosed with a free-hand lasso and deleted, and a table beside the
// graph shows and edits the same points. The sound-velocity window hands it the
// averaged lines, shows it modally and takes the points back after "Save && Close".
// Created once at start-up with the main window as owner; lives for the run.
#include "setup/SvpGraph.h"
#include "widgets/Controls.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QPainter;
class QSplitter;

class TfSVPGraph : public QDialog {
    Q_OBJECT
public:
    explicit TfSVPGraph(QWidget* owner);

    QWidget* PaintBox1;
    QSplitter* Splitter1;
    plat::Panel* PanelGrid;
    plat::StringGrid* StringGrid1;
    plat::Button* bAddRow;
    plat::Button* bDeleteRow;
    plat::Panel* Panel1;
    plat::Label* Label1;
    plat::Button* bDeleteSelected;
    plat::Button* bSaveAndClose;
    plat::Button* bCancel;

    std::vector<svp::TSVPPoint> Points;
    std::vector<QPoint> Lasso;   // pixel positions in the paint box
    bool LassoActive = false;    // the left button is held after a press beside the points
    bool Dragging = false;
    int DragIndex = -1;
    bool Modified = false;       // set by every edit; never cleared
    svp::SvpView View;

    // Takes the averaged lines (metres without samples give no point).
    void LoadPoints(const QStringList& averaged);
    // Writes the points back into the averaged lines: the point of metre d on
    // line d, an empty line for each metre without a point (svp::PointsToLines).
    void SavePoints(QStringList& averaged) const;
    void ResetView();
    void FillGrid();
    // Rebuilds the points from the table; rows whose depth or sound velocity is
    // not a number are dropped, and the table then shows the points read.
    void ReadGrid();

    // The plot of the paint box as it is now.
    svp::SvpPlot Plot() const;

    void PaintBox1Paint(QPainter& painter);
    void PaintBox1MouseDown(int button, QPoint at);
    void PaintBox1MouseMove(QPoint at);
    void PaintBox1MouseUp(int button, QPoint at);
    void PaintBox1DblClick();
    // A wheel step: delta > 0 away from the user; at is in paint-box pixels.
    void FormMouseWheel(int delta, QPoint at);
    void StringGrid1Click();
    void bDeleteSelectedClick();
    void bAddRowClick();
    void bDeleteRowClick();
    void bSaveAndCloseClick();
    void bCancelClick();

protected:
    void wheelEvent(QWheelEvent* event) override;
    // Titles the table's columns in the current language.
    void showEvent(QShowEvent* event) override;

private:
    void DrawAxes(QPainter& painter, const svp::SvpPlot& plot);
    void DrawPoints(QPainter& painter, const svp::SvpPlot& plot);
    void DrawLasso(QPainter& painter);
    void buildLayout();
    void showSelectedCount(int count);
    void setColumnTitles();
    // A table cell that holds no number where one is needed stops the command: the
    // operator is told which, and it becomes the current cell. True when refused.
    bool RefuseUnreadableCell();
};
