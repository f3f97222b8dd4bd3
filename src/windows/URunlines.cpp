/*
 * Builds the runline generator window and keeps its route, its settings and the map's two layers
 * in step. "Draw Route" clears the runlines and the route layer and puts the map into a one-shot
 * polyline tool; the finished route comes back through SetRoute, which generates at once.
 * GenerateRunlines reads the spacing and length in force, redraws the runline layer from scratch
 * with a copy of the route and the computed lines, and logs each run. While a route is set, any
 * change to a box or to the line type regenerates, but only "Generate" writes the settings to the
 * ini file.
 */
#include "windows/URunlines.h"

#include "app/EventLog.h"
#include "app/RuntimeTranslation.h"
#include "canvas/VarnekCanvas.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "setup/RunlineGeometry.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "widgets/OwnTextColor.h"
#include "widgets/NumberBox.h"
#include "windows/FormPlacement.h"
#include "windows/Forms.h"
#include "windows/MessageWindowLine.h"
#include "windows/NumberBoxChecks.h"
#include "windows/NumberBoxReading.h"
#include "windows/unavigation.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace {

// Layers are looked up by name on every use, so a layer the map already has is reused instead of
// being added twice.
const char* const kRouteLayer = "Varnek_Route";
const char* const kRunlineLayer = "Varnek_Runlines";
// Ini section holding Spacing, Length and Perpendicular; read at creation and written only by
// "Generate".
const char* const kSection = "RUNLINE";
// Shown in place of the lines when setup::RunlineCount exceeds setup::kMaxRunlines for the current
// spacing, length and type.
const char* const kTooManyRunlines = "Too many runlines: increase the spacing";

// Copies the map's points into the form the runline geometry takes, keeping X, Y and their order;
// toWorld is its inverse.
setup::RunlinePath toPath(const std::vector<TWorldPoint>& points)
{
    setup::RunlinePath path;
    path.reserve(points.size());
    for (const TWorldPoint& p : points)
        path.push_back({p.X, p.Y});
    return path;
}

std::vector<TWorldPoint> toWorld(const setup::RunlinePath& path)
{
    std::vector<TWorldPoint> points;
    points.reserve(path.size());
    for (const setup::RunlinePoint& p : path)
        points.push_back({p.X, p.Y});
    return points;
}

} // namespace

// m_reports sends each "value in force" notice to the message window.
TfRunline1::TfRunline1(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_reports(ShowInMessageWindow)
{
    fRunline1 = this;
    setObjectName("fRunline1");
    TrackFormShowing(this);
    setWindowTitle("Runline Generator");
    setFixedSize(240, 384);

    gbStep1 = new plat::GroupBox("Step 1: Draw Route", this);
    gbStep1->setObjectName("gbStep1");
    gbStep1->setGeometry(8, 6, 224, 96);
    lRouteStatus = new plat::Label(gbStep1);
    lRouteStatus->setObjectName("lRouteStatus");
    lRouteStatus->setGeometry(12, 20, 200, 34);
    lRouteStatus->setWordWrap(true); // the Turkish drawing hint takes two lines
    lRouteStatus->setAutoFillBackground(true); // its colour is read on this background
    bDrawRoute = new plat::Button("Draw Route", gbStep1);
    bDrawRoute->setObjectName("bDrawRoute");
    bDrawRoute->setGeometry(12, 58, 200, 28);
    bDrawRoute->OnClick = [this] { bDrawRouteClick(); };

    gbStep2 = new plat::GroupBox("Step 2: Spacing (meters)", this);
    gbStep2->setObjectName("gbStep2");
    gbStep2->setGeometry(8, 108, 224, 78);
    eSpacing = new plat::LabeledEdit("Spacing", gbStep2);
    eSpacing->setObjectName("eSpacing");
    eSpacing->setGeometry(12, 22, 96, 46);
    eLength = new plat::LabeledEdit("Length", gbStep2);
    eLength->setObjectName("eLength");
    eLength->setGeometry(116, 22, 96, 46);
    // The design values are in force while a stored value is no number.
    eSpacing->setText("10");
    eLength->setText("100");
    new plat::NumberBox(eSpacing->edit(), "Spacing");
    new plat::NumberBox(eLength->edit(), "Length");
    // Each keystroke in either box reaches GenerateRunlines while a route is set, so every change
    // redraws the lines and adds a log line.
    eSpacing->edit()->OnChange = [this] { eSpacingChange(); };
    eLength->edit()->OnChange = [this] { eLengthChange(); };

    gbStep3 = new plat::GroupBox("Step 3: Line Type", this);
    gbStep3->setObjectName("gbStep3");
    gbStep3->setGeometry(8, 192, 224, 74);
    rbPerpendicular = new plat::RadioButton("Perpendicular", gbStep3);
    rbPerpendicular->setObjectName("rbPerpendicular");
    rbPerpendicular->setGeometry(12, 22, 200, 20);
    rbPerpendicular->OnClick = [this] { rbPerpendicularClick(); };
    rbParallel = new plat::RadioButton("Parallel", gbStep3);
    rbParallel->setObjectName("rbParallel");
    rbParallel->setGeometry(12, 46, 200, 20);
    rbParallel->OnClick = [this] { rbParallelClick(); };

    gbActions = new plat::GroupBox("Actions", this);
    gbActions->setObjectName("gbActions");
    gbActions->setGeometry(8, 272, 224, 104);
    bGenerate = new plat::Button("Generate", gbActions);
    bGenerate->setObjectName("bGenerate");
    bGenerate->setGeometry(12, 24, 200, 30);
    QFont bold = bGenerate->font();
    bold.setBold(true);
    bGenerate->setFont(bold);
    plat::setOwnTextColor(bGenerate, clGreen);
    bGenerate->OnClick = [this] { bGenerateClick(); };
    bClear = new plat::Button("Clear", gbActions);
    bClear->setObjectName("bClear");
    bClear->setGeometry(12, 64, 96, 28);
    bClear->OnClick = [this] { bClearClick(); };
    bClose = new plat::BitBtn("Close", gbActions);
    bClose->setObjectName("bClose");
    bClose->setGeometry(116, 64, 96, 28);
    bClose->OnClick = [this] { bCloseClick(); };

    // Runs last, once every control exists, because it fills the boxes and radio buttons from the
    // ini file and sets the first status.
    FormCreate();
}

void TfRunline1::FormCreate()
{
    const plat::IniFile ini(GetIniFileName());
    eSpacing->setText(ini.readString(kSection, "Spacing", "10"));
    eLength->setText(ini.readString(kSection, "Length", "100"));
    // A missing key gives the design defaults, and exactly one of the two radio buttons ends up
    // checked.
    const bool perpendicular = ini.readBool(kSection, "Perpendicular", true);
    rbPerpendicular->setChecked(perpendicular);
    rbParallel->setChecked(!perpendicular);
    m_routeSet = false;
    SetStatus("No route drawn", clGray);
}

void TfRunline1::FormShow() { LoadFormPlacement(this, false); }

void TfRunline1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show the program asks for places the window; a spontaneous one sent by the window
    // system leaves it where it is.
    if (!event->spontaneous())
        FormShow();
}

