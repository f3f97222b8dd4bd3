/*
 * Runs LoadDXF on small DXF texts built from group pairs and checks what lands on the import
 * layer. It covers colours from ACI numbers, layer tables and entities, arcs and ellipses turned
 * into polylines, inserted blocks, texts, skipped entities, line ends, re-imports, a shape ceiling
 * and failures. The DxfImport fixture keeps one drawing, one TDxfImports and one TestDialogs for a
 * whole test, so several loads in one test share the block store and the layers, and the zoom
 * callback only counts its calls.
 */
#include "canvas/DxfImport.h"

#include "DxfTestSupport.h"
#include "widgets/Dialogs.h"

#include <cmath>
#include <numbers>

using namespace canvas;

using namespace dxftest;

namespace {

class DxfImport : public ::testing::Test {
protected:
    TVDrawing drawing;
    TDxfImports imports;
    plat::TestDialogs dialogs;
    // Counts zoom callbacks. The tests expect one for each load that found an ENTITIES section,
    // even when it yields no shape, and none for a missing file or a file without ENTITIES.
    int zooms = 0;

    bool load(const QString& path)
    {
        return LoadDXF(drawing, imports, path, [this] { ++zooms; });
    }
    // The file name also names the import layer, "_dxf_" followed by the name, and loading the
    // same name again reuses that layer.
    bool load(const QString& name, const std::string& text) { return load(write(name, text)); }
    int layer() const { return imports.DxfLayer; }
    TColor layerColor() const { return drawing.GetLayerColor(layer()); }
};

// Always adds an LTYPE table with CONTINUOUS before the LAYER table. Each pair becomes one entry
// with its colour in group 62, written unchecked, so invalid numbers and empty names can be
// tested.
std::string layerTable(std::initializer_list<std::pair<std::string, int>> layers)
{
    std::string t = groups({{0, "TABLE"}, {2, "LTYPE"}, {70, "1"}, {0, "LTYPE"}, {2, "CONTINUOUS"}, {70, "0"},
                            {0, "ENDTAB"}, {0, "TABLE"}, {2, "LAYER"}, {70, "0"}});
    for (const auto& [name, color] : layers)
        t += groups({{0, "LAYER"}, {2, name}, {70, "0"}, {62, std::to_string(color)}, {6, "CONTINUOUS"}});
    return t + groups({{0, "ENDTAB"}});
}

// Every line is on layer "Walls", with coordinates formatted by std::to_string; a colour, when
// given, is appended after the coordinates as group 62.
std::string line(double x1, double y1, double x2, double y2, const std::string& color = "")
{
    std::string s = groups({{0, "LINE"}, {8, "Walls"}, {10, std::to_string(x1)}, {20, std::to_string(y1)},
                            {30, "0.0"}, {11, std::to_string(x2)}, {21, std::to_string(y2)}, {31, "0.0"}});
    return color.empty() ? s : s + groups({{62, color}});
}

// Four lines of a unit square with base point (1, 1).
std::string squareBlock(const std::string& name)
{
    // The base point (1,1) is the block corner that lands on an INSERT's point. The ARC is not
    // kept when the block is inserted, so only the four lines count.
    return groups({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "1.0"}, {20, "1.0"}, {30, "0.0"}, {3, name}}) +
           line(1, 1, 2, 1) + line(2, 1, 2, 2) + line(2, 2, 1, 2) + line(1, 2, 1, 1) +
           groups({{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}}) +
           groups({{0, "ENDBLK"}, {8, "0"}});
}

std::string insert(const std::string& name, double x, double y, double scale, double angle)
{
    // The one scale goes into both group 41 and group 42; the angle is in degrees.
    return groups({{0, "INSERT"}, {8, "0"}, {2, name}, {10, std::to_string(x)}, {20, std::to_string(y)},
                   {30, "0"}, {41, std::to_string(scale)}, {42, std::to_string(scale)}, {50, std::to_string(angle)}});
}

} // namespace

