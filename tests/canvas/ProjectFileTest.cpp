/*
 * Tests the project file: the drawing written as line-based text, packed as a four-byte magic plus
 * one zlib stream, and read back by ReadProjectText and LoadProject. The text has a header, a
 * WORLD line, LAYER lines, and one record per shape, with vertex lines after polyline-like
 * records. Saving deflates the text in pieces, yet must give the same bytes as PackProjectText of
 * the whole text; unpacking stops at a size ceiling. Loading replaces the drawing in mode 0, and
 * in mode 2 adds to it, mapping layers by name. Failed loads must leave the drawing unchanged, a
 * failed save must keep the earlier file, and ProjectFileWriter must write the drawing as it was
 * when made.
 */
#include "canvas/ProjectFile.h"
#include "canvas/VarnekCanvas.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/ParallelDeflate.h"

#include "support/FileBytes.h"
#include "support/TestDirs.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <thread>
#include <zlib.h>

using namespace canvas;

using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// Every file these tests write goes under the test data root.
std::string path(const char* name) { return testsupport::TestDirs::dataRoot() + "/" + name; }



// Splits on '\n' only, and text after the last newline is dropped, so "a\nb" gives just "a". This
// suits project texts, which end every line with a newline.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t e; (e = text.find('\n', start)) != std::string::npos; start = e + 1)
        out.push_back(text.substr(start, e - start));
    return out;
}

// Everything of a drawing that the file keeps, as text, for comparing two drawings.
std::string summary(const TVDrawing& d)
{
    // A fixed creation time makes the header identical for both drawings, so only their contents
    // can differ.
    return ProjectText(d, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
}

} // namespace

TEST(ProjectFile, SmallDrawingHasTheExactText)
{
    TVDrawing d;
    d.WorldLeft = -1.5;
    d.WorldRight = 1000.25;
    d.WorldBottom = 4512345.6789;
    d.WorldTop = 4513000;
    const int track = d.AddLayer("Survey track");
    d.AddLine(1, 2, 3.0000005, -4, track);
    d.AddPoint(500000.125, 4512345.67, 0);
    d.AddPolyline({{1, 2}, {3, 4}}, track, true);
    // The milliseconds 478 are written as the hundredths "47", cut rather than rounded.
    // Coordinates get six decimals, so 3.0000005 becomes 3.000001.
    const std::string text = ProjectText(d, QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3, 478)));
    // Layer 0, "Default", is written even though only layer 1 was added. Records give the shape's
    // fields, then layer, colour and width: the LINE's "1 0 1" is layer 1, colour 0, width 1, and
    // the POINT adds its Z after those. A closed polyline is a POLYGON record with layer, vertex
    // count, colour and width, followed by one line per vertex.
    const std::string expected = "# Brisvane - BVN\n"
                                 "# Ostrevan hydrographic survey by Varnek\n"
                                 "# Created on: 2026-03-07 09:05:03.47\n"
                                 "#\n"
                                 "WORLD -1.500000 1000.250000 4512345.678900 4513000.000000\n"
                                 "LAYER 0 Default\n"
                                 "LAYER 1 Survey track\n"
                                 "LINE 1.000000 2.000000 3.000001 -4.000000 1 0 1\n"
                                 "POINT 500000.125000 4512345.670000 0 0 1 0.000000\n"
                                 "POLYGON 1 2 0 1\n"
                                 "1.000000 2.000000\n"
                                 "3.000000 4.000000\n";
    EXPECT_EQ(text, expected);
}

