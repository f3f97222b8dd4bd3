/*
 * Tests the sound-velocity profile editor TfSVPGraph by driving it as an operator would and
 * reading back its state. A fixture creates and shows the window, loads a fixed profile into
 * Points, and sends mouse events to the paint box or wheel events to the form with
 * QApplication::sendEvent, so no real input is needed. Pixel positions always come from the
 * window's own Plot() mapping, never from fixed coordinates. Tests that need the modal loop queue
 * their clicks with Qt::QueuedConnection before calling exec, so the clicks run inside that loop.
 */
#include "windows/USVPGraph.h"
#include "widgets/Dialogs.h"

#include "widgets/QtColor.h"
#include "windows/Forms.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A profile of 1480 to 1520 m/s from 3 to 40 m with a spike at 20 m.
const QStringList kProfile = {"", "", "", "3,1480.00,4", "10,1500.00,4", "20,1560.00,4", "30,1505.00,4",
                              "40,1520.000,1"};

// The editor as the sound-velocity window shows it, on screen at its designed size.
struct GraphEditor : testing::Test {
    // Owning the window here lets the destructor choose when it dies; the window is also reachable
    // through the global fSVPGraph, which the first test expects to point at it.
    std::unique_ptr<TfSVPGraph> graph{new TfSVPGraph(nullptr)};
    // Alias used by every test; it dangles once graph is reset, so nothing after that reset may
    // touch it.
    TfSVPGraph& g = *graph;

    // Each test starts from the window shown at its designed 900 by 550 size; the three leading
    // empty lines of kProfile give no points, so Points[0] is the 3 m point and Points[2] the 1560
    // m/s spike at 20 m.
    GraphEditor()
    {
        g.show();
        g.LoadPoints(kProfile);
    }
    // The global is cleared after the window is gone, so a later test never finds a pointer to a
    // deleted window.
    ~GraphEditor() override
    {
        graph.reset();
        fSVPGraph = nullptr;
    }
    // The plot is fetched again on each call because drags, deletes and zooms change View;
    // pixelOf(1) is where the 10 m, 1500 m/s point is drawn now.
    QPoint pixelOf(int index) const
    {
        const svp::SvpPlot plot = g.Plot();
        return {plot.x(g.Points[index].SV), plot.y(g.Points[index].Depth)};
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Press and move events report the button as held, and a release reports none. Moves pass
        // NoButton, so a drag or lasso continues only through the window's own Dragging and
        // LassoActive state.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // The local position is in PaintBox1 coordinates, and the global one is derived from it,
        // so the paint box sees a consistent event.
        QMouseEvent e(type, QPointF(at), g.PaintBox1->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(g.PaintBox1, &e);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, at, button); }
    void move(QPoint at) { mouse(QEvent::MouseMove, at, Qt::NoButton); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) { mouse(QEvent::MouseButtonRelease, at, button); }
    // Presses at the first vertex, moves through the rest and releases at the last, which is
    // therefore both a move target and the release point.
    void drawLasso(const std::vector<QPoint>& vertices)
    {
        press(vertices.front());
        for (size_t i = 1; i < vertices.size(); ++i)
            move(vertices[i]);
        release(vertices.back());
    }
    // Depths in Points order; comparing the list shows which points remain and that their order is
    // kept.
    std::vector<int> depths() const
    {
        std::vector<int> result;
        for (const auto& p : g.Points)
            result.push_back(p.Depth);
        return result;
    }
    // Row 0 of the table is the header, so row r shows Points[r - 1]; for example row(5) is the 40
    // m point.
    QStringList row(int r) const
    {
        return {g.StringGrid1->cell(0, r), g.StringGrid1->cell(1, r), g.StringGrid1->cell(2, r)};
    }
};

} // namespace