TEST(DxfColors, AciToColor)
{
    // Colours are read as 0xBBGGRR, so ACI 1 (red) is 0x0000FF and ACI 5 (blue) is 0xFF0000. Only
    // 1 to 255 map; 0, 256 and out-of-range numbers give no colour, and the entity falls back to
    // its layer's colour.
    const std::pair<int, std::optional<TColor>> cases[] = {
        {1, 0x0000FF}, {2, 0x00FFFF}, {3, 0x00FF00}, {4, 0xFFFF00}, {5, 0xFF0000},  {6, 0xFF00FF},
        {7, 0xFFFFFF}, {8, 0x808080}, {9, 0xC0C0C0}, {12, 0x7CBCCC}, {255, plat::rgb(255 * 17 % 256, 255 * 37 % 256, 255 * 53 % 256)},
        {0, {}},       {256, {}},     {-1, {}},      {257, {}},
    };
    for (const auto& [aci, color] : cases)
        EXPECT_EQ(AciToColor(aci), color) << aci;
}

TEST(DxfText, StripMTextCodes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\\fArial|b1;Depth\\Pm", "Depth"},
        {"{\\C1;Red} text", "{Red} text"},
        {"\\H2.5x;Big\\PNext", "Big"},
        {"A\\W0.8 wide", "Awide"},
        {"a\\\\b", "a\\b"},
        {"\\X unknown \\U+00B0", "\\X unknown \\U+00B0"},
        {"tail\\", "tail\\"},
        {"plain", "plain"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StripMTextCodes(in), out) << in;
}

TEST_F(DxfImport, LineColoursFromEntityOrImportLayer)
{
    const std::string entities =
        line(0, 0, 1, 1, "1") + line(0, 0, 1, 2, "256") + line(0, 0, 1, 3) + line(0, 0, 1, 4, "12") + line(0, 0, 1, 5, "0");
    ASSERT_TRUE(load("colours.dxf", file(entities, layerTable({{"Walls", 5}}))));
    EXPECT_EQ(layerColor(), clBlue);
    const auto lines = shapesOf<TVLine>(drawing, layer());
    ASSERT_EQ(lines.size(), 5u);
    const TColor expected[] = {clRed, clBlue, clBlue, 0x7CBCCC, clBlue};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i]->Color, expected[i]) << i;
        EXPECT_EQ(lines[i]->Width, 1);
        // Each line's end Y is its index plus one, so the order of shapes follows the order of the
        // file.
        EXPECT_EQ(lines[i]->Y2, double(i + 1));
    }
    EXPECT_EQ(zooms, 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DxfImport, LayerTableColourIsTheLastNamedEntryThatMaps)
{
    // The last named entry that maps wins: D's -4 and E's 256 give no colour and the empty name is
    // skipped, which leaves C's 3, lime.
    const std::string tables = layerTable({{"A", 1}, {"B", 2}, {"C", 3}, {"D", -4}, {"", 5}, {"E", 256}});
    ASSERT_TRUE(load("layers.dxf", file(line(0, 0, 1, 1), tables)));
    EXPECT_EQ(layerColor(), clLime);
    EXPECT_EQ(shapesOf<TVLine>(drawing, layer()).at(0)->Color, clLime);
}