TEST(ProjectFile, SavedFileIsMagicAndOneZlibStream)
{
    TVarnekCanvas c;
    c.AddLine(0, 0, 10, 10, 0);
    const std::string dir = path("single");
    std::filesystem::create_directory(dir);
    const std::string file = dir + "/one line.bvnx";
    ASSERT_TRUE(c.SaveProject(QString::fromStdString(file)));
    const std::string bytes = readBytes(file);
    ASSERT_GT(bytes.size(), 6u);
    // Right after the four-byte magic come the two header bytes of the zlib stream.
    EXPECT_EQ(bytes.substr(0, 4), "BVN1");
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 0x78);
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0x9C);

    // Inflate with zlib itself.
    std::string text(1 << 16, '\0');
    // 64 KiB is ample for this one-line drawing; uncompress reports the real length back through
    // size.
    uLongf size = text.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                         reinterpret_cast<const Bytef*>(bytes.data() + 4), bytes.size() - 4),
              Z_OK);
    text.resize(size);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const auto ls = lines(text);
    ASSERT_GE(ls.size(), 7u);
    EXPECT_EQ(ls[4], "WORLD 0.000000 1000.000000 0.000000 1000.000000");
    EXPECT_EQ(ls[6], "LINE 0.000000 0.000000 10.000000 10.000000 0 0 1");
    EXPECT_EQ(UnpackProjectBytes(bytes), text);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList(QDir::Files).size(), 1);
}

// Saving deflates the text in pieces on worker threads: the file is still the magic and one
// zlib stream that zlib itself inflates to exactly the drawing's text, however many pieces.
TEST(ProjectFile, SavedDrawingsOfAnySizeAreOneZlibStreamOfTheirText)
{
    // 150000 points make the text long enough that the big case must span at least 5 pieces.
    std::vector<TWorldPoint> track;
    for (int i = 0; i < 150000; ++i)
        track.push_back({500000.123 + i * 0.731, 4512000.456 + (i % 1000) * 0.377});
    const struct {
        const char* name;
        std::function<void(TVDrawing&)> fill;
        std::size_t minPieces;
    } cases[] = {
        {"empty", [](TVDrawing&) {}, 1},
        {"small",
         [](TVDrawing& d) {
             d.AddLayer("Track");
             d.AddLine(1, 2, 3, 4, 1);
             d.AddText(0, "Buoy 7", 5, 6, 0);
         },
         1},
        {"big",
         [&](TVDrawing& d) {
             d.AddPolyline(track, 0, false);
             d.AddLine(1, 2, 3, 4, 0);
             d.AddPolyline(std::vector<TWorldPoint>(track.begin(), track.begin() + 40000), 0, true);
         },
         5},
    };
    const QDateTime created(QDate(2026, 5, 7), QTime(10, 11, 12, 340));
    // The program clock is held at the creation time for the whole loop. SaveProject therefore
    // writes the same header as ProjectText(d, created), and the bytes can be compared.
    plat::TestClock clock(created);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVDrawing d;
        c.fill(d);
        const std::string text = ProjectText(d, created);
        // Checks that the text is long enough to fill minPieces pieces of kPieceBytes, so the big
        // case really goes through several pieces.
        EXPECT_GE(text.size() / plat::ParallelDeflate::kPieceBytes + 1, c.minPieces);

        // The pieces the text is written in join to the whole text.
        std::string joined;
        // WriteProjectText hands the text over in pieces through the callback. Joined in order,
        // they must give exactly the same text.
        WriteProjectText(d, created, [&](std::string_view piece) { joined += piece; });
        EXPECT_TRUE(joined == text);

        const std::string file = path("pieces.bvnx");
        ASSERT_TRUE(SaveProject(d, QString::fromStdString(file)));
        const std::string bytes = readBytes(file);
        ASSERT_GT(bytes.size(), 4u);
        EXPECT_EQ(bytes.substr(0, 4), "BVN1");
        // If the stream held more than the text, uncompress would fill the spare byte and size
        // would exceed text.size(), failing the comparison below.
        std::string inflated(text.size() + 1, '\0'); // room for one byte too many
        uLongf size = inflated.size();
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                             reinterpret_cast<const Bytef*>(bytes.data() + 4), bytes.size() - 4),
                  Z_OK);
        inflated.resize(size);
        EXPECT_TRUE(inflated == text);
        // Deflating in pieces must produce bytes identical to deflating the whole text at once.
        EXPECT_TRUE(PackProjectText(text) == bytes); // the same bytes from the whole text at once

        TVDrawing loaded;
        // This point must vanish, because mode 0 replaces the drawing; only then do the summaries
        // match.
        loaded.AddPoint(1, 1, 0);
        ASSERT_TRUE(LoadProject(loaded, QString::fromStdString(file), 0));
        EXPECT_TRUE(summary(loaded) == summary(d));
    }
}

