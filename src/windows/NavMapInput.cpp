// What the operator does on the map: the drawing tools, clearing track layers and
// the operator's shapes, following the vessel, selecting tracks or shapes with a
// polygon and deleting them, drawing, the clicked point, the measure line and the
// double click on the position info box.
#include "windows/unavigation.h"

#include "app/EventLog.h"
#include "app/RuntimeTranslation.h"
#include "app/TranslationManager.h"
#include "canvas/VarnekCanvas.h"
#include "navigation/MapInput.h"
#include "platform/CodePage.h"
#include "platform/Format.h"
#include "platform/Timer.h"
#include "values/Shared.h"
#include "widgets/Controls.h"
#include "widgets/Dialogs.h"
#include "widgets/StatusBar.h"
#include "widgets/WindowBorder.h"
#include "windows/Forms.h"
#include "windows/RealtimeData.h"
#include "windows/URunlines.h"
#include "windows/uCanvas.h"
#include "windows/unavset.h"

#include <QAction>
#include <QCursor>
#include <QMenuBar>
#include <QToolBar>
#include <cmath>

namespace {

const char* const kSelectLayer = "Varnek_SelectPoly";
const char* const kTrackLayers[] = {"track_fix", "track_nofix", "track_float"};

} // namespace

QString TFNav::Translated(const char* english) const
{
    return plat::fromAnsi(TranslationManager ? TranslationManager->Translate(english) : std::string(english));
}

// ---- drawing tools

void TFNav::ToolButton10Click() { SetDrawingTool(dtPoint); }
void TFNav::ToolButton9Click() { SetDrawingTool(dtLine); }
void TFNav::ToolButton16Click() { SetDrawingTool(dtRectangle); }
void TFNav::ToolButton14Click() { SetDrawingTool(dtPolyline); }
void TFNav::ToolButton19Click() { SetDrawingTool(dtEllipse); }
void TFNav::ToolButton15Click() { SetDrawingTool(dtPolygon); }
void TFNav::ToolButton17Click() { SetDrawingTool(dtSpline); }
void TFNav::ToolButton20Click() { SetDrawingTool(dtArc3P); }
void TFNav::ToolButton18Click() { SetDrawingTool(dtCircle); }

// The operator's shapes go on their own layer from the first one on: the layer
// made last (the vessel's) is current after the named layers are made, and its
// shapes are dropped by every navigation tick and every save.
void TFNav::SetDrawingTool(int tool)
{
    if (UserShapeLayer >= 0)
        fcad->CurrentLayer = UserShapeLayer;
    fcad->ToolMode = tool;
}

// ---- track layers and the operator's shapes

// Each button clears one track layer after a confirmation naming it.
void TFNav::ClearTrackLayer(const char* layer, const char* question, const char* logLine)
{
    if (plat::Dialogs::get().warnYesNo(Translated(question)) != plat::Answer::Yes)
        return;
    const int id = fcad->LayerByName(layer);
    if (id >= 0)
        fcad->DeleteLayerShapes(id);
    fcad->Redraw();
    AppendEventLog(logLine, DayEventsLogFile());
}

void TFNav::tbFixedClick()
{
    ClearTrackLayer("track_fix", "Fixed tracking points to be cleared. Continue?", "Cleared Fixed tracklines");
}

void TFNav::tbFloatClick()
{
    ClearTrackLayer("track_float", "Float/DGPS tracking points to be cleared. Continue?",
                    "Cleared Float/DGPS tracklines");
}

void TFNav::tbAutoClick()
{
    ClearTrackLayer("track_nofix", "Autonomous/NoFix tracking points to be cleared. Continue?",
                    "Cleared Autonomous/NoFix tracklines");
}

void TFNav::ToolButton11Click()
{
    if (plat::Dialogs::get().warnYesNo(Translated("User added shapes to be deleted! Continue?")) !=
        plat::Answer::Yes)
        return;
    // An id below 0 would empty every layer.
    if (UserShapeLayer >= 0)
        fcad->DeleteLayerShapes(UserShapeLayer);
}

void TFNav::bFollowVesselClick() { FollowVesselEnabled = true; }

void TFNav::ToolButton13Click() { FollowVesselEnabled = false; }

// ---- polygon selection and deletion

void TFNav::bSelectTracksClick()
{
    DeleteSelectedBlocked = false;
    Deletetracksselected1->setShortcut(QKeySequence(Qt::Key_Delete));
    SelectTracksMode = true;
    StartPolygonSelection("Draw polygon to select tracks (right-click to finish)");
}

void TFNav::bMouseSelectClick()
{
    SelectTracksMode = false;
    SelectShapesMode = true;
    StartPolygonSelection("Draw polygon to select shapes (right-click to finish)");
}

void TFNav::StartPolygonSelection(const char* prompt)
{
    int id = fcad->LayerByName(kSelectLayer);
    if (id < 0)
        id = fcad->AddLayer(kSelectLayer);
    else
        fcad->DeleteLayerShapes(id);
    fcad->CurrentLayer = id;
    fcad->ToolMode = dtPolygon;
    fcad->KeepToolMode = false;
    SetPanelPattern(sStatusBar, 0, prompt);
}

