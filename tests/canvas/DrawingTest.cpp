/*
 * Tests TVDrawing on its own, without a control. It covers layer lookup and defaults, layer fields
 * copied into new shapes, shape numbering, the selection list beside each shape's selected flag,
 * neutral answers for missing or mismatched shapes, vertices, transforms and stacking order,
 * hit-testing, text-style parsing, contrast colours and change notices. RecordingDrawing overrides
 * DrawingChanged, so each Repaint value the drawing sends is logged in notices.
 */
#include "canvas/Drawing.h"

#include <gtest/gtest.h>

namespace {

// Records the change notices a drawing sends to its control.
class RecordingDrawing : public TVDrawing {
public:
    std::vector<Repaint> notices;

protected:
    void DrawingChanged(Repaint how) override { notices.push_back(how); }
};

} // namespace

// Adding an existing name returns its index and makes it current, without adding a layer. Lookup
// is case-sensitive, so "track" is not found.
TEST(Drawing, LayersAreFoundByNameAndBecomeCurrent)
{
    TVDrawing d;
    EXPECT_EQ(d.LayerByName("Default"), 0);
    EXPECT_EQ(d.AddLayer("Track"), 1);
    EXPECT_EQ(d.CurrentLayer, 1);
    EXPECT_EQ(d.AddLayer("Default"), 0);
    EXPECT_EQ(d.CurrentLayer, 0);
    EXPECT_EQ(d.AddLayer("Track"), 1);
    EXPECT_EQ(d.Layers().size(), 2u);
    EXPECT_EQ(d.LayerByName("track"), -1);

    // Answers for a layer that does not exist.
    EXPECT_EQ(d.GetLayerFlags(9), 0);
    EXPECT_EQ(d.GetLayerColor(9), 0);
    EXPECT_EQ(d.GetLayerWidth(9), 1);
    EXPECT_EQ(d.GetLayerFillColor(9), 0xFFFFFF);
    EXPECT_EQ(d.GetLayerFillColor2(9), 0xFFFFFF);
    EXPECT_EQ(d.GetLayerBrushStyle(9), 1);
    EXPECT_FALSE(d.GetLayerVisible(9));
    EXPECT_TRUE(d.GetLayerVisible(1));
}

// New shapes copy the layer's pen colour, width and style. The circle and the closed polyline,
// which becomes skPolygon, also take the layer's fill, while the line and the ellipse stay white.
TEST(Drawing, NewShapesTakeTheirLayerFields)
{
    TVDrawing d;
    const int layer = d.AddLayer("Lines");
    d.SetLayerColor(layer, clBlue);
    d.SetLayerWidth(layer, 3);
    d.SetLayerFillColor(layer, clYellow);
    d.SetLayerBrushStyle(layer, bsSolid);
    d.SetLayerPenStyle(layer, 2);

    const int line = d.AddLine(0, 0, 1, 1, layer);
    const int circle = d.AddCircle(0, 0, 1, layer);
    const int ellipse = d.AddEllipse(0, 0, 1, 1, layer);
    const int poly = d.AddPolyline({{0, 0}, {1, 1}, {2, 0}}, layer, true);
    EXPECT_EQ(d.GetShapeColor(line), clBlue);
    EXPECT_EQ(d.GetShapeWidth(line), 3);
    EXPECT_EQ(d.GetShapeFillColor(line), clWhite);
    EXPECT_EQ(d.GetShapeFillColor(circle), clYellow);
    EXPECT_EQ(d.GetShapeBrushStyle(circle), bsSolid);
    EXPECT_EQ(d.GetShapeFillColor(ellipse), clWhite);
    EXPECT_EQ(d.GetShapeType(poly), skPolygon);
    EXPECT_EQ(d.GetShapePenStyle(poly), 2);
    EXPECT_EQ(d.GetShapeFillColor(poly), clYellow);

    // Only pen colour and width reach existing shapes.
    d.SetLayerColor(layer, clGreen);
    d.SetLayerFillColor(layer, clAqua);
    d.SetLayerWidth(layer, 5);
    EXPECT_EQ(d.GetShapeColor(circle), clGreen);
    EXPECT_EQ(d.GetShapeWidth(poly), 5);
    EXPECT_EQ(d.GetShapeFillColor(circle), clYellow);
}

