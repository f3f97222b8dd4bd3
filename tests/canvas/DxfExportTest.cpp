/*
 * Pins the exact bytes SaveDXF writes for an empty drawing and for a drawing of mixed shapes, then
 * checks the other behaviour of the export. Line breaks inside values must stay within one value
 * line, an uncreatable path and a failed write must both give false, and the import must read the
 * export back. Saving must put a new file in place of the old one rather than writing over it.
 * Expected texts are written with \n and turned into CR LF by withCrLf before comparing; header
 * builds the fixed HEADER section around the drawing's extents.
 */
#include "canvas/DxfExport.h"
#include "canvas/DxfImport.h"

#include "DxfTestSupport.h"
#include "widgets/Dialogs.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace dxftest;

using testsupport::readBytes;

namespace {

// Replaces each LF with CR LF one character at a time; a CR already in the input is kept and would
// gain a second one, so the expected strings use bare \n only.
std::string withCrLf(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// The TABLES section of a drawing whose LAYER table has a count of 0 and no entries, as the
// empty-drawing test expects.
const std::string kEmptyTables = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n0\n0\nENDTAB\n0\nENDSEC\n";

// Takes the extents as already formatted strings, six decimals as the export writes them. The
// release, the code page, a zero $INSBASE and the 0.0 Z values are fixed text.
std::string header(const std::string& l, const std::string& b, const std::string& r, const std::string& t)
{
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$DWGCODEPAGE\n3\nANSI_1254\n9\n$INSBASE\n10\n0.0\n20\n0.0\n30\n0.0\n"
           "9\n$EXTMIN\n10\n" + l + "\n20\n" + b + "\n30\n0.0\n9\n$EXTMAX\n10\n" + r + "\n20\n" + t +
           "\n30\n0.0\n0\nENDSEC\n";
}

} // namespace

TEST(DxfExport, EmptyDrawingFileIsExact)
{
    TVDrawing d;
    const QString path = dxftest::path("empty.dxf");
    ASSERT_TRUE(SaveDXF(d, path));
    // A drawing with no world set gets extents from 0,0 to 1000,1000 and an ENTITIES section with
    // nothing between its start and ENDSEC.
    const std::string expected = header("0.000000", "0.000000", "1000.000000", "1000.000000") + kEmptyTables +
                                 "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    EXPECT_EQ(readBytes(path).toStdString(), withCrLf(expected));
}

TEST(DxfExport, SmallDrawingFileIsExact)
{
    TVDrawing d;
    // These World values become $EXTMIN and $EXTMAX: left and bottom, then right and top.
    d.WorldLeft = 4512000;
    d.WorldRight = 4513000.5;
    d.WorldBottom = -12.25;
    d.WorldTop = 800;
    const int survey = d.AddLayer("Survey");
    // Added on layer 0, and the expected output writes it on layer "Default".
    d.AddLine(4512345.67, 1, 2, 3, 0);
    d.AddLine(0, 0, 1, 1, 0);
    const int orphan = d.AddLine(5, 6, 7, 8, survey);
    // A layer number the drawing does not have: the expected output writes this line on layer "0".
    d.FindShape(orphan)->Layer = 99; // its layer was deleted
    // The plain rectangle becomes a closed POLYLINE (70 1) of four VERTEX records, (1,2), (3,2),
    // (3,4), (1,4), ended by SEQEND.
    d.AddRectangle(1, 2, 3, 4, survey);
    const int rounded = d.AddRectangle(0, 0, 9, 9, survey);
    static_cast<TVRectangle*>(d.FindShape(rounded))->Style = 1;
    // Marked as a rounded rectangle, this shape has no entity in the expected output.
    d.FindShape(rounded)->ShapeType = skRoundRect;
    // The ellipse becomes a CIRCLE: box 0,0 to 10,4 gives centre (5,2), and radius (5 + 2) / 2 =
    // 3.5 from the two half-axes.
    d.AddEllipse(0, 0, 10, 4, survey);
    const int text = d.AddText(survey, "Buoy", 1.5, 2.5, 0);
    // A size of 0 is written as height 2.5, while "Turned" at its default size gets 10; only a
    // non-zero angle adds a group 50, so "Buoy" has none.
    static_cast<TVText*>(d.FindShape(text))->Size = 0;
    const int turned = d.AddText(survey, "Turned", 0, 0, 0);
    static_cast<TVText*>(d.FindShape(turned))->Angle = 12.5;
    const int hidden = d.AddPoint(9, 9, d.AddLayer("Hidden"));
    // The invisible point is not written, yet its layer "Hidden" still has an entry in the LAYER
    // table.
    d.FindShape(hidden)->Visible = false;
    d.AddPoint(-1, -2, 0);
    d.AddPolyline({{0, 0}, {1, 0.5}}, survey, false);
    d.AddPolyline({{0, 0}, {1, 0}, {1, 1}}, 0, true);
    d.AddCircle(3, 4, 5, survey);
    // The arc has no entity in the expected output; the ENTITIES section ends with the circle
    // before it.
    d.AddArc(0, 0, 1, 1, 2, 0, survey);

    const QString path = dxftest::path("small.dxf");
    ASSERT_TRUE(SaveDXF(d, path));
    const std::string v = "0\nVERTEX\n8\n";
    const std::string expected =
        header("4512000.000000", "-12.250000", "4513000.500000", "800.000000") +
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n4\n"
        "0\nLAYER\n2\nDefault\n70\n0\n62\n7\n6\nCONTINUOUS\n"
        "0\nLAYER\n2\nSurvey\n70\n0\n62\n7\n6\nCONTINUOUS\n"
        "0\nLAYER\n2\nHidden\n70\n0\n62\n7\n6\nCONTINUOUS\n"
        "0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n8\nDefault\n10\n4512345.670000\n20\n1.000000\n30\n0.0\n11\n2.000000\n21\n3.000000\n31\n0.0\n"
        "0\nLINE\n8\nDefault\n10\n0.000000\n20\n0.000000\n30\n0.0\n11\n1.000000\n21\n1.000000\n31\n0.0\n"
        "0\nLINE\n8\n0\n10\n5.000000\n20\n6.000000\n30\n0.0\n11\n7.000000\n21\n8.000000\n31\n0.0\n"
        "0\nPOLYLINE\n8\nSurvey\n66\n1\n70\n1\n" +
        v + "Survey\n10\n1.000000\n20\n2.000000\n30\n0.0\n" + v + "Survey\n10\n3.000000\n20\n2.000000\n30\n0.0\n" +
        v + "Survey\n10\n3.000000\n20\n4.000000\n30\n0.0\n" + v + "Survey\n10\n1.000000\n20\n4.000000\n30\n0.0\n" +
        "0\nSEQEND\n8\nSurvey\n"
        "0\nCIRCLE\n8\nSurvey\n10\n5.000000\n20\n2.000000\n30\n0.0\n40\n3.500000\n"
        "0\nTEXT\n8\nSurvey\n10\n1.500000\n20\n2.500000\n30\n0.0\n40\n2.500000\n1\nBuoy\n"
        "0\nTEXT\n8\nSurvey\n10\n0.000000\n20\n0.000000\n30\n0.0\n40\n10.000000\n1\nTurned\n50\n12.500000\n"
        "0\nPOINT\n8\nDefault\n10\n-1.000000\n20\n-2.000000\n30\n0.0\n"
        "0\nPOLYLINE\n8\nSurvey\n66\n1\n70\n0\n" +
        v + "Survey\n10\n0.000000\n20\n0.000000\n30\n0.0\n" + v + "Survey\n10\n1.000000\n20\n0.500000\n30\n0.0\n" +
        "0\nSEQEND\n8\nSurvey\n"
        "0\nPOLYLINE\n8\nDefault\n66\n1\n70\n1\n" +
        v + "Default\n10\n0.000000\n20\n0.000000\n30\n0.0\n" + v + "Default\n10\n1.000000\n20\n0.000000\n30\n0.0\n" +
        v + "Default\n10\n1.000000\n20\n1.000000\n30\n0.0\n" +
        "0\nSEQEND\n8\nDefault\n"
        "0\nCIRCLE\n8\nSurvey\n10\n3.000000\n20\n4.000000\n30\n0.0\n40\n5.000000\n"
        "0\nENDSEC\n0\nEOF\n";
    EXPECT_EQ(readBytes(path).toStdString(), withCrLf(expected));
}

TEST(DxfExport, ValuesKeepTheFileStructure)
{
    // A text with a line break (a KML name spanning lines) stays one value line.
    TVDrawing d;
    // Each CR or LF inside a value becomes one blank: "Two\nLines" is written "Two Lines", and
    // "first\r\nsecond" becomes "first  second" with two blanks.
    const int l = d.AddLayer("Two\nLines");
    d.AddText(l, "first\r\nsecond", 0, 0, 0);
    const std::string text = DxfText(d);
    EXPECT_NE(text.find("\n2\nTwo Lines\n"), std::string::npos);
    EXPECT_NE(text.find("\n1\nfirst  second\n"), std::string::npos);
}

TEST(DxfExport, UncreatableFileGivesFalse)
{
    TVDrawing d;
    // The folder does not exist and is not created, so the save reports false.
    EXPECT_FALSE(SaveDXF(d, dxftest::path("no/such/folder/x.dxf")));
}

TEST(DxfExport, ReadBackByTheImport)
{
    TVDrawing d;
    const int survey = d.AddLayer("Survey");
    d.AddLine(1, 2, 3, 4, survey);
    d.AddCircle(5, 5, 2, 0);
    d.AddPoint(7, 8, survey);
    d.AddText(survey, QString::fromUtf8("Derinlik 4.5 m"), 9, 10, 0);
    d.AddPolyline({{0, 0}, {1, 1}, {2, 0}}, survey, true);
    d.AddRectangle(0, 0, 2, 1, 0);
    const QString path = dxftest::path("roundtrip.dxf");
    ASSERT_TRUE(SaveDXF(d, path));

    TVDrawing back;
    TDxfImports imports;
    plat::TestDialogs dialogs;
    ASSERT_TRUE(LoadDXF(back, imports, path, {}));
    const int layer = imports.DxfLayer;
    // Every shape lands on the single import layer whatever layer it was saved on, so the six
    // shapes added above give six numbers there.
    EXPECT_EQ(back.GetLayerColor(layer), clWhite); // every layer entry has colour 7
    EXPECT_EQ(back.GetLayerShapeNumbers(layer).size(), 6u);
    const auto lines = shapesOf<TVLine>(back, layer);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->X1, 1);
    EXPECT_EQ(lines[0]->Y2, 4);
    EXPECT_EQ(shapesOf<TVCircle>(back, layer).at(0)->Radius, 2);
    EXPECT_EQ(shapesOf<TVPoint>(back, layer).at(0)->X, 7);
    EXPECT_EQ(shapesOf<TVText>(back, layer).at(0)->Text, "Derinlik 4.5 m");
    const auto polys = shapesOf<TVPolyline>(back, layer);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_TRUE(polys[0]->Closed);
    EXPECT_EQ(polys[0]->Vertices.size(), 3u);
    // The rectangle is read back as a four-vertex polyline; it comes after the three-point
    // polyline because it was added later.
    EXPECT_EQ(polys[1]->Vertices.size(), 4u);
    // Vertex 2 of the rectangle 0,0 to 2,1 is its corner (2,1).
    EXPECT_EQ(polys[1]->Vertices[2].X, 2);
}