TEST_F(GraphEditor, ShowsTheProfileInGraphAndTable)
{
    EXPECT_EQ(fSVPGraph, &g);
    EXPECT_EQ(g.windowTitle(), "SVP Profile Graph - Drag Points or Lasso Select");
    EXPECT_EQ(g.size(), QSize(900, 550));
    EXPECT_EQ(row(0), QStringList({"Depth (m)", "SV (m/s)", "Hits"}));
    EXPECT_EQ(g.bDeleteSelected->text(), "Delete Selected (0)");
    EXPECT_FALSE(g.bDeleteSelected->isEnabled());
    EXPECT_EQ(g.Label1->text(), "Drag points to edit SV, or draw lasso to select spikes");
    EXPECT_FALSE(g.Modified);

    EXPECT_EQ(depths(), std::vector<int>({3, 10, 20, 30, 40}));
    // A header plus five point rows; the empty profile lines add no rows.
    EXPECT_EQ(g.StringGrid1->rowCount(), 6);
    // The SV is shown with two decimals whatever the input had, so "1520.000" reads "1520.00".
    EXPECT_EQ(row(5), QStringList({"40", "1520.00", "1"}));
    // The SV range is widened by 5% of its span on each side: 1480 to 1560 spans 80, so 4 m/s is
    // added and the range is 1476 to 1564. Depth gets no margin.
    EXPECT_DOUBLE_EQ(g.View.SVMin, 1476);
    EXPECT_DOUBLE_EQ(g.View.SVMax, 1564);
    EXPECT_DOUBLE_EQ(g.View.DepthMin, 3);
    EXPECT_DOUBLE_EQ(g.View.DepthMax, 40);
}

TEST_F(GraphEditor, PaintsThePointsWhereTheMappingPutsThem)
{
    // Marks the spike as selected before the grab, so the grab shows a selected point (red) and an
    // unselected one (blue).
    g.Points[2].Selected = true;
    const QImage image = g.PaintBox1->grab().toImage();
    EXPECT_EQ(image.pixelColor(pixelOf(1)), plat::toQColor(clBlue));
    EXPECT_EQ(image.pixelColor(pixelOf(2)), plat::toQColor(clRed));
    // A spot near the top-right corner, where no point or axis is drawn, must keep the white
    // background.
    EXPECT_EQ(image.pixelColor(g.PaintBox1->width() - 5, 5), QColor(Qt::white));
    const svp::SvpPlot plot = g.Plot();
    EXPECT_EQ(image.pixelColor(plot.left(), (plot.top() + plot.bottom()) / 2), QColor(Qt::black)) << "the depth axis";
}