// Layer 42 does not exist, so the line goes to layer 0, which becomes current. Numbers start at 1,
// and the rejected one-point polyline uses no number, so the next shape is 2.
TEST(Drawing, UnknownLayerFallsBackToDefaultAndNumbersRestartAfterDeletingAll)
{
    TVDrawing d;
    d.AddLayer("Other");
    const int n = d.AddLine(0, 0, 1, 1, 42);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(d.GetShapeLayer(n), 0);
    EXPECT_EQ(d.CurrentLayer, 0);

    EXPECT_EQ(d.AddPolyline({{1, 1}}, 0, false), -1);
    EXPECT_EQ(d.Shapes().size(), 1u);
    const int two = d.AddPolyline({{1, 1}, {2, 2}}, 0, false);
    EXPECT_EQ(two, 2);
    EXPECT_EQ(d.GetShapeType(two), skPolyline);

    d.AddPoint(5, 5, 0);
    d.DeleteLayerShapes(0);
    EXPECT_TRUE(d.Shapes().empty());
    EXPECT_EQ(d.AddPoint(1, 1, 0), 4); // deleting one layer keeps the numbering
    d.DeleteLayerShapes(-1);
    EXPECT_EQ(d.AddPoint(1, 1, 0), 1);
}

TEST(Drawing, DeletingRemovesNumbersFromTheSelection)
{
    TVDrawing d;
    const int track = d.AddLayer("Track");
    const int a = d.AddPoint(0, 0, 0);
    const int b = d.AddPoint(1, 1, track);
    const int c = d.AddPoint(2, 2, track);
    // The second argument decides whether a call adds to the selection. Selecting b twice leaves
    // two list entries but one selected shape.
    d.SelectShape(a, false);
    d.SelectShape(b, true);
    d.SelectShape(b, true);
    EXPECT_EQ(d.SelectionListCount(), 3);
    EXPECT_EQ(d.SelectedCount(), 2);

    // Deleting the layer removes b and c, and with them both of b's entries in the list.
    d.DeleteLayerShapesByName("Track");
    EXPECT_EQ(d.GetShapeNumbers(), std::vector<int>{a});
    EXPECT_EQ(d.SelectionListCount(), 1);
    EXPECT_EQ(d.GetSelectionArray().toList().at(0).toInt(), a);

    d.DeleteShape(c); // gone already: nothing
    d.DeleteSelectedShapes();
    EXPECT_TRUE(d.Shapes().empty());
    // Once the selection is empty, GetSelectionArray returns an invalid QVariant rather than an
    // empty list.
    EXPECT_FALSE(d.GetSelectionArray().isValid());
}