// The polygon just drawn selects the shapes of the track layers (tracks) or of
// every layer inside it; the polygon itself goes.
void TFNav::FinishPolygonSelection(bool tracks)
{
    try {
        std::vector<TPolyVertex> polygon;
        for (const TWorldPoint& p : fcad->GetRoutePoints())
            polygon.push_back({p.X, p.Y});
        const int selectLayer = fcad->LayerByName(kSelectLayer);
        if (selectLayer >= 0)
            fcad->DeleteLayerShapes(selectLayer);
        std::vector<int> layers;
        if (tracks) {
            for (const char* name : kTrackLayers) {
                const int id = fcad->LayerByName(name);
                if (id >= 0)
                    layers.push_back(id);
            }
        }
        if (polygon.size() >= 3 && (!tracks || !layers.empty())) {
            if (tracks)
                fcad->SelectLayerShapesInPolygon(polygon, layers);
            else
                fcad->SelectShapesInPolygon(polygon);
            fcad->Redraw();
            const int n = fcad->SelectedCount();
            const char* what = tracks ? "%1 track(s) selected. Press Delete to remove."
                                      : "%1 shape(s) selected. Press Delete to remove.";
            if (n < 1)
                sStatusBar->setPanelText(0, QString());
            else
                SetPanelPattern(sStatusBar, 0, what, {QString::number(n)});
        }
    } catch (...) {
        // A selection that fails leaves the map as it was.
    }
    fcad->ToolMode = dtNone;
    fcad->CancelDrawing();
}

void TFNav::DeleteSelection()
{
    if (fcad->SelectedCount() > 0)
        fcad->DeleteSelectedShapes();
}

void TFNav::bDelSelectedClick()
{
    DeleteSelection();
    DeleteSelectedBlocked = true;
}

void TFNav::Deletetracksselected1Click()
{
    if (!DeleteSelectedBlocked)
        DeleteSelection();
}

// ---- drawing

void TFNav::fcadDrawBegin(TVarnekCanvas*, int16_t, double, double)
{
    fcad->CurrentLayer = UserShapeLayer;
    tMap->setEnabled(false);
}

void TFNav::fcadDrawEnd(TVarnekCanvas*, int16_t shapeType, double, double)
{
    fcad->KeepToolMode = false;
    tMap->setEnabled(true);
    if (shapeType == dtPolygon && SelectTracksMode) {
        SelectTracksMode = false;
        FinishPolygonSelection(true);
    } else if (shapeType == dtPolygon && SelectShapesMode) {
        SelectShapesMode = false;
        FinishPolygonSelection(false);
    } else if (fRunline1 && fRunline1->isVisible()
               && (shapeType == dtLine || shapeType == dtPolyline || shapeType == dtPolygon)) {
        // A route for the runline generator; one it is drawing is handed over also
        // when too short, so that it refuses it and leaves its drawing state.
        const std::vector<TWorldPoint> route = fcad->GetRoutePoints();
        if (route.size() >= 2 || fRunline1->DrawingRoute())
            fRunline1->SetRoute(route);
    }
}

// ---- clicked point and measure line

void TFNav::fcadWorldMouseDown(TVarnekCanvas*, int16_t button, int16_t, int16_t, double x, double y)
{
    if (button == 2) {
        if (!MeasureActive) {
            MeasureActive = true;
            MeasureStartX = x;
            MeasureStartY = y;
            fcad->BeginMeasure(x, y);
        } else {
            MeasureActive = false;
            fcad->EndMeasure();
            MeasureStartX = MeasureStartY = 0;
        }
        return;
    }
    if (sStatusBar->panelCount() < 3)
        return;
    SetPanelPattern(sStatusBar, 2, "Clicked: E%1, N%2",
                    {QString::fromStdString(plat::formatFixed(x, 2)), QString::fromStdString(plat::formatFixed(y, 2))});
    sStatusBar->setPanelWidth(2, sStatusBar->textWidth(sStatusBar->panelText(2)) + 20);
}

void TFNav::fcadWorldMouseMove(TVarnekCanvas*, int16_t, double x, double y, double, double)
{
    // A start at exactly 0 counts as no start.
    if (!MeasureActive || MeasureStartX == 0 || MeasureStartY == 0)
        return;
    const double dx = x - MeasureStartX;
    const double dy = y - MeasureStartY;
    fcad->UpdateMeasure(x, y, std::sqrt(dx * dx + dy * dy), nav::MeasureLineBearing(dx, dy));
}

// ---- the double click on the position info box switches the layout

void TFNav::fcadDblClick(TVarnekCanvas*)
{
    const QPoint p = fcad->mapFromGlobal(QCursor::pos());
    if (!fcad->IsInInfoBox(p.x(), p.y()) || !fRealtime)
        return;
    if (fRealtime->btHideImageIndex() == 1)
        RestoreNormalLayout();
    else
        fRealtime->btHide->Click();
}

// The normal layout again, the realtime window staying hidden.
void TFNav::RestoreNormalLayout()
{
    fcad->HoldScaleWhileLayoutSettles();
    tRealtime->show();
    tDraw->show();
    pRealtime->show();
    if (Navset)
        Navset->show();
    plat::setBorderless(*this, false);
    MainMenu1->show();
    fRealtime->setBtHideImageIndex(0);
    if (SounderDataSeen && fWaterfal)
        fWaterfal->show();
    tShape->show();
}