TEST_F(DxfImport, ArcThroughZeroAndEllipses)
{
    const std::string entities =
        groups({{0, "ARC"}, {10, "100"}, {20, "200"}, {40, "10"}, {50, "350"}, {51, "10"}, {62, "3"}}) +
        groups({{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}}) +
        groups({{0, "ELLIPSE"}, {10, "5"}, {20, "5"}, {11, "0"}, {21, "4"}, {40, "0.5"}, {41, "0"},
                {42, "3.141592653589793"}});
    ASSERT_TRUE(load("curves.dxf", file(entities)));
    const auto polys = shapesOf<TVPolyline>(drawing, layer());
    ASSERT_EQ(polys.size(), 3u);

    const TVPolyline& arc = *polys[0];
    ASSERT_EQ(arc.Vertices.size(), 21u);
    EXPECT_FALSE(arc.Closed);
    EXPECT_EQ(arc.ShapeType, skPolyline);
    EXPECT_EQ(arc.Color, clLime);
    for (int i = 0; i <= 20; ++i) {
        const double a = (350.0 + i) * std::numbers::pi / 180;
        EXPECT_NEAR(arc.Vertices[i].X, 100 + 10 * std::cos(a), 1e-9) << i;
        EXPECT_NEAR(arc.Vertices[i].Y, 200 + 10 * std::sin(a), 1e-9) << i;
    }
    EXPECT_NEAR(arc.Vertices[10].X, 110, 1e-9); // passes through 0 degrees
    EXPECT_NEAR(arc.MaxX, 110, 1e-9);

    const TVPolyline& full = *polys[1];
    // With no ratio the ellipse is a circle of radius 10, a full turn of 37 vertices 10 degrees
    // apart. It is closed, its last vertex repeats the first, and vertex 9 lies at 90 degrees.
    ASSERT_EQ(full.Vertices.size(), 37u);
    EXPECT_TRUE(full.Closed);
    EXPECT_EQ(full.ShapeType, skPolygon);
    EXPECT_NEAR(full.Vertices[36].X, full.Vertices[0].X, 1e-9);
    EXPECT_NEAR(full.Vertices[36].Y, full.Vertices[0].Y, 1e-9);
    EXPECT_NEAR(full.Vertices[9].Y, 10, 1e-9); // ratio 1: a circle of radius 10

    // Half an ellipse with its major axis north: open, from (5, 9) through (3, 5) to (5, 1).
    const TVPolyline& half = *polys[2];
    EXPECT_FALSE(half.Closed);
    EXPECT_NEAR(half.Vertices[0].X, 5, 1e-9);
    EXPECT_NEAR(half.Vertices[0].Y, 9, 1e-9);
    // The minor axis is the ratio times the major axis turned by 90 degrees: 0.5 × (-4, 0) = (-2,
    // 0), so halfway, at vertex 18 of 36 steps, the point is (5 - 2, 5) = (3, 5).
    EXPECT_NEAR(half.Vertices[18].X, 3, 1e-9);
    EXPECT_NEAR(half.Vertices[18].Y, 5, 1e-9);
    EXPECT_NEAR(half.Vertices[36].Y, 1, 1e-9);
}

TEST_F(DxfImport, EntitiesWithNonFiniteGeometryAreNotTaken)
{
    // Axes and ratios a double holds, whose vertices or bounds overflow to infinity or NaN.
    const std::string entities =
        groups({{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "1.5e308"}, {21, "1.5e308"}, {40, "1"}}) +
        groups({{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {40, "1e308"}}) +
        groups({{0, "ARC"}, {10, "1e308"}, {20, "0"}, {40, "1e308"}, {50, "0"}, {51, "90"}}) +
        groups({{0, "CIRCLE"}, {10, "1e308"}, {20, "0"}, {40, "1e308"}}) +
        groups({{0, "ELLIPSE"}, {10, "5"}, {20, "5"}, {11, "10"}, {21, "0"}, {40, "0.5"}});
    // The result of the load is not checked; only the shapes taken count. The first ellipse's axis
    // length and the second's minor axis of 10 × 1e308 overflow, and the arc and circle reach
    // 1e308 + 1e308 at their edge.
    load("overflow.dxf", file(entities));
    // Only the last ellipse, whose values all stay finite, becomes a shape.
    ASSERT_EQ(drawing.Shapes().size(), 1u);
    for (const auto& s : drawing.Shapes()) {
        EXPECT_TRUE(std::isfinite(s->MinX) && std::isfinite(s->MaxX));
        EXPECT_TRUE(std::isfinite(s->MinY) && std::isfinite(s->MaxY));
    }
}

TEST_F(DxfImport, AnImportStopsAtItsShapeCeilingAndSaysSo)
{
    // One block of four lines and an arc, inserted 100 times: 400 lines from a small file.
    std::string inserts;
    for (int i = 0; i < 100; ++i)
        inserts += insert("SQ", 10.0 * i, 0, 1, 0);
    const std::string text = file(inserts + line(0, 0, 1, 1), "", squareBlock("SQ"));
    // 400 inserted lines plus one plain line exceed a ceiling of 250: exactly 250 shapes are kept
    // and one message naming the limit is shown.
    imports.MaxShapesPerImport = 250;
    load("bomb.dxf", text);
    EXPECT_EQ(shapesOf<TVShape>(drawing, layer()).size(), 250u);
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].contains("250")) << dialogs.texts()[0].toStdString();

    // Under the ceiling nothing is left out and nothing is said.
    TVDrawing whole;
    TDxfImports roomy;
    // 401 equals the 401 shapes of the file, so reaching the ceiling exactly is no breach. The
    // dialogs from the fixture still count one message, so none was added.
    roomy.MaxShapesPerImport = 401;
    LoadDXF(whole, roomy, write("bomb.dxf", text), {});
    EXPECT_EQ(shapesOf<TVShape>(whole, roomy.DxfLayer).size(), 401u);
    EXPECT_EQ(dialogs.texts().size(), 1u);
}