void TfRunline1::bCloseClick()
{
    // The window closes only when PutBackUnreadableNumbers returns true; otherwise it stays open.
    if (PutBackUnreadableNumbers(this))
        close();
}

// The close box is the dialog's Esc (its close runs reject). The main window's close
// of the tool windows at the end of the run asks nothing.
void TfRunline1::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous())
        QDialog::closeEvent(event);
    else
        event->accept();
}

// Esc and the close box: the boxes keep no text that is not a number.
void TfRunline1::reject()
{
    if (PutBackUnreadableNumbers(this))
        QDialog::reject();
}

// The map is looked up through the navigation window on each call, so this yields nullptr until
// that window and its canvas exist.
TVarnekCanvas* TfRunline1::Map() { return FNav ? FNav->fcad : nullptr; }

void TfRunline1::SetStatus(const QString& text, TColor color, const QStringList& values)
{
    SetCaptionPattern(lRouteStatus, text, values);
    plat::setOwnTextColor(lRouteStatus, color);
}

void TfRunline1::bDrawRouteClick()
{
    // The route and runlines are cleared before the map is checked, so the old route is forgotten
    // even when there is no map to draw on.
    ClearRunlines();
    m_route.clear();
    m_routeSet = false;
    m_drawingRoute = true;
    SetStatus("Drawing... (right-click to finish)", clBlue);
    TVarnekCanvas* map = Map();
    if (!map)
        return;
    // Reusing the route layer and emptying its shapes leaves a single route drawing on the map.
    int layer = map->LayerByName(kRouteLayer);
    if (layer < 0)
        layer = map->AddLayer(kRouteLayer);
    else
        map->DeleteLayerShapes(layer);
    map->CurrentLayer = layer;
    // A new drawing: the first click is the route's first point, also right after
    // another drawing the right button ended.
    map->CancelDrawing();
    // Polyline mode is kept for this one drawing only; when it ends, the main window's draw-end
    // handler passes the vertices to SetRoute.
    map->ToolMode = dtPolyline;
    map->KeepToolMode = false;
    map->Redraw();
}

void TfRunline1::SetRoute(const std::vector<TWorldPoint>& points)
{
    m_route = points;
    // Example: a right-click after a single click hands over one point, so the route is not set
    // and nothing is generated, yet drawing mode ends.
    m_routeSet = m_route.size() >= 2;
    m_drawingRoute = false;
    if (!m_routeSet) {
        SetStatus("Need at least 2 points", clRed);
        return;
    }
    SetStatus("Route: %1 points", clGreen, {QString::number(m_route.size())});
    GenerateRunlines();
}