TEST(DxfExport, ExportReplacesTheFileInsteadOfRewritingIt)
{
    // A second name for the old file keeps the old bytes: the export made a new file.
    const QString path = dxftest::path("replaced.dxf");
    const QString link = dxftest::path("replaced-link.dxf");
    QFile::remove(path);
    QFile::remove(link);
    write("replaced.dxf", "earlier drawing");
    // A hard link gives the same file a second name. Had the export written into the existing
    // file, both names would show the new bytes; the old bytes under the link show that a new file
    // now stands under path.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    TVDrawing d;
    d.AddLine(0, 0, 1, 1, 0);
    ASSERT_TRUE(SaveDXF(d, path));
    QFile old(link);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("earlier drawing"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The new file starts with the HEADER section in CR LF line ends, so it is the export's output
    // and not the old text.
    EXPECT_TRUE(written.readAll().startsWith("0\r\nSECTION\r\n2\r\nHEADER\r\n"));
}

TEST(DxfExport, AFailedExportKeepsThePreviousFile)
{
    const QString dir = dxftest::path("full disk");
    QDir().mkpath(dir);
    const QString file = dir + "/plan.dxf";
    TVDrawing d;
    d.AddLine(1, 2, 3, 4, 0);
    ASSERT_TRUE(SaveDXF(d, file));
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray saved = before.readAll();
    before.close();

    // A file size limit stands in for a full disk: the write of a large drawing fails
    // after the file was created, and the export says so.
    for (int i = 0; i < 20000; ++i)
        d.AddLine(i * 1.37, i * 2.91, i * 0.53, i * 7.77, 0);
    // Exceeding the size limit would otherwise end the process with SIGXFSZ; with it ignored, the
    // write fails with an error that SaveDXF can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // 4096 bytes is too small for 20000 more lines, so the write fails after the new file was
    // created.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = SaveDXF(d, file);
    // The old limit is restored straight after the save, so the reads and checks below are not
    // limited.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), saved);
    // One file in the folder: nothing from the failed attempt is left beside plan.dxf.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 1);
}