TEST_F(DxfImport, SolidAndTraceCorners)
{
    const std::string entities =
        groups({{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {13, "1"}, {23, "1"}}) +
        groups({{0, "TRACE"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {12, "2"}, {22, "3"}, {13, "2"}, {23, "3"}});
    // A SOLID's corners are given in the order 1, 2, 4, 3, so (0,0), (1,0), (0,1), (1,1) become
    // the square (0,0), (1,0), (1,1), (0,1). The TRACE repeats its last corner, so it keeps three
    // vertices.
    ASSERT_TRUE(load("solid.dxf", file(entities)));
    const auto polys = shapesOf<TVPolyline>(drawing, layer());
    ASSERT_EQ(polys.size(), 2u);
    const std::vector<std::pair<double, double>> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<std::pair<double, double>> triangle = {{0, 0}, {4, 0}, {2, 3}};
    for (const auto& [poly, corners] : {std::pair{polys[0], square}, std::pair{polys[1], triangle}}) {
        EXPECT_TRUE(poly->Closed);
        ASSERT_EQ(poly->Vertices.size(), corners.size());
        for (size_t i = 0; i < corners.size(); ++i) {
            EXPECT_EQ(poly->Vertices[i].X, corners[i].first);
            EXPECT_EQ(poly->Vertices[i].Y, corners[i].second);
        }
    }
}

TEST_F(DxfImport, PolylinesSplinesPointsCircles)
{
    const std::string entities =
        groups({{0, "LWPOLYLINE"}, {90, "3"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "5"}, {20, "0"}, {42, "0.5"},
                {10, "5"}, {20, "5"}}) +
        groups({{0, "LWPOLYLINE"}, {70, "0"}, {10, "7"}, {20, "7"}}) + // one vertex: nothing
        groups({{0, "POLYLINE"}, {66, "1"}, {10, "0"}, {20, "0"}, {70, "0"}, {62, "1"}}) +
        groups({{0, "VERTEX"}, {10, "1"}, {20, "2"}}) + groups({{0, "VERTEX"}, {10, "3"}, {20, "4"}}) +
        groups({{0, "SEQEND"}}) +
        groups({{0, "SPLINE"}, {70, "8"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"}, {10, "2"}, {20, "0"}, {11, "9"}, {21, "9"}}) +
        groups({{0, "SPLINE"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "1"}}) + // counts differ: nothing
        groups({{0, "POINT"}, {10, "12.5"}, {20, "-3"}}) +
        groups({{0, "CIRCLE"}, {10, "10"}, {20, "20"}, {40, "5"}, {62, "2"}});
    ASSERT_TRUE(load("mixed.dxf", file(entities)));
    const auto polys = shapesOf<TVPolyline>(drawing, layer());
    ASSERT_EQ(polys.size(), 3u);
    EXPECT_TRUE(polys[0]->Closed);
    EXPECT_EQ(polys[0]->Vertices.size(), 3u);
    // Vertex 2 of the closed LWPOLYLINE is (5,5), after the bulge.
    EXPECT_EQ(polys[0]->Vertices[2].Y, 5);
    EXPECT_FALSE(polys[1]->Closed);
    EXPECT_EQ(polys[1]->Color, clRed);
    ASSERT_EQ(polys[1]->Vertices.size(), 2u); // the POLYLINE's own (0, 0) is not a vertex
    EXPECT_EQ(polys[1]->Vertices[0].X, 1);
    EXPECT_EQ(polys[1]->Vertices[1].Y, 4);
    // The fit point in groups 11 and 21 is not used, and flag 8 does not close the spline.
    EXPECT_EQ(polys[2]->Vertices.size(), 3u); // control points only
    EXPECT_FALSE(polys[2]->Closed);

    const auto points = shapesOf<TVPoint>(drawing, layer());
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->X, 12.5);
    EXPECT_EQ(points[0]->Y, -3);
    const auto circles = shapesOf<TVCircle>(drawing, layer());
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]->Color, clYellow);
    EXPECT_EQ(circles[0]->MinX, 5);
    // The circle at (10,20) with radius 5 has bounds reaching from x = 5 to y = 25.
    EXPECT_EQ(circles[0]->MaxY, 25);
    // Shape numbers follow on from the drawing's own.
    EXPECT_EQ(drawing.NextShapeNumber(), 6);
}

TEST_F(DxfImport, TextsAndMTexts)
{
    const std::string entities =
        groups({{0, "TEXT"}, {10, "1"}, {20, "2"}, {40, "0.05"}, {1, "Shoal"}, {62, "1"}}) +
        groups({{0, "MTEXT"}, {10, "3"}, {20, "4"}, {40, "3.5"}, {50, "30"}, {3, "ignored "}, {1, "\\fArial|b1;Depth\\Pm"}}) +
        groups({{0, "MTEXT"}, {1, "\\P"}}) + // nothing left after the codes: no shape, still counted
        groups({{0, "TEXT"}, {10, "0"}, {20, "0"}, {1, "K\xC3\xB6prü"}});
    ASSERT_TRUE(load("texts.dxf", file(entities, layerTable({{"T", 6}}))));
    const auto texts = shapesOf<TVText>(drawing, layer());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->Text, "Shoal");
    // A height of 0.05 is read as size 2.5, while the MTEXT's 3.5 is kept.
    EXPECT_EQ(texts[0]->Size, 2.5);
    // Colour 6 from the layer table is fuchsia.
    EXPECT_EQ(texts[0]->Color, clFuchsia); // group 62 is not read for texts
    EXPECT_EQ(texts[1]->Text, "Depth");
    EXPECT_EQ(texts[1]->Size, 3.5);
    EXPECT_EQ(texts[1]->Angle, 30);
    EXPECT_EQ(texts[1]->X, 3);
    for (const TVText* t : texts) {
        EXPECT_EQ(t->HAlign, 0);
        EXPECT_EQ(t->VAlign, 2);
        EXPECT_EQ(t->FontName, "Arial");
        EXPECT_EQ(t->StyleIndex, -1);
    }
    // Without a code page or release in the file, the raw UTF-8 bytes of the last TEXT are read as
    // UTF-8.
    EXPECT_EQ(texts[2]->Text, QString::fromUtf8("Köprü"));
}

TEST_F(DxfImport, InsertedBlocksAreMapped)
{
    const std::string blocks = squareBlock("SQ");
    // Both SQ inserts use scale 2 at 90 degrees; "NONE" names no block and adds nothing. The last
    // insert has no scale groups and carries colour 1.
    const std::string entities = insert("SQ", 10, 20, 2, 90) + insert("SQ", 0, 0, 2, 90) + insert("NONE", 0, 0, 1, 0) +
                                 groups({{0, "INSERT"}, {2, "SQ"}, {10, "0"}, {20, "0"}, {62, "1"}});
    ASSERT_TRUE(load("blocks.dxf", file(entities, "", blocks)));
    const auto lines = shapesOf<TVLine>(drawing, layer());
    ASSERT_EQ(lines.size(), 12u); // the ARC of the block is not kept
    // (x, y) -> (X - 2 (y - 1), Y + 2 (x - 1)): the first line (1,1)-(2,1) becomes (10,20)-(10,22).
    EXPECT_NEAR(lines[0]->X1, 10, 1e-9);
    EXPECT_NEAR(lines[0]->Y1, 20, 1e-9);
    EXPECT_NEAR(lines[0]->X2, 10, 1e-9);
    EXPECT_NEAR(lines[0]->Y2, 22, 1e-9);
    // The second line ends at block corner (2,2): (10 - 2 × 1, 20 + 2 × 1) = (8, 22).
    EXPECT_NEAR(lines[1]->X2, 8, 1e-9); // (2,2) -> (8, 22)
    EXPECT_NEAR(lines[1]->Y2, 22, 1e-9);
    EXPECT_NEAR(lines[5]->X2, -2, 1e-9); // second insert at the origin
    EXPECT_NEAR(lines[5]->Y2, 2, 1e-9);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lines[i]->Color, clBlack) << i;
    EXPECT_EQ(lines[8]->Color, clRed); // the INSERT's own colour
    // At scale 1 with no angle, corner (1,1) minus the base (1,1) lands on the insertion point, so
    // X1 is 0.
    EXPECT_NEAR(lines[8]->X1, 0, 1e-9);

    // An INSERT of a block that no file defined gives nothing, and counts nothing.
    EXPECT_FALSE(load("noblock.dxf", file(insert("NONE", 0, 0, 1, 0))));
}