TEST(ProjectFile, InflatingStopsWithAnErrorAtTheCeiling)
{
    // A bomb in small: 64 KB of one repeated line packs to a few hundred bytes.
    std::string text;
    // Each line is 39 bytes. Repeated up to 64 KiB, the text packs to under a fiftieth of its
    // size.
    while (text.size() < (64u << 10))
        text += "POINT 0.000000 0.000000 0 0 1 0.000000\n";
    const std::string packed = PackProjectText(text);
    ASSERT_LT(packed.size(), text.size() / 50);
    // The ceiling is the largest size allowed: the exact text size inflates, while one byte less
    // throws a DecompressError whose message says "more than".
    EXPECT_EQ(UnpackProjectBytes(packed, text.size()), text);
    try {
        UnpackProjectBytes(packed, text.size() - 1);
        ADD_FAILURE() << "inflated past the ceiling";
    } catch (const plat::DecompressError& e) {
        EXPECT_NE(e.message().find("more than"), std::string::npos) << e.message();
    }
}

TEST(ProjectFile, TheCreatedOnLineTakesTheProgramClock)
{
    // TestClock holds the program clock at a fixed time, which SaveProject then writes into the
    // header.
    plat::TestClock clock(QDateTime(QDate(1999, 12, 31), QTime(23, 58, 7, 456)));
    TVarnekCanvas c;
    const std::string file = path("clocked.bvnx");
    c.SaveProject(QString::fromStdString(file));
    const std::string text = UnpackProjectBytes(readBytes(file));
    const QDateTime t = clock.now();
    // The created-on line shows milliseconds as hundredths padded to two digits: 456 gives "45",
    // and 5 would give "00".
    const std::string expected = "# Created on: " + t.toString("yyyy-MM-dd hh:mm:ss.").toStdString() +
                                 QString::number(t.time().msec() / 10).rightJustified(2, '0').toStdString() + "\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST(ProjectFile, EveryShapeKindSurvivesARoundTrip)
{
    TVarnekCanvas a;
    a.SetWorldWindow(500000, 4513000, 501000, 4512000);
    const int l1 = a.AddLayer("Lines and shapes");
    const int l2 = a.AddLayer("Texts");
    a.SetLayerColor(l1, clBlue);
    a.SetLayerWidth(l1, 2);
    a.AddLine(500001.5, 4512001.25, 500002.5, 4512003.75, l1);
    a.AddCircle(500100, 4512100, 12.5, l1);
    const int rect = a.AddRectangle(500200, 4512200, 500210, 4512190, l1);
    a.SetShapeFillColor(rect, clYellow);
    a.SetShapeBrushStyle(rect, bsSolid);
    // Z values are set on the shapes directly. They are part of the rectangle and point records
    // and must come back after loading.
    static_cast<TVRectangle*>(a.FindShape(rect))->Z = -12.345;
    a.AddEllipse(500300, 4512300, 500320, 4512310, l1);
    const int pt = a.AddPoint(500400.123456, 4512400.654321, 0);
    static_cast<TVPoint*>(a.FindShape(pt))->Z = 3.5;
    a.SetShapeWidth(pt, 3);
    // The style string gives font, size and bold. The text below uses style 1, and the loaded text
    // shows these three values.
    a.AddTextStyle("Arial Black,14,B");
    const int text = a.AddText(l2, "Buoy 7", 500500, 4512500, 1);
    auto* t = static_cast<TVText*>(a.FindShape(text));
    t->Angle = 30;
    t->Italic = true;
    a.SetShapeColor(text, clRed);
    a.AddPolyline({{500600.01, 4512600.02}, {500601.03, 4512605.04}, {500610, 4512600}}, l1, false);
    a.AddPolyline({{500700, 4512700}, {500701, 4512705}, {500710, 4512700}}, l1, true);
    const int spline = a.AddPolyline({{500800, 4512800}, {500801, 4512805}, {500810, 4512800}}, l1, false);
    // Spline and three-point arc shapes are made as polylines whose type is then changed, so they
    // are saved as their own records with vertex lines.
    a.FindShape(spline)->ShapeType = skSpline;
    const int arc3 = a.AddPolyline({{500900, 4512900}, {500901, 4512905}, {500910, 4512900}}, l1, false);
    a.FindShape(arc3)->ShapeType = skArc3P;
    a.AddArc(500950, 4512950, 500955, 4512960, 500960, 4512950, l1);

    const std::string file = path("all.bvnx");
    a.SaveProject(QString::fromStdString(file));
    TVarnekCanvas b;
    // The layer and point already in b must disappear, because mode 0 replaces the whole drawing.
    b.AddLayer("Old");
    b.AddPoint(1, 1, 0);
    ASSERT_TRUE(b.LoadProject(QString::fromStdString(file), 0));
    EXPECT_EQ(summary(b), summary(a));
    EXPECT_EQ(b.Shapes().size(), a.Shapes().size());
    // Shape numbers restart at 1, so a's shape numbers also find the same shapes in b, as
    // FindShape(text) below relies on.
    EXPECT_EQ(b.GetShapeNumbers().front(), 1); // numbering restarted
    EXPECT_NEAR(b.WorldLeft, a.WorldLeft, 1e-6); // the view as saved, to 6 decimals
    EXPECT_NEAR(b.WorldTop, a.WorldTop, 1e-6);
    EXPECT_EQ(b.LayerByName("Old"), -1);
    const auto* bt = dynamic_cast<const TVText*>(b.FindShape(text));
    ASSERT_NE(bt, nullptr);
    EXPECT_EQ(bt->FontName, "Arial Black");
    EXPECT_EQ(bt->Size, 14);
    EXPECT_TRUE(bt->Bold);
    EXPECT_TRUE(bt->Italic);
    EXPECT_EQ(bt->Angle, 30);
    EXPECT_EQ(bt->Color, clRed);
    const auto* arc = dynamic_cast<const TVArc*>(b.Shapes().back().get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Y2, 4512960);
    EXPECT_EQ(arc->Color, clBlue);
    EXPECT_EQ(b.GetShapeFillColor(rect), clYellow);
    EXPECT_EQ(b.GetShapeBrushStyle(rect), bsSolid);
    // Shape index 6 is the open polyline. Its vertex Y, written with six decimals, reads back as
    // exactly the same double.
    EXPECT_EQ(b.GetVertexY(a.GetShapeNumbers()[6], 1), 4512605.04);
}

TEST(ProjectFile, RoundedRectanglesAreNotStored)
{
    TVDrawing d;
    d.AppendShape(std::make_unique<TVRectangle>(0, 0, 1, 1, 0, 1, 0));
    d.AddPolyline({{0, 0}, {1, 1}}, 0, false);
    // The rectangle built here leaves no record. Four header lines, WORLD and LAYER 0, then the
    // POLYLINE line and its two vertex lines make 9.
    const auto ls = lines(summary(d));
    ASSERT_EQ(ls.size(), 9u);
    EXPECT_EQ(ls[6], "POLYLINE 0 2 0 1");
}

TEST(ProjectFile, PlainTextLoadsLikeTheCompressedFile)
{
    TVDrawing d;
    d.AddLayer("Track");
    d.AddLine(1, 2, 3, 4, 1);
    d.AddText(0, "Hello world", 5, 6, 0);
    const std::string text = summary(d);
    const std::string plain = path("plain.bvn");
    const std::string packed = path("packed.bvnx");
    writeBytes(plain, text);
    // The same text is written once as plain bytes and once packed with the magic; LoadProject
    // must read both into the same drawing.
    writeBytes(packed, PackProjectText(text));
    TVDrawing fromPlain, fromPacked;
    ASSERT_TRUE(LoadProject(fromPlain, QString::fromStdString(plain), 0));
    ASSERT_TRUE(LoadProject(fromPacked, QString::fromStdString(packed), 0));
    EXPECT_EQ(summary(fromPlain), text);
    EXPECT_EQ(summary(fromPacked), text);
}

TEST(ProjectFile, PlainTextWithCrLfLineEndsLoadsAsWithLf)
{
    TVDrawing d;
    d.AddLayer("Track");
    d.AddText(1, "Hello world", 5, 6, 0);
    d.AddPolyline({{1, 2}, {3, 4}}, 1, false);
    const std::string text = summary(d);
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    writeBytes(path("crlf.bvn"), crlf);
    TVDrawing loaded;
    ASSERT_TRUE(LoadProject(loaded, QString::fromStdString(path("crlf.bvn")), 0));
    EXPECT_EQ(summary(loaded), text); // no CR left in a name, a text or a number
}

TEST(ProjectFile, AnEmptyFontNameIsStoredAsTheWordZero)
{
    TVDrawing d;
    const int n = d.AddText(0, "Depth 12.5", 5, 6, 0);
    auto* t = static_cast<TVText*>(d.FindShape(n));
    t->FontName.clear();
    // An empty font name is written as the single word "0" before the text.
    const std::string text = ProjectText(d, QDateTime());
    EXPECT_NE(text.find(" 0 Depth 12.5\n"), std::string::npos) << text;
    TVDrawing back;
    ReadProjectText(back, text);
    const auto* bt = dynamic_cast<const TVText*>(back.Shapes().front().get());
    ASSERT_NE(bt, nullptr);
    EXPECT_EQ(bt->Text, "Depth 12.5");
    EXPECT_EQ(bt->FontName, TVText(0, 0, "x", 0, 0).FontName); // the default font
}

TEST(ProjectFile, AddModeMapsFileLayersByName)
{
    // The file's layer ids 0, 5 and 9 do not match the drawing's ids. File 0 maps to Default, 9
    // "Track" maps to the existing layer 1, and 5 "Runlines" becomes a new layer 2.
    const std::string text = "WORLD 0 10 0 10\n"
                             "LAYER 0 Default\n"
                             "LAYER 5 Runlines\n"
                             "LAYER 9 Track\n"
                             "LINE 0 0 1 1 0 0 1\n"
                             "POINT 1 1 9 255 2 0\n"
                             "RECTANGLE 0 0 1 1 9 0 1 16777215 1 0\n"
                             "ELLIPSE 0 0 1 1 5 0 1\n"
                             "ARC3P 9 3 0 1\n0 0\n1 1\n2 0\n"
                             "ARC 0 0 1 1 2 0 5 0 1\n"
                             "LINE 0 0 1 1 42 0 1\n";
    TVDrawing d;
    d.AddLayer("Track"); // id 1
    d.AddPoint(0, 0, 0);
    // ReadProjectText adds to what is there, so the existing point stays first, on layer 0.
    ReadProjectText(d, text);
    ASSERT_EQ(d.Layers().size(), 3u);
    EXPECT_EQ(d.LayerByName("Runlines"), 2);
    // Collects each shape's layer in order: the old point, then the file's LINE (0), POINT (9),
    // RECTANGLE (9), ELLIPSE (5), ARC3P (9), ARC (5) and LINE (42).
    const std::vector<int> layers = [&] {
        std::vector<int> out;
        for (const auto& s : d.Shapes())
            out.push_back(s->Layer);
        return out;
    }();
    // The last line names a layer no file record mapped and no layer has: "Default".
    EXPECT_EQ(layers, (std::vector<int>{0, 0, 1, 1, 2, 1, 2, 0}));
    // The seven file shapes are numbered after the existing one, up to 8.
    EXPECT_EQ(d.GetShapeNumbers().back(), 8);

    // The same through a file in add mode.
    const std::string file = path("add.bvnx");
    writeBytes(file, PackProjectText(text));
    TVDrawing e;
    e.AddLayer("Track");
    const int kept = e.AddPoint(0, 0, 0);
    // Mode 2 adds: the kept point stays first and the file's shapes follow it. The file's POINT,
    // on file layer 9, lands on "Track" (1), and the file's WORLD line still sets the view.
    ASSERT_TRUE(LoadProject(e, QString::fromStdString(file), 2));
    EXPECT_EQ(e.Shapes().size(), 8u);
    EXPECT_EQ(e.GetShapeNumbers().front(), kept);
    EXPECT_EQ(e.Shapes()[2]->Layer, 1);
    EXPECT_EQ(e.WorldRight, 10);
}

TEST(ProjectFile, RecordFieldRules)
{
    TVDrawing d;
    const int layer = d.AddLayer("Blue");
    d.SetLayerColor(layer, clBlue);
    d.SetLayerWidth(layer, 4);
    // Each record's rule is noted beside it. BOGUS, the comment and the blank line make no shape.
    // CIRCLE with too few fields still makes one, so nine shapes come out.
    ReadProjectText(d, "LINE 0 0 1 1 1 0 5\n"            // colour 0: the layer's colour and width
                       "POLYLINE 1 2 0 5\n0 0\n1 1\n"   // colour 0: black, width 1
                       "POINT 1 1 1 0 6 2.5\n"          // colour 0: black, the file's width
                       "LINE 0 0 1 1 1 255 7\n"         // colour set: colour and width
                       "CIRCLE 5 5\n"                   // too few fields
                       "LINE 1 x 3 4 1 255 9\n"         // not a number: 0, the rest default
                       "POLYGON 1 3 0 1\n1 1\n# not a comment\n2 2\n"
                       "BOGUS 1 2 3\n"
                       "# a comment\n"
                       "\n"
                       "TEXT 1 2 1 0 0 12 0 1 0 0 \n"
                       "TEXT 1 2 1 0 0 20 45 0 1 Liberation_Serif two  words\n");
    const auto& s = d.Shapes();
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0]->Color, clBlue);
    EXPECT_EQ(s[0]->Width, 4);
    EXPECT_EQ(s[1]->Color, clBlack);
    EXPECT_EQ(s[1]->Width, 1);
    EXPECT_EQ(s[2]->Color, clBlack);
    EXPECT_EQ(s[2]->Width, 6);
    EXPECT_EQ(static_cast<TVPoint&>(*s[2]).Z, 2.5);
    EXPECT_EQ(s[3]->Color, 255);
    EXPECT_EQ(s[3]->Width, 7);
    const auto& circle = static_cast<TVCircle&>(*s[4]);
    EXPECT_EQ(circle.Radius, 0);
    EXPECT_EQ(circle.Layer, 0);
    // Reading stops at "x": Y1 and every later field keep their defaults.
    const auto& bad = static_cast<TVLine&>(*s[5]);
    EXPECT_EQ(bad.X1, 1);
    EXPECT_EQ(bad.Y1, 0);
    EXPECT_EQ(bad.X2, 0);
    EXPECT_EQ(bad.Layer, 0);
    EXPECT_EQ(bad.Color, clBlack); // layer 0's colour, no colour from the file
    const auto& poly = static_cast<TVPolyline&>(*s[6]);
    ASSERT_EQ(poly.Vertices.size(), 3u);
    EXPECT_EQ(poly.Vertices[1].X, 0); // the "#" line was a vertex line
    EXPECT_EQ(poly.Vertices[2].X, 2);
    EXPECT_TRUE(poly.Closed);
    const auto& empty = static_cast<TVText&>(*s[7]);
    EXPECT_EQ(empty.Text, "");
    EXPECT_EQ(empty.FontName, "Arial"); // font word "0": the style's font
    EXPECT_EQ(empty.Size, 12);
    EXPECT_TRUE(empty.Bold);
    // Underscores in the font word become spaces. The text after it keeps its double blank and
    // also becomes the label.
    const auto& words = static_cast<TVText&>(*s[8]);
    EXPECT_EQ(words.FontName, "Liberation Serif");
    EXPECT_EQ(words.Text, "two  words");
    EXPECT_EQ(words.Label, "two  words");
    EXPECT_EQ(words.Angle, 45);
    EXPECT_TRUE(words.Italic);
}