void TfRunline1::GenerateRunlines()
{
    // Guards direct calls; the change handlers only get here while m_routeSet is true.
    if (m_route.size() < 2)
        return;
    // While a box holds a text that is not a number (red, "2," on the way to "2.5"),
    // the value in force: the lines show what is used, and the operator is told.
    const std::string spacingText = plat::toAnsi(TextInForce(eSpacing->edit(), m_reports));
    const std::string lengthText = plat::toAnsi(TextInForce(eLength->edit(), m_reports));
    // The log line is written before the map is checked, so every call with a route is logged even
    // when nothing can be drawn.
    AppendEventLog("Runlines generated - Spacing: " + spacingText + ", Length: " + lengthText,
                   LogFolder + GetTodayString() + " Events.log");
    // The texts are the ones in force, e.g. "10" while the box still shows "2,"; 10 and 100 are
    // passed along as the design defaults.
    const double spacing = setup::RunlineDistance(spacingText, 10);
    const double length = setup::RunlineDistance(lengthText, 100);

    TVarnekCanvas* map = Map();
    if (!map)
        return;
    // The layer id is kept for ClearRunlines, which does nothing while it is still -1.
    m_runlineLayer = map->LayerByName(kRunlineLayer);
    if (m_runlineLayer < 0)
        m_runlineLayer = map->AddLayer(kRunlineLayer);
    // Emptying the layer first makes each generation a full redraw, so old lines never mix with
    // new ones.
    map->DeleteLayerShapes(m_runlineLayer);
    // The route copy is drawn before the count check, so it stays visible even when the lines are
    // refused.
    map->AddPolyline(m_route, m_runlineLayer, false);
    const setup::RunlinePath route = toPath(m_route);
    // The count is checked before any line is computed, so a spacing that is too fine costs no
    // geometry work and draws only the route copy.
    if (setup::RunlineCount(route, spacing, length, rbPerpendicular->isChecked()) > setup::kMaxRunlines) {
        SetStatus(kTooManyRunlines, clRed);
        map->Redraw();
        return;
    }
    // The radio button is read again here, so the type used is whatever is checked now, not the
    // stored setting.
    const std::vector<setup::RunlinePath> lines = rbPerpendicular->isChecked()
                                                      ? setup::PerpendicularRunlines(route, spacing, length)
                                                      : setup::ParallelRunlines(route, spacing, length);
    for (const setup::RunlinePath& line : lines)
        map->AddPolyline(toWorld(line), m_runlineLayer, false);
    // Also after "Too many runlines": the lines are drawn.
    SetStatus("Route: %1 points", clGreen, {QString::number(m_route.size())});
    map->Redraw();
}

void TfRunline1::ClearRunlines()
{
    // -1 means no generation has run since creation, so there is no layer to empty.
    if (m_runlineLayer == -1)
        return;
    if (TVarnekCanvas* map = Map()) {
        map->DeleteLayerShapes(m_runlineLayer);
        map->Redraw();
    }
}

void TfRunline1::bGenerateClick()
{
    // A box holding no number stops the command before the route check, so nothing is generated or
    // stored.
    if (RefuseUnreadableNumbers(this))
        return;
    if (!m_routeSet) {
        plat::Dialogs::get().info(TranslatedText("Please draw a route first."));
        return;
    }
    // Settings are stored only here and after generating; the box texts are written as typed,
    // which the check above let through.
    GenerateRunlines();
    plat::IniFile ini(GetIniFileName());
    ini.writeString(kSection, "Spacing", eSpacing->text());
    ini.writeString(kSection, "Length", eLength->text());
    ini.writeBool(kSection, "Perpendicular", rbPerpendicular->isChecked());
}

void TfRunline1::bClearClick()
{
    // Unlike "Draw Route", this leaves the route layer's shapes on the map and empties only the
    // runline layer.
    ClearRunlines();
    m_route.clear();
    m_routeSet = false;
    m_drawingRoute = false;
    SetStatus("No route drawn", clGray);
}

// Without a set route, typing only changes the box.
void TfRunline1::eSpacingChange()
{
    if (m_routeSet)
        GenerateRunlines();
}

void TfRunline1::eLengthChange()
{
    if (m_routeSet)
        GenerateRunlines();
}

// Both buttons regenerate, so the lines follow the type at once, although the choice is stored
// only by "Generate".
void TfRunline1::rbPerpendicularClick()
{
    if (m_routeSet)
        GenerateRunlines();
}

void TfRunline1::rbParallelClick()
{
    if (m_routeSet)
        GenerateRunlines();
}