TEST_F(DxfImport, BlocksOfTheFileBeingReadComeFirst)
{
    const auto blockWithLine = [](const std::string& name, double x2, double y2) {
        return groups({{0, "BLOCK"}, {2, name}, {10, "0"}, {20, "0"}}) + line(0, 0, x2, y2) + groups({{0, "ENDBLK"}});
    };
    const auto endOf = [&](const QString& name) {
        // Each file has its own layer, "_dxf_" followed by its name, so each file's single line is
        // found apart from the others.
        const auto lines = shapesOf<TVLine>(drawing, drawing.LayerByName("_dxf_" + name));
        EXPECT_EQ(lines.size(), 1u);
        return lines.empty() ? std::pair{0.0, 0.0} : std::pair{lines[0]->X2, lines[0]->Y2};
    };
    ASSERT_TRUE(load("a.dxf", file(insert("MARK", 0, 0, 1, 0), "", blockWithLine("MARK", 1, 0))));
    ASSERT_TRUE(load("b.dxf", file(insert("MARK", 0, 0, 1, 0), "", blockWithLine("MARK", 0, 1))));
    ASSERT_TRUE(load("c.dxf", file(insert("MARK", 0, 0, 1, 0))));
    ASSERT_TRUE(load("d.dxf", file(insert("MARK", 0, 0, 1, 0), "",
                                   blockWithLine("MARK", 5, 5) + blockWithLine("MARK", 6, 6))));
    EXPECT_EQ(endOf("a.dxf"), (std::pair{1.0, 0.0}));
    EXPECT_EQ(endOf("b.dxf"), (std::pair{0.0, 1.0})); // its own block, not the first file's
    EXPECT_EQ(endOf("c.dxf"), (std::pair{0.0, 1.0})); // the newest earlier import's
    EXPECT_EQ(endOf("d.dxf"), (std::pair{5.0, 5.0})); // the first of the name within a file
    // Every definition read is kept, duplicates included: one each from a.dxf and b.dxf, and two
    // from d.dxf.
    EXPECT_EQ(imports.DxfBlocks.size(), 4u);
}