TEST(ProjectFile, VertexCountsAreNotTrusted)
{
    TVDrawing d;
    // The declared count of two thousand million is not followed: only the two vertex lines
    // present become vertices, and MaxY comes from them.
    ReadProjectText(d, "POLYLINE 0 2000000000 0 1\n1 2\n3 4\n");
    ASSERT_EQ(d.Shapes().size(), 1u);
    const auto& p = static_cast<TVPolyline&>(*d.Shapes()[0]);
    EXPECT_EQ(p.Vertices.size(), 2u);
    EXPECT_EQ(p.MaxY, 4);
    // A negative count reads no vertex lines, so the LINE after the SPLINE stays its own record,
    // with shape number 3.
    ReadProjectText(d, "SPLINE 0 -5 0 1\nLINE 0 0 1 1 0 0 1\n");
    ASSERT_EQ(d.Shapes().size(), 3u);
    EXPECT_EQ(d.GetShapeType(3), skLine);
}

TEST(ProjectFile, LineBreaksAndBlanksInNamesAndTexts)
{
    TVDrawing d;
    // The line break in the layer name comes back as one blank, while the double blank stays.
    const int layer = d.AddLayer("Line\nbreak  layer");
    const int t = d.AddText(layer, "first\r\nsecond", 0, 0, 0);
    static_cast<TVText*>(d.FindShape(t))->FontName = "Courier New";
    TVDrawing back;
    ReadProjectText(back, summary(d));
    EXPECT_EQ(back.LayerByName("Line break  layer"), 1);
    const auto& text = static_cast<TVText&>(*back.Shapes()[0]);
    // The "\r\n" in the text comes back as two blanks, and the font name with its blank comes back
    // whole.
    EXPECT_EQ(text.Text, "first  second");
    EXPECT_EQ(text.FontName, "Courier New");
}

