/*
 * Edits a sound-velocity profile in three ways that share one Points vector: dragging a point
 * sideways on the graph, selecting points with a lasso or a table click and deleting them, and
 * typing in the table. The paint box forwards its paint and mouse events here. Every graph edit
 * rewrites the table from Points with FillGrid, and every table command first refuses unreadable
 * cells, then rebuilds Points from the table with ReadGrid. The view is recomputed from the points
 * after most changes and zoomed by the wheel, and Plot turns it and the box size into the pixel
 * mapping. "Save && Close" accepts only when no point is deeper than the allowed maximum.
 */
#include "windows/USVPGraph.h"

#include "app/RuntimeTranslation.h"
#include "app/TranslationManager.h"
#include "platform/Format.h"
#include "platform/MouseCodes.h"
#include "setup/SvpProcessing.h"
#include "setup/SvpTexts.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "windows/Forms.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace {

// Presses and releases of any other button are ignored by the editor.
constexpr int kLeftButton = 1; // plat::mouseButtonCode

// The graph area: paints and passes its mouse to the editor's handlers.
class SvpPaintBox : public QWidget {
public:
    SvpPaintBox(TfSVPGraph* editor, QWidget* parent) : QWidget(parent), m_editor(editor)
    {
        // Tracking delivers moves with no button held, which the hover cursor and the SV/depth
        // readout need.
        setMouseTracking(true);
        setMinimumSize(200, 150);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_editor->PaintBox1Paint(painter);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        m_editor->PaintBox1MouseDown(plat::mouseButtonCode(e->button()), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override { m_editor->PaintBox1MouseMove(e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_editor->PaintBox1MouseUp(plat::mouseButtonCode(e->button()), e->position().toPoint());
    }
    // The first click of the pair has already gone through press and release, so any drag or lasso
    // it started is over; the double click only resets the view.
    void mouseDoubleClickEvent(QMouseEvent*) override { m_editor->PaintBox1DblClick(); }

private:
    TfSVPGraph* m_editor;
};

// Fixed decimals, e.g. 1500 with 2 gives "1500.00".
QString fixed(double x, int decimals)
{
    return QString::fromStdString(plat::formatFixed(x, decimals));
}

} // namespace

// Stays on top like the sound-velocity window that shows it, so that it is never
// hidden behind that window while it runs modally.
TfSVPGraph::TfSVPGraph(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint),
      PaintBox1(new SvpPaintBox(this, this)),
      Splitter1(new QSplitter(Qt::Horizontal, this)),
      PanelGrid(new plat::Panel(this)),
      StringGrid1(new plat::StringGrid(PanelGrid)),
      bAddRow(new plat::Button("Add Row", PanelGrid)),
      bDeleteRow(new plat::Button("Delete Row", PanelGrid)),
      Panel1(new plat::Panel(this)),
      Label1(new plat::Label("Drag points to edit SV, or draw lasso to select spikes", Panel1)),
      bDeleteSelected(new plat::Button("Delete Selected (0)", Panel1)),
      bSaveAndClose(new plat::Button("Save && Close", Panel1)),
      bCancel(new plat::Button("Cancel", Panel1))
{
    // The initialiser list builds the children in the header's member order, which puts PanelGrid
    // before StringGrid1 and Panel1 before Label1 and the bottom buttons, their parents.
    fSVPGraph = this;
    setObjectName("fSVPGraph");
    setWindowTitle("SVP Profile Graph - Drag Points or Lasso Select");
    PaintBox1->setObjectName("PaintBox1");
    Splitter1->setObjectName("Splitter1");
    PanelGrid->setObjectName("PanelGrid");
    StringGrid1->setObjectName("StringGrid1");
    bAddRow->setObjectName("bAddRow");
    bDeleteRow->setObjectName("bDeleteRow");
    Panel1->setObjectName("Panel1");
    Label1->setObjectName("Label1");
    bDeleteSelected->setObjectName("bDeleteSelected");
    bSaveAndClose->setObjectName("bSaveAndClose");
    bCancel->setObjectName("bCancel");
    buildLayout();
    resize(900, 550);
    // Centred after the resize, so rect() already has the final size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Row 0 holds the titles and point i lives in row i + 1, which is why every row loop below
    // starts at 1.
    StringGrid1->setColCount(3);
    StringGrid1->setFixedCols(0);
    StringGrid1->setRangeSelect(true);
    setColumnTitles();
    bDeleteSelected->setEnabled(false);

    connect(StringGrid1, &QTableWidget::cellClicked, this, [this] { StringGrid1Click(); });
    bDeleteSelected->OnClick = [this] { bDeleteSelectedClick(); };
    bAddRow->OnClick = [this] { bAddRowClick(); };
    bDeleteRow->OnClick = [this] { bDeleteRowClick(); };
    bSaveAndClose->OnClick = [this] { bSaveAndCloseClick(); };
    bCancel->OnClick = [this] { bCancelClick(); };
}

void TfSVPGraph::setColumnTitles()
{
    // A column is as wide as its title needs, at least its designed width.
    const std::pair<const char*, int> columns[] = {{"Depth (m)", 70}, {"SV (m/s)", 62}, {"Hits", 40}};
    for (int c = 0; c < 3; ++c) {
        const QString title = TranslatedText(columns[c].first);
        StringGrid1->setCell(c, 0, title);
        const int needed = StringGrid1->fontMetrics().horizontalAdvance(title) + 10;
        StringGrid1->setColWidth(c, std::max(columns[c].second, needed));
    }
}

void TfSVPGraph::showEvent(QShowEvent* event)
{
    // Titles are set on every show, before the base handler, so the window opens in the language
    // current at that moment.
    setColumnTitles();
    QDialog::showEvent(event);
}

void TfSVPGraph::buildLayout()
{
    PanelGrid->setBevel(false);
    auto* gridButtons = new QHBoxLayout;
    gridButtons->addWidget(bAddRow);
    gridButtons->addWidget(bDeleteRow);
    auto* gridLayout = new QVBoxLayout(PanelGrid);
    gridLayout->setContentsMargins(2, 2, 2, 2);
    gridLayout->addWidget(StringGrid1, 1);
    gridLayout->addLayout(gridButtons);
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);

    Splitter1->addWidget(PaintBox1);
    Splitter1->addWidget(PanelGrid);
    // Stretch 1 against 0 gives all of a resize to the graph while the table keeps its width, and
    // neither side can be collapsed; 685 + 215 matches the 900-pixel width set in the constructor.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setSizes({900 - 215, 215}); // room for the Turkish column titles

    Panel1->setFixedHeight(41);
    auto* bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(8, 4, 8, 4);
    bottom->addWidget(Label1, 1);
    bottom->addWidget(bDeleteSelected);
    bottom->addWidget(bSaveAndClose);
    bottom->addWidget(bCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(Panel1);
}

svp::SvpPlot TfSVPGraph::Plot() const
{
    // Built on each call from View and the box's current size, so the mapping follows resizing and
    // zooming without being stored.
    return svp::SvpPlot(View, PaintBox1->width(), PaintBox1->height());
}

void TfSVPGraph::LoadPoints(const QStringList& averaged)
{
    Points = svp::PointsFromLines(averaged);
    // A lasso of the previous showing means nothing over these points.
    Lasso.clear();
    showSelectedCount(0);
    ResetView();
    FillGrid();
    PaintBox1->update();
}

void TfSVPGraph::SavePoints(QStringList& averaged) const
{
    averaged = svp::PointsToLines(Points, averaged.size());
}

void TfSVPGraph::ResetView()
{
    svp::ResetView(View, Points);
}

void TfSVPGraph::FillGrid()
{
    // The table is resized and rewritten from Points, so any typed text not yet read is lost.
    const int n = int(Points.size());
    StringGrid1->setRowCount(1 + n);
    for (int i = 0; i < n; ++i) {
        StringGrid1->setCell(0, i + 1, QString::number(Points[i].Depth));
        // SV gets two decimals, depth and hits are whole numbers, matching what
        // RefuseUnreadableCell accepts in each column.
        StringGrid1->setCell(1, i + 1, fixed(Points[i].SV, 2));
        StringGrid1->setCell(2, i + 1, QString::number(Points[i].Hits));
    }
    // Without points the table still shows one (empty) data row.
    for (int r = n + 1; r < StringGrid1->rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            StringGrid1->setCell(c, r, QString());
}

bool TfSVPGraph::RefuseUnreadableCell()
{
    const char* const titles[] = {"Depth (m)", "SV (m/s)", "Hits"};
    // Rows are checked top to bottom and columns left to right, so the first unreadable cell is
    // the one reported.
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        QString texts[3];
        for (int c = 0; c < 3; ++c)
            texts[c] = StringGrid1->cell(c, r).trimmed();
        // A row left empty is no point; an empty Hits counts one.
        if (texts[0].isEmpty() && texts[1].isEmpty() && texts[2].isEmpty())
            continue;
        for (int c = 0; c < 3; ++c) {
            const std::string text = texts[c].toStdString();
            // Depth and Hits must be whole numbers and SV any number. Example: SV "27,5" stops
            // with the decimals message, and depth "120.5" with the whole-number message.
            const bool whole = c != 1;
            const bool readable = whole ? (c == 2 && text.empty()) || plat::tryStrToInt(text).has_value()
                                        : plat::tryStrToFloat(text).has_value();
            if (readable)
                continue;
            StringGrid1->setCurrentCell(r - 1, c);
            StringGrid1->setFocus();
            plat::Dialogs::get().info(
                TranslatedText(whole ? "%1, row %2: \"%3\" is not a whole number. Nothing was stored."
                                     : "%1, row %2: \"%3\" is not a number (\".\" separates the decimals, as in "
                                       "27.5). Nothing was stored.")
                    .arg(TranslatedText(titles[c]), QString::number(r), StringGrid1->cell(c, r)));
            return true;
        }
    }
    return false;
}

void TfSVPGraph::ReadGrid()
{
    std::vector<svp::TSVPPoint> read;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        // Rows whose depth or SV cannot be read are dropped without a message; every caller
        // refuses unreadable cells first, so only fully empty rows are dropped here.
        const auto depth = plat::tryStrToInt(StringGrid1->cell(0, r).toStdString());
        const auto sv = plat::tryStrToFloat(StringGrid1->cell(1, r).toStdString());
        if (!depth || !sv)
            continue;
        // Hits falls back to 1; every point read starts unselected, so reading the table drops any
        // selection.
        const int hits = plat::tryStrToInt(StringGrid1->cell(2, r).toStdString()).value_or(1);
        read.push_back({*depth, *sv, hits, false});
    }
    Points = std::move(read);
    // The refill removes the dropped rows and shows the numbers in their usual format; Modified is
    // set even when nothing changed.
    FillGrid();
    ResetView();
    Modified = true;
}

void TfSVPGraph::PaintBox1MouseDown(int button, QPoint at)
{
    if (button != kLeftButton)
        return;
    // A press on a point starts dragging it; a press anywhere else starts a new lasso that
    // replaces the old one.
    const int hit = svp::PointAt(Points, Plot(), at);
    if (hit >= 0) {
        Dragging = true;
        DragIndex = hit;
        PaintBox1->setCursor(Qt::SizeAllCursor);
        return;
    }
    Lasso.assign(1, at);
    LassoActive = true;
}

void TfSVPGraph::PaintBox1MouseMove(QPoint at)
{
    const svp::SvpPlot plot = Plot();
    // Only x counts while dragging: the depth stays, and SV follows the pointer within kDragSvMin
    // to kDragSvMax. Beyond them the point keeps its last accepted value, and each accepted move
    // refills the table.
    const double sv = plot.svAt(at.x());
    if (Dragging && DragIndex >= 0 && DragIndex < int(Points.size())) {
        if (sv >= svp::kDragSvMin && sv <= svp::kDragSvMax) {
            Points[DragIndex].SV = sv;
            FillGrid();
            Modified = true;
            PaintBox1->update();
        }
    } else if (LassoActive) {
        const QPoint last = Lasso.back();
        // A lasso point is added only after a move of more than 3 pixels in x or y: from (10, 10),
        // a move to (12, 13) adds nothing and one to (14, 10) adds a point.
        if (std::abs(at.x() - last.x()) > 3 || std::abs(at.y() - last.y()) > 3) {
            Lasso.push_back(at);
            PaintBox1->update();
        }
    } else {
        PaintBox1->setCursor(svp::PointAt(Points, plot, at) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    SetCaptionPattern(Label1, "SV: %1 m/s  Depth: %2 m  (Drag point to edit SV)",
                      {fixed(sv, 1), fixed(plot.depthAt(at.y()), 1)});
}

void TfSVPGraph::PaintBox1MouseUp(int button, QPoint)
{
    if (button != kLeftButton)
        return;
    if (Dragging) {
        Dragging = false;
        DragIndex = -1;
        PaintBox1->setCursor(Qt::ArrowCursor);
        // The view stays fixed during the drag so the point follows the pointer, and is recomputed
        // from the points only on release.
        ResetView();
        PaintBox1->update();
    } else if (LassoActive) {
        LassoActive = false;
        // Fewer than three lasso points enclose no area, so a short stroke leaves the selection
        // and its count as they were.
        if (Lasso.size() >= 3)
            showSelectedCount(svp::SelectInLasso(Points, Plot(), Lasso));
        PaintBox1->update();
    }
}

void TfSVPGraph::showSelectedCount(int count)
{
    SetCaptionPattern(bDeleteSelected, "Delete Selected (%1)", {QString::number(count)});
    bDeleteSelected->setEnabled(count > 0);
}

void TfSVPGraph::PaintBox1DblClick()
{
    ResetView();
    PaintBox1->update();
}

void TfSVPGraph::FormMouseWheel(int delta, QPoint at)
{
    // The new view comes from the current plot, the position and the wheel delta.
    View = svp::ZoomedView(Plot(), at, delta);
    PaintBox1->update();
}

void TfSVPGraph::wheelEvent(QWheelEvent* event)
{
    // Wheel positions arrive in dialog coordinates and are mapped into the paint box, so a wheel
    // step that reaches the dialog anywhere zooms the graph, with a position that may lie outside
    // the box.
    const QPoint at = PaintBox1->mapFrom(this, event->position().toPoint());
    FormMouseWheel(event->angleDelta().y(), at);
    event->accept();
}

void TfSVPGraph::StringGrid1Click()
{
    // Row r shows point r - 1, which becomes the only selected point; a click on the title row or
    // on the empty row of an empty table changes nothing.
    const int r = StringGrid1->row();
    if (r < 1 || r > int(Points.size()))
        return;
    for (size_t i = 0; i < Points.size(); ++i)
        Points[i].Selected = int(i) == r - 1;
    PaintBox1->update();
}

void TfSVPGraph::bDeleteSelectedClick()
{
    // Removes every point whose Selected flag is set, whether the lasso or a table click set it.
    std::erase_if(Points, [](const svp::TSVPPoint& p) { return p.Selected; });
    Modified = true;
    Lasso.clear();
    showSelectedCount(0);
    FillGrid();
    ResetView();
    PaintBox1->update();
}

void TfSVPGraph::bAddRowClick()
{
    // Checked first because ReadGrid below would silently drop a row that cannot be read.
    if (RefuseUnreadableCell())
        return;
    // Example: a last point at 120 m and 1487.30 m/s gives the new row 121, 1487.30, 0; with no
    // points it is 0, 1500.00, 0.
    const int depth = Points.empty() ? 0 : Points.back().Depth + 1;
    const double sv = Points.empty() ? 1500 : Points.back().SV;
    const int row = StringGrid1->rowCount();
    StringGrid1->setRowCount(row + 1);
    StringGrid1->setCell(0, row, QString::number(depth));
    StringGrid1->setCell(1, row, fixed(sv, 2));
    StringGrid1->setCell(2, row, "0");
    ReadGrid();
    PaintBox1->update();
}

void TfSVPGraph::bDeleteRowClick()
{
    const int r = StringGrid1->row();
    const int rows = StringGrid1->rowCount();
    // Only a data row can be deleted; with the title row current nothing happens.
    if (r < 1 || r > rows - 1)
        return;
    // Rows below r move up by one, and the row count drops only while more than one data row
    // remains.
    for (int i = r; i < rows - 1; ++i)
        for (int c = 0; c < 3; ++c)
            StringGrid1->setCell(c, i, StringGrid1->cell(c, i + 1));
    if (rows - 1 > 1)
        StringGrid1->setRowCount(rows - 1);
    // A cell typed wrong in another row stays for the operator to correct.
    if (RefuseUnreadableCell())
        return;
    ReadGrid();
    PaintBox1->update();
}

void TfSVPGraph::bSaveAndCloseClick()
{
    // A typed cell that is no number would leave its metre out of the profile.
    if (RefuseUnreadableCell())
        return;
    ReadGrid();
    // Chooses the language of the too-deep message: English when there is no translation manager
    // or English is current.
    const bool english = !TranslationManager || TranslationManager->CurrentLanguage == "en";
    // Every metre down to the deepest point becomes a line: a point beyond the deepest
    // ocean is refused, and the editor stays open to correct or delete it.
    for (const svp::TSVPPoint& p : Points)
        if (p.Depth > svp::kMaxProfileDepth) {
            plat::Dialogs::get().info(svp::TooDeepMessage(p.Depth, english));
            return;
        }
    // Points has just been read from the table, so the caller can take it back with SavePoints
    // after acceptance.
    accept();
}

void TfSVPGraph::bCancelClick()
{
    // Points keeps any edits made while the dialog was open.
    reject();
}