TEST_F(DxfImport, UnknownEntitiesAreSkippedWhole)
{
    // A solid-filled hatch names its pattern SOLID, and an unknown entity may carry a text that
    // reads LINE or ENDSEC: neither starts an entity nor ends the section.
    const std::string hatch = groups({{0, "HATCH"}, {8, "0"}, {2, "SOLID"}, {70, "1"}, {91, "1"}, {10, "0"},
                                      {20, "0"}, {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"}});
    // Only group 0 starts an entity or ends a section, so SOLID in the hatch's group 2 and LINE or
    // ENDSEC in the DIMENSION's other groups are read as plain values.
    const std::string dim = groups({{0, "DIMENSION"}, {1, "LINE"}, {3, "ENDSEC"}, {10, "4"}, {20, "4"}});
    // Two hatches alone give no shape, so the load fails, yet the ENTITIES section was found, so
    // the zoom still ran once.
    EXPECT_FALSE(load("hatch.dxf", file(hatch + hatch)));
    EXPECT_TRUE(drawing.GetLayerShapeNumbers(layer()).empty());
    EXPECT_EQ(zooms, 1);

    ASSERT_TRUE(load("mixed2.dxf", file(hatch + dim + line(0, 0, 9, 9) + dim)));
    const auto lines = shapesOf<TVLine>(drawing, layer());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->X2, 9);
    EXPECT_EQ(drawing.GetLayerShapeNumbers(layer()).size(), 1u);
}

TEST_F(DxfImport, ByteOrderMarkAndLineEnds)
{
    std::string text = file(line(1, 2, 3, 4, "3") + groups({{0, "POINT"}, {10, "5"}, {20, "6"}}),
                            layerTable({{"L", 4}}));
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += "\r\n";
        else
            crlf += c;
    }
    // A plain file, one with a UTF-8 byte order mark and one with a mark and CR LF ends must read
    // the same: layer colour 4 (aqua) and the line's own colour 3 (lime).
    for (const auto& [name, content] : {std::pair{QString("plain.dxf"), text},
                                        std::pair{QString("bom.dxf"), "\xEF\xBB\xBF" + text},
                                        std::pair{QString("crlf.dxf"), "\xEF\xBB\xBF" + crlf}}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(load(name, content));
        EXPECT_EQ(layerColor(), clAqua);
        const auto lines = shapesOf<TVLine>(drawing, layer());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->X1, 1);
        EXPECT_EQ(lines[0]->Y2, 4);
        EXPECT_EQ(lines[0]->Color, clLime);
        EXPECT_EQ(shapesOf<TVPoint>(drawing, layer()).size(), 1u);
    }
}