TEST(ProjectFile, LongCoordinatesKeepSixDecimals)
{
    TVDrawing d;
    std::vector<TWorldPoint> pts;
    for (int i = 0; i < 1000; ++i)
        pts.push_back({501234.567891 + i * 0.013, 4512345.678912 - i * 0.017});
    d.AddPolyline(pts, 0, true);
    TVDrawing back;
    ReadProjectText(back, summary(d));
    const auto& p = static_cast<TVPolyline&>(*back.Shapes()[0]);
    ASSERT_EQ(p.Vertices.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_NEAR(p.Vertices[i].X, pts[i].X, 5e-7) << i;
        EXPECT_NEAR(p.Vertices[i].Y, pts[i].Y, 5e-7) << i;
    }
}

TEST(ProjectFile, FailuresLeaveTheDrawingAsItWas)
{
    TVarnekCanvas c;
    c.AddLayer("Keep");
    c.AddLine(1, 2, 3, 4, 1);
    const std::string before = summary(c);

    // A missing file returns false in both replace and add mode, and so does a folder given as the
    // file.
    for (int mode : {0, 2})
        EXPECT_FALSE(c.LoadProject(QString::fromStdString(path("missing.bvnx")), mode));
    EXPECT_FALSE(c.LoadProject(QString::fromStdString(testsupport::TestDirs::dataRoot()), 0));

    std::string damaged = PackProjectText("LINE 0 0 1 1 0 0 1\n");
    // Flipping bits in one byte of the packed stream makes it fail to inflate. Loading then throws
    // DecompressError rather than returning false, and so does a file cut in half.
    damaged[10] ^= 0x55;
    writeBytes(path("damaged.bvnx"), damaged);
    EXPECT_THROW(c.LoadProject(QString::fromStdString(path("damaged.bvnx")), 0), plat::DecompressError);
    const std::string whole = PackProjectText(std::string(5000, 'x'));
    writeBytes(path("cut.bvnx"), whole.substr(0, whole.size() / 2));
    EXPECT_THROW(c.LoadProject(QString::fromStdString(path("cut.bvnx")), 0), plat::DecompressError);
    // None of these failed loads changed the drawing.
    EXPECT_EQ(summary(c), before);

    // Saving into a folder that does not exist throws FileCreateError instead of returning false.
    EXPECT_THROW(c.SaveProject(QString::fromStdString(path("no such folder/x.bvnx"))), plat::FileCreateError);
}