TEST(Drawing, SelectionOperations)
{
    TVDrawing d;
    const int l1 = d.AddLayer("A");
    const int l2 = d.AddLayer("B");
    const int a = d.AddPoint(0, 0, l1);
    const int b = d.AddPoint(0, 0, l2);
    const int c = d.AddPoint(0, 0, l2);

    d.SelectLayerShapes(l2, false);
    EXPECT_EQ(d.SelectedCount(), 2);
    d.SelectShape(a, true);
    d.UnselectLayerShapes(l2);
    EXPECT_EQ(d.SelectedCount(), 1);
    EXPECT_EQ(d.SelectionListCount(), 1);
    // SelectAll appends all three shapes to a's existing entry without emptying the list first,
    // giving 4.
    d.SelectAll();
    EXPECT_EQ(d.SelectionListCount(), 4); // appended without emptying
    // Removes both of a's entries, leaving 2.
    d.UnselectShape(a);
    EXPECT_EQ(d.SelectionListCount(), 2);
    EXPECT_FALSE(d.GetShapeSelected(a));
    // Replaces the selection with the shapes of the given layers.
    d.SelectShapesOfLayers({l1});
    EXPECT_TRUE(d.GetShapeSelected(a));
    EXPECT_FALSE(d.GetShapeSelected(b));
    d.ClearSelection();
    EXPECT_EQ(d.SelectedCount(), 0);

    d.SelectShape(c, false);
    d.MoveSelectedShapes(3, 4);
    double x = 0, y = 0;
    ASSERT_TRUE(d.GetPointXY(c, x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    ASSERT_TRUE(d.GetPointXY(b, x, y));
    EXPECT_EQ(x, 0);
}

// Missing numbers get neutral answers: type 0, layer -1, width 1, white fill and an empty name. A
// shape of the wrong kind gets 0 or false from the queries that do not fit it.
TEST(Drawing, OperationsByNumberAnswerNoneForMissingOrWrongShapes)
{
    TVDrawing d;
    const int line = d.AddLine(0, 0, 3, 4, 0);
    const int text = d.AddText(0, "Hello", 5, 6, 0);
    double x1, y1, x2, y2;
    std::string s;
    EXPECT_EQ(d.GetShapeType(99), 0);
    EXPECT_EQ(d.GetShapeLayer(99), -1);
    EXPECT_EQ(d.GetShapeWidth(99), 1);
    EXPECT_EQ(d.GetShapeFillColor(99), 0xFFFFFF);
    EXPECT_EQ(d.GetShapeName(99), QString());
    EXPECT_EQ(d.GetTextHAlign(line), 0);
    EXPECT_EQ(d.GetPointExtent(line), 0);
    EXPECT_FALSE(d.GetPointXY(line, x1, y1));
    EXPECT_FALSE(d.GetTextData(line, x1, y1, s));
    EXPECT_EQ(d.GetVertexCount(line), 0);
    EXPECT_EQ(d.GetVertexX(line, 0), 0);

    ASSERT_TRUE(d.GetLineEnds(line, x1, y1, x2, y2));
    EXPECT_EQ(x2, 3);
    EXPECT_EQ(y2, 4);
    EXPECT_FALSE(d.GetLineEnds(text, x1, y1, x2, y2));
    ASSERT_TRUE(d.GetTextData(text, x1, y1, s));
    EXPECT_EQ(s, "Hello");
    EXPECT_EQ(x1, 5);
    d.SetTextHAlign(text, 2);
    d.SetTextVAlign(text, 1);
    EXPECT_EQ(d.GetTextHAlign(text), 2);
    EXPECT_EQ(d.GetTextVAlign(text), 1);
    d.SetShapeName(text, "n");
    d.SetShapeLabel(text, "l");
    d.SetShapeTag(text, 7);
    d.SetShapeData(text, 8);
    EXPECT_EQ(d.GetShapeName(text), "n");
    EXPECT_EQ(d.GetShapeLabel(text), "l");
    EXPECT_EQ(d.GetShapeTag(text), 7);
    EXPECT_EQ(d.GetShapeData(text), 8);
}

TEST(Drawing, VertexOperations)
{
    TVDrawing d;
    const int p = d.AddPolyline({{0, 0}, {10, 0}, {10, 10}}, 0, false);
    // Index 0 puts a vertex in front, and index 4, equal to the count, appends one. Indexes 6 and
    // -1 are out of range and ignored, leaving 5 vertices.
    d.InsertShapeVertex(p, 0, -5, -5);
    d.InsertShapeVertex(p, 4, 20, 20);
    d.InsertShapeVertex(p, 6, 1, 1);
    d.InsertShapeVertex(p, -1, 1, 1);
    ASSERT_EQ(d.GetVertexCount(p), 5);
    EXPECT_EQ(d.GetVertexX(p, 0), -5);
    EXPECT_EQ(d.GetVertexY(p, 4), 20);
    EXPECT_EQ(d.GetVertexX(p, -1), 0);
    EXPECT_EQ(d.GetVertexX(p, 5), 0);

    // An index outside the list removes nothing.
    d.DeleteShapeVertex(p, 5);
    d.DeleteShapeVertex(p, -1);
    EXPECT_EQ(d.GetVertexCount(p), 5);
    d.DeleteShapeVertex(p, 4);
    EXPECT_EQ(d.GetVertexCount(p), 4);
    // Deleting the (20, 20) vertex shrinks the box back to MaxX 10, and moving a vertex to x 100
    // widens it again.
    EXPECT_EQ(d.FindShape(p)->MaxX, 10);
    d.SetShapeVertex(p, 1, 100, 0);
    EXPECT_EQ(d.FindShape(p)->MaxX, 100);

    double x1, y1, x2, y2;
    // For a polyline, the ends are its first and last vertices.
    ASSERT_TRUE(d.GetLineEnds(p, x1, y1, x2, y2));
    EXPECT_EQ(x1, -5);
    EXPECT_EQ(y2, 10);
}

TEST(Drawing, GeometryByNumberAndOrder)
{
    TVDrawing d;
    const int a = d.AddPoint(1, 0, 0);
    const int b = d.AddPoint(2, 0, 0);
    const int c = d.AddPoint(3, 0, 0);
    // Rotating 90 degrees about (0, 0) takes (1, 0) to (0, 1). Scaling by 2 and 3 about the origin
    // takes (2, 0) to (4, 0).
    d.RotateShape(a, 90, 0, 0);
    d.ScaleShape(b, 0, 0, 2, 3);
    d.MirrorShape(c, 0, 1, 0);
    double x, y;
    d.GetPointXY(a, x, y);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
    d.GetPointXY(b, x, y);
    EXPECT_EQ(x, 4);
    d.GetPointXY(c, x, y);
    EXPECT_EQ(x, -1);
    d.MoveShape(c, 1, 1);
    d.GetPointXY(c, x, y);
    EXPECT_EQ(y, 1);

    // A step of 1 moves a shape to the end of the list, -1 moves it to the front, and 0 leaves the
    // order as it is.
    d.ChangeShapeOrder(a, 1);
    EXPECT_EQ(d.GetShapeNumbers(), (std::vector<int>{b, c, a}));
    d.ChangeShapeOrder(c, -1);
    EXPECT_EQ(d.GetShapeNumbers(), (std::vector<int>{c, b, a}));
    d.ChangeShapeOrder(b, 0);
    EXPECT_EQ(d.GetShapeNumbers(), (std::vector<int>{c, b, a}));

    const int other = d.AddLayer("Other");
    d.SetShapeLayer(b, other);
    EXPECT_EQ(d.GetLayerShapeNumbers(other), std::vector<int>{b});
    d.MoveLayerShapes(other, 0, 2);
    EXPECT_EQ(d.GetShapeLayer(b), other);
    d.MoveLayerShapes(other, 0, 1);
    EXPECT_EQ(d.GetShapeLayer(b), 0);
}

// Hit-testing ignores layer visibility but skips shapes whose Visible is false. Where shapes
// overlap, the later shape wins, as at (0, 10). The circle's centre is 10 from its edge, so it
// misses.
TEST(Drawing, ShapeAtPrefersTheTopmostVisibleShape)
{
    TVDrawing d;
    const int hiddenLayer = d.AddLayer("Hidden");
    const int first = d.AddCircle(0, 0, 10, 0);
    const int second = d.AddLine(-20, 10, 20, 10, hiddenLayer);
    d.SetLayerVisible(hiddenLayer, false);
    // At 1 world unit per pixel the tolerance is 3.
    EXPECT_EQ(d.ShapeAtScale(0, 10, 1), second);
    EXPECT_EQ(d.ShapeAtScale(-10, 0, 1), first);
    EXPECT_EQ(d.ShapeAtScale(0, 0, 1), -1);
    d.FindShape(second)->Visible = false;
    EXPECT_EQ(d.ShapeAtScale(0, 10, 1), first);
    // A wide pen widens the tolerance.
    EXPECT_EQ(d.ShapeAtScale(-15, 0, 1), -1);
    d.SetShapeWidth(first, 6);
    EXPECT_EQ(d.ShapeAtScale(-15, 0, 1), first);
}

TEST(Drawing, TextStylesAreParsed)
{
    TVDrawing d;
    const struct {
        const char* spec;
        const char* font;
        int size;
        bool bold, italic;
    } cases[] = {
        {"txt,14,bi", "Arial", 14, true, true},   {"Tahoma", "Tahoma", 10, false, false},
        {"Consolas,x,I", "Consolas", 10, false, true}, {"Verdana,12", "Verdana", 12, false, false},
        {"TXT,8,b", "Arial", 8, true, false},
    };
    int expectedIndex = 1;
    for (const auto& k : cases) {
        const int i = d.AddTextStyle(k.spec);
        EXPECT_EQ(i, expectedIndex++) << k.spec;
        const TVTextStyle& st = d.TextStyles()[i];
        EXPECT_EQ(st.FontName, k.font) << k.spec;
        EXPECT_EQ(st.Size, k.size) << k.spec;
        EXPECT_EQ(st.Bold, k.bold) << k.spec;
        EXPECT_EQ(st.Italic, k.italic) << k.spec;
        EXPECT_EQ(st.Index, i);
    }
    // A text made with a style takes its font.
    const int t = d.AddText(0, "x", 0, 0, 1);
    const auto* text = dynamic_cast<const TVText*>(d.FindShape(t));
    EXPECT_EQ(text->FontName, "Arial");
    EXPECT_EQ(text->Size, 14);
    EXPECT_TRUE(text->Bold);
}

TEST(Drawing, ContrastColorAgainstTheBackground)
{
    const struct {
        TColor background, color, drawn;
    } cases[] = {
        {clBlack, 0x101010, clWhite},   {clBlack, clRed, clRed},     {clWhite, clRed, clRed},
        {clWhite, 0xF0F0F0, clBlack},   {clWhite, clYellow, clBlack}, {clGray, 0x808890, clWhite},
        {0x404040, 0x404848, clWhite},  {clNavy, clBlue, clWhite}, {clSilver, 0xB0B0B0, clBlack}, {clSilver, 0xA0A0A0, 0xA0A0A0},
    };
    for (const auto& k : cases) {
        TVDrawing d;
        d.SetBackgroundColor(k.background);
        EXPECT_EQ(d.ContrastColor(k.color), k.drawn) << std::hex << k.background << " " << k.color;
    }
}

TEST(Drawing, ChangesAreAnnounced)
{
    RecordingDrawing d;
    using R = TVDrawing::Repaint;
    const int n = d.AddPoint(0, 0, 0);
    EXPECT_EQ(d.notices.back(), R::Dirty);
    d.notices.clear();
    // Renaming a shape, colouring a missing shape, clearing an empty selection and setting the
    // same background send no notice. Selecting asks only for Invalidate, while deleting all
    // shapes and changing the background ask for DirtyNow.
    d.SetShapeName(n, "quiet");
    d.SetShapeColor(99, clRed);
    d.ClearSelection();
    d.SetBackgroundColor(clWhite); // unchanged
    EXPECT_TRUE(d.notices.empty());
    d.SelectShapesOfLayers({0});
    EXPECT_EQ(d.notices.back(), R::Invalidate);
    d.DeleteLayerShapes(-1);
    EXPECT_EQ(d.notices.back(), R::DirtyNow);
    d.SetBackgroundColor(clBlack);
    EXPECT_EQ(d.notices.back(), R::DirtyNow);
}