TEST_F(DxfImport, ImportingAgainReplacesTheLayersShapes)
{
    const QString path = write("twice.dxf", file(line(0, 0, 1, 1)));
    const int before = drawing.AddLine(0, 0, 5, 5, 0);
    ASSERT_TRUE(load(path));
    const int first = layer();
    write("twice.dxf", file(line(0, 0, 2, 2) + line(0, 0, 3, 3)));
    // A layer added between the two loads checks that the re-import finds its old layer by name
    // and makes it current again.
    drawing.AddLayer("Other");
    ASSERT_TRUE(load(path));
    EXPECT_EQ(layer(), first);
    EXPECT_EQ(drawing.LayerByName("_dxf_twice.dxf"), first);
    EXPECT_EQ(drawing.CurrentLayer, first);
    const TVLayer* l = drawing.FindLayer(first);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->Visible);
    // After the import the layer is visible and locked.
    EXPECT_TRUE(l->Locked);
    const auto lines = shapesOf<TVLine>(drawing, first);
    // The second load replaced the layer's shapes: two lines, the first ending at (2,2), and
    // nothing is left from the first load.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->X2, 2);
    EXPECT_NE(drawing.FindShape(before), nullptr); // other layers keep their shapes
}

TEST_F(DxfImport, Failures)
{
    // A missing file: false, no layer, no message, no zoom.
    EXPECT_FALSE(load(path("missing.dxf")));
    // A missing file creates no layer, so LayerByName finds nothing.
    EXPECT_EQ(drawing.LayerByName("_dxf_missing.dxf"), -1);

    // No ENTITIES section: the one message box; the layer stays, empty.
    EXPECT_FALSE(load("noentities.dxf", section("HEADER", "") + groups({{0, "EOF"}})));
    // This is the only message in the test; the layer created for the file stays, empty.
    ASSERT_EQ(dialogs.texts(), std::vector<QString>{"DXF load failed: ENTITIES section not found"});
    EXPECT_GE(drawing.LayerByName("_dxf_noentities.dxf"), 0);
    EXPECT_TRUE(drawing.GetLayerShapeNumbers(layer()).empty());

    // An empty ENTITIES section and unreadable numbers.
    EXPECT_FALSE(load("empty.dxf", file("")));
    // A value that is not a number reads as 0: "abc" as X1, and "1,5" as Y1, since the comma does
    // not parse as a decimal point.
    ASSERT_TRUE(load("numbers.dxf", file(groups({{0, "LINE"}, {10, "abc"}, {20, "1,5"}, {11, "2"}, {21, "2"}}))));
    const auto lines = shapesOf<TVLine>(drawing, layer());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->X1, 0);
    EXPECT_EQ(lines[0]->Y1, 0);
    // An empty ENTITIES section still zooms although the load returns false; the missing file and
    // the file without ENTITIES do not zoom.
    EXPECT_EQ(zooms, 2); // the empty and the numbers file
    EXPECT_EQ(dialogs.shown.size(), 1u);
}