TEST(ProjectFile, AFailedSaveKeepsThePreviousFile)
{
    TVarnekCanvas c;
    c.AddLine(1, 2, 3, 4, 0);
    const std::string dir = path("full disk");
    std::filesystem::create_directory(dir);
    const std::string file = dir + "/p.bvnx";
    c.SaveProject(QString::fromStdString(file));
    const std::string saved = readBytes(file);
    // The one-line drawing packs to under 2000 bytes, well inside the size limit set below.
    ASSERT_LT(saved.size(), 2000u);

    // A file size limit stands in for a full disk: the write of a large drawing fails.
    for (int i = 0; i < 20000; ++i)
        c.AddLine(i * 1.37, i * 2.91, i * 0.53, i * 7.77, 0);
    // Ignoring SIGXFSZ makes a write past the file size limit fail with an error instead of ending
    // the process.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // The 4096-byte limit is larger than the small saved file but too small for twenty thousand
    // lines, so the save throws.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(c.SaveProject(QString::fromStdString(file)), plat::FileCreateError);
    // The old limit is restored before the checks, so later file writes are not cut short.
    setrlimit(RLIMIT_FSIZE, &old);
    // The earlier file keeps its bytes, and no partial file is left beside it.
    EXPECT_EQ(readBytes(file), saved);
    EXPECT_EQ(QDir(QString::fromStdString(dir)).entryList(QDir::Files).size(), 1);
}