TEST_F(GraphEditor, ADragMovesThePointSidewaysWithin1300To1700)
{
    const QPoint start = pixelOf(1);
    press(start);
    // A left press on a point's pixel starts dragging that index.
    EXPECT_TRUE(g.Dragging);
    EXPECT_EQ(g.DragIndex, 1);
    EXPECT_EQ(g.PaintBox1->cursor().shape(), Qt::SizeAllCursor);

    const svp::SvpPlot plot = g.Plot();
    const int x1540 = plot.x(1540);
    // The mouse also moves 30 pixels down, yet only SV follows x. The 0.2 tolerance allows for x
    // being a whole pixel.
    move({x1540, start.y() + 30});
    EXPECT_NEAR(g.Points[1].SV, 1540, 0.2);
    EXPECT_EQ(g.Points[1].Depth, 10) << "the depth never changes";
    EXPECT_EQ(g.StringGrid1->cell(1, 2), QString::number(g.Points[1].SV, 'f', 2));
    EXPECT_TRUE(g.Modified);
    EXPECT_TRUE(g.Label1->text().startsWith("SV: 15")) << g.Label1->text().toStdString();
    EXPECT_TRUE(g.Label1->text().endsWith(" m  (Drag point to edit SV)"));

    const double kept = g.Points[1].SV;
    // The plot captured before the drag still gives the x of 1710 m/s; that move is ignored and
    // the SV kept.
    move({plot.x(1710), start.y()});
    EXPECT_DOUBLE_EQ(g.Points[1].SV, kept) << "1710 m/s lies beyond the range";

    // A zoomed view set just before the release shows that the release recomputes View from the
    // points: SVMin 1476 again, since 1480 is still the lowest SV.
    g.View = svp::SvpView{1300, 1700, 0, 100}; // as a zoom leaves it
    release({plot.x(1710), start.y()});
    EXPECT_FALSE(g.Dragging);
    EXPECT_EQ(g.DragIndex, -1);
    EXPECT_EQ(g.PaintBox1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_DOUBLE_EQ(g.View.SVMin, 1476) << "the release resets the view";
    EXPECT_DOUBLE_EQ(g.View.DepthMax, 40);
}

TEST_F(GraphEditor, OnlyTheLeftButtonDragsOrDrawsALasso)
{
    // A right press starts neither a drag nor a lasso, even on a point.
    press(pixelOf(1), Qt::RightButton);
    EXPECT_FALSE(g.Dragging);
    EXPECT_FALSE(g.LassoActive);
}

TEST_F(GraphEditor, ALassoSelectsTheSpikeAndDeleteRemovesIt)
{
    const QPoint spike = pixelOf(2);
    // A 40-pixel square around the spike; each move is far enough to add a vertex, and the release
    // keeps all four.
    drawLasso({spike + QPoint(-20, -20), spike + QPoint(20, -20), spike + QPoint(20, 20), spike + QPoint(-20, 20)});
    EXPECT_FALSE(g.LassoActive);
    EXPECT_EQ(g.Lasso.size(), 4u);
    EXPECT_TRUE(g.Points[2].Selected);
    EXPECT_EQ(g.bDeleteSelected->text(), "Delete Selected (1)");
    EXPECT_TRUE(g.bDeleteSelected->isEnabled());
    // Selecting alone is no edit, so Modified stays false until something is deleted.
    EXPECT_FALSE(g.Modified);

    g.bDeleteSelected->Click();
    EXPECT_EQ(depths(), std::vector<int>({3, 10, 30, 40}));
    EXPECT_TRUE(g.Modified);
    EXPECT_TRUE(g.Lasso.empty());
    EXPECT_EQ(g.bDeleteSelected->text(), "Delete Selected (0)");
    EXPECT_FALSE(g.bDeleteSelected->isEnabled());
    EXPECT_EQ(g.StringGrid1->rowCount(), 5);
    // The spans are recomputed: the SVs left, 1480 to 1520, span 40, so the margin is 0.05 * 40 =
    // 2 and SVMax is 1522.
    EXPECT_DOUBLE_EQ(g.View.SVMax, 1520 + 0.05 * 40) << "the view follows";

    QStringList lines = kProfile;
    // SavePoints writes into a copy of kProfile, one line per metre index, so the depth of a point
    // is its line index. Metres without a point, such as 20 after the delete, stay empty.
    g.SavePoints(lines);
    EXPECT_EQ(lines.size(), 41) << "one line per metre down to the deepest point";
    EXPECT_EQ(lines[20], "");
    EXPECT_EQ(lines[30], "30,1505.00,4");
}

TEST_F(GraphEditor, ALassoOfTwoVerticesChangesNothing)
{
    const QPoint spike = pixelOf(2);
    // A triangle around the spike first selects it, so the next lassos can show the selection
    // surviving.
    drawLasso({spike + QPoint(-25, -20), spike + QPoint(25, -20), spike + QPoint(0, 30)});
    ASSERT_EQ(g.bDeleteSelected->text(), "Delete Selected (1)");

    // A two-vertex lasso is kept in Lasso but changes no selection; at least three vertices are
    // needed.
    drawLasso({spike + QPoint(-30, -30), spike + QPoint(30, 30)});
    EXPECT_EQ(g.Lasso.size(), 2u);
    EXPECT_TRUE(g.Points[2].Selected) << "the selection stays";
    EXPECT_EQ(g.bDeleteSelected->text(), "Delete Selected (1)");
    EXPECT_TRUE(g.bDeleteSelected->isEnabled());

    // The moves step only two and one pixels per axis from the press point, so neither adds a
    // vertex and only the press point remains.
    drawLasso({spike + QPoint(-30, -30), spike + QPoint(-28, -28), spike + QPoint(-27, -27)});
    EXPECT_EQ(g.Lasso.size(), 1u) << "moves of 3 pixels or less add no vertex";
}

TEST_F(GraphEditor, AClickInTheTableSelectsItsPoint)
{
    // Current cell (3, 1) leads to Points[3], the 30 m point, becoming the only selected one.
    g.StringGrid1->setCurrentCell(3, 1);
    g.StringGrid1Click();
    for (size_t i = 0; i < g.Points.size(); ++i)
        EXPECT_EQ(g.Points[i].Selected, i == 3) << i;
    // The table click selects a point but does not refresh the delete button, which stays
    // disabled.
    EXPECT_FALSE(g.bDeleteSelected->isEnabled()) << "the button stays as it was";
}

TEST_F(GraphEditor, DeleteRowMovesTheLaterRowsUpButKeepsTheOnlyRow)
{
    // Current cell (1, 0) makes Delete Row remove Points[1], the 10 m point, and the rows below it
    // move up.
    g.StringGrid1->setCurrentCell(1, 0);
    g.bDeleteRow->Click();
    EXPECT_EQ(depths(), std::vector<int>({3, 20, 30, 40}));
    EXPECT_EQ(row(2), QStringList({"20", "1560.00", "4"}));
    EXPECT_TRUE(g.Modified);

    // With a single point loaded, Delete Row leaves it in place.
    g.LoadPoints({"5,1500.00,2"});
    g.StringGrid1->setCurrentCell(0, 0);
    g.bDeleteRow->Click();
    EXPECT_EQ(depths(), std::vector<int>({5}));
    EXPECT_EQ(row(1), QStringList({"5", "1500.00", "2"}));
}

TEST_F(GraphEditor, AddRowContinuesTheProfileOrStartsAtTheSurface)
{
    // Add Row appends a point one metre below the deepest one, with its SV and 0 hits: 40 m
    // becomes 41 m at 1520.00.
    g.bAddRow->Click();
    EXPECT_EQ(depths(), std::vector<int>({3, 10, 20, 30, 40, 41}));
    EXPECT_EQ(row(6), QStringList({"41", "1520.00", "0"}));

    // Empty lines give no points; row 1 reads empty, so nothing from the previous profile is left
    // in the table.
    g.LoadPoints({"", ""});
    EXPECT_TRUE(g.Points.empty());
    EXPECT_EQ(row(1), QStringList({"", "", ""})) << "no stale row";
    // With no point to continue from, Add Row starts at 0 m, 1500 m/s and 0 hits.
    g.bAddRow->Click();
    ASSERT_EQ(g.Points.size(), 1u);
    EXPECT_EQ(g.Points[0].Depth, 0);
    EXPECT_DOUBLE_EQ(g.Points[0].SV, 1500);
    EXPECT_EQ(g.Points[0].Hits, 0);
    EXPECT_EQ(g.StringGrid1->rowCount(), 2);
    EXPECT_EQ(row(1), QStringList({"0", "1500.00", "0"}));
}

// A cell typed as no number ("1500,5" as a Turkish keyboard writes it) would leave
// its metre out of the profile: Add Row, Delete Row and Save & Close refuse, naming
// the column and row, the cell becomes the current one and stays as typed.
TEST_F(GraphEditor, ACellThatIsNoNumberIsRefusedAndKeptForTheOperatorToCorrect)
{
    // Collects the text of each message the window shows while this object lives, so refusals can
    // be compared exactly.
    plat::TestDialogs dialogs;
    struct Case {
        int col, row;
        const char* typed;
        const char* message;
    };
    // Column and row are table coordinates with the header at row 0; each message names the
    // column's header and that row.
    const Case cases[] = {
        {1, 2, "1500,5", "SV (m/s), row 2: \"1500,5\" is not a number (\".\" separates the decimals, as in 27.5). "
                         "Nothing was stored."},
        {0, 4, "30.5", "Depth (m), row 4: \"30.5\" is not a whole number. Nothing was stored."},
        {2, 5, "many", "Hits, row 5: \"many\" is not a whole number. Nothing was stored."},
        {1, 1, "", "SV (m/s), row 1: \"\" is not a number (\".\" separates the decimals, as in 27.5). Nothing was "
                   "stored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = g.StringGrid1->cell(c.col, c.row);
        g.StringGrid1->setCell(c.col, c.row, c.typed);
        for (plat::Button* command : {static_cast<plat::Button*>(g.bAddRow), static_cast<plat::Button*>(g.bSaveAndClose)}) {
            // Cleared per command, so both Add Row and Save & Close must each show the message
            // themselves.
            dialogs.shown.clear();
            command->Click();
            EXPECT_EQ(dialogs.texts(), std::vector<QString>{c.message});
            EXPECT_EQ(depths(), std::vector<int>({3, 10, 20, 30, 40}));
            EXPECT_EQ(g.StringGrid1->cell(c.col, c.row), c.typed) << "kept to be corrected";
            EXPECT_EQ(g.StringGrid1->row(), c.row);
            EXPECT_EQ(g.StringGrid1->col(), c.col);
            EXPECT_TRUE(g.isVisible());
        }
        // Puts the cell back, so the next case starts from a table that reads cleanly.
        g.StringGrid1->setCell(c.col, c.row, before);
    }
    // Deleting the row typed wrong is no refusal; an empty Hits counts one.
    dialogs.shown.clear();
    // A bad SV on the 10 m point's row and an empty Hits on the 20 m point's row.
    g.StringGrid1->setCell(1, 2, "1500,5");
    g.StringGrid1->setCell(2, 3, "");
    // Deleting Points[1] removes the row holding the bad SV, so the remaining table reads without
    // a message.
    g.StringGrid1->setCurrentCell(1, 0);
    g.bDeleteRow->Click();
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(depths(), std::vector<int>({3, 20, 30, 40}));
    // Points[1] is now the 20 m point, whose Hits cell was emptied.
    EXPECT_EQ(g.Points[1].Hits, 1);
    // A typed number is taken.
    g.StringGrid1->setCell(1, 1, "1490.5");
    // Add Row reads the table before appending, so the typed SV reaches Points[0] and a 41 m point
    // is added.
    g.bAddRow->Click();
    EXPECT_DOUBLE_EQ(g.Points[0].SV, 1490.5);
    EXPECT_EQ(depths(), std::vector<int>({3, 20, 30, 40, 41}));
}

TEST_F(GraphEditor, SaveAndCloseReadsTheTableAndAccepts)
{
    // Hidden first, so exec can show it again as a modal dialog.
    g.hide();
    g.StringGrid1->setCell(1, 3, "1501.25");
    // The queued click runs inside exec's event loop, and Save & Close ends it with Accepted.
    QMetaObject::invokeMethod(&g, [&] { g.bSaveAndClose->Click(); }, Qt::QueuedConnection);
    EXPECT_EQ(g.exec(), QDialog::Accepted);
    EXPECT_TRUE(g.Modified);
    QStringList lines = kProfile;
    g.SavePoints(lines);
    EXPECT_EQ(lines[20], "20,1501.25,4");

    // A second exec on the same window; Cancel ends it with Rejected.
    QMetaObject::invokeMethod(&g, [&] { g.bCancel->Click(); }, Qt::QueuedConnection);
    EXPECT_EQ(g.exec(), QDialog::Rejected);
}

TEST_F(GraphEditor, APointBelowTheDeepestOceanIsRefusedAndTheEditorStaysOpen)
{
    plat::TestDialogs dialogs;
    g.hide();
    // Row 3's depth, that of the 20 m point, is set far past the limit.
    g.StringGrid1->setCell(0, 3, "2000000000");
    // Runs inside exec: the first Save & Close is refused and the window stays up, then 11000 m,
    // the limit itself, is accepted.
    QMetaObject::invokeMethod(&g, [&] {
        g.bSaveAndClose->Click();
        EXPECT_TRUE(g.isVisible()) << "still open after the refusal";
        EXPECT_EQ(dialogs.texts(), std::vector<QString>{"A depth of 2000000000 m is deeper than the deepest ocean: a sound-velocity "
                                      "profile reaches at most 11000 m."});
        g.StringGrid1->setCell(0, 3, "11000");
        g.bSaveAndClose->Click();
    }, Qt::QueuedConnection);
    EXPECT_EQ(g.exec(), QDialog::Accepted);
    // Still one message in total: the accepted save showed none.
    EXPECT_EQ(dialogs.texts().size(), 1u);
    QStringList lines = kProfile;
    g.SavePoints(lines);
    ASSERT_EQ(lines.size(), 11001);
    EXPECT_EQ(lines[11000], "11000,1560.00,4");
}

TEST_F(GraphEditor, TheWheelZoomsAroundTheMouseAndADoubleClickResets)
{
    const svp::SvpView start = g.View;
    const QPoint centre(g.PaintBox1->width() / 2, g.PaintBox1->height() / 2);
    // The SV under the paint box's centre before zooming, compared after the zoom.
    const double c = g.Plot().svAt(centre.x());
    // The wheel event goes to the form, in form coordinates, so the form must map it back onto the
    // plot.
    const QPoint inForm = g.PaintBox1->mapTo(&g, centre);
    // An angle delta of 120 upward is one notch and shrinks each span to 0.9 of itself: SV 88 m/s
    // becomes 79.2 m/s, depth 37 m becomes 33.3 m.
    QWheelEvent wheel(QPointF(inForm), g.mapToGlobal(QPointF(inForm)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&g, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_NEAR(g.View.SVMax - g.View.SVMin, 0.9 * (start.SVMax - start.SVMin), 1e-9);
    EXPECT_NEAR(g.View.DepthMax - g.View.DepthMin, 0.9 * (start.DepthMax - start.DepthMin), 1e-9);
    // The SV under the mouse stays put, so the zoom is centred on the mouse and not on the view.
    EXPECT_NEAR(g.Plot().svAt(centre.x()), c, 1e-9);

    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(centre), g.PaintBox1->mapToGlobal(QPointF(centre)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // A double-click on the paint box restores the view computed from the points.
    QApplication::sendEvent(g.PaintBox1, &dbl);
    EXPECT_DOUBLE_EQ(g.View.SVMin, start.SVMin);
    EXPECT_DOUBLE_EQ(g.View.DepthMax, start.DepthMax);
}