TEST(ProjectFile, AWriterWritesTheDrawingAsItWasWhenItWasMadeFromAnotherThread)
{
    // The drawing goes on changing after the writer has taken it, as the map does during a
    // survey while its file is written beside it.
    TVarnekCanvas c;
    const int chart = c.AddLayer("chart");
    for (int i = 0; i < 30000; ++i)
        c.AddPoint(668000 + i * 0.5, 4530000 + i * 0.25, chart);
    const QDateTime created(QDate(2026, 3, 7), QTime(9, 5, 3));
    // The expected text is taken before the writer is made, from the same drawing and time.
    const std::string taken = ProjectText(c, created);
    // The writer captures the drawing now. The lines added and the layer emptied afterwards must
    // not reach the file.
    ProjectFileWriter writer(c, created);
    for (int i = 0; i < 100; ++i)
        c.AddLine(i, i, i + 1, i + 1, chart);
    c.DeleteLayerShapes(chart);

    const std::string file = path("taken.bvnx");
    std::exception_ptr failed;
    // An exception from write is caught on the other thread and kept, so it can be checked after
    // join instead of ending the process.
    std::thread([&] {
        try {
            writer.write(QString::fromStdString(file));
        } catch (...) {
            failed = std::current_exception();
        }
    }).join();
    ASSERT_FALSE(failed);
    // The file holds exactly the packed form of the text taken before the changes.
    EXPECT_EQ(readBytes(file), PackProjectText(taken));

    // The path is given only to write, so the missing folder fails there with FileCreateError.
    ProjectFileWriter unwritable(c, created);
    EXPECT_THROW(unwritable.write(QString::fromStdString(path("no such folder/x.bvnx"))), plat::FileCreateError);
}
