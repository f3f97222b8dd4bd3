/*
 * Checks the KML export. BuildKmlDocument turns the shapes, soundings and vessel position of a
 * TKmlExportInput into the text lines of a KML document, passing every exported grid position to a
 * conversion that may run on several threads; it either converts all of them or yields no lines.
 * KmlFileBytes turns the lines into file bytes, and WriteKmlFile and WriteKmzFile write them to
 * disk, replacing any file already there. The helpers make numbers easy to trace: scaled divides
 * by 1e5, coordinate gives the text a position must produce under it, and values and
 * placemarkNames pick the content of one-line elements out of a document.
 */
#include "navigation/KmlExport.h"
#include "navigation/KmlReader.h"

#include "platform/Format.h"
#include "support/TestDirs.h"

#include <QFile>
#include <zip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace {

// A stand-in conversion that keeps the numbers recognisable: latitude = northing / 1e5,
// longitude = easting / 1e5.
bool scaled(double e, double n, double& lat, double& lon)
{
    lat = n / 1e5;
    lon = e / 1e5;
    return true;
}

std::string coordinate(double e, double n)
{
    // Longitude, latitude and an altitude of 0, each with eight decimals, matching scaled: easting
    // 100 and northing 200 give 0.00100000,0.00200000,0.
    return plat::formatFixed(e / 1e5, 8) + "," + plat::formatFixed(n / 1e5, 8) + ",0";
}

TKmlShape shape(int type, const std::string& layer, std::vector<TKmlGridPoint> points, const std::string& text = "")
{
    TKmlShape s;
    s.Type = type;
    s.Layer = layer;
    s.Points = std::move(points);
    s.Text = text;
    return s;
}

TKmlDocument build(const TKmlExportInput& input) { return BuildKmlDocument(input, scaled); }

// The values of the lines that open with `tag` and close on the same line.
std::vector<std::string> values(const TKmlDocument& doc, const std::string& tag)
{
    // Only a line that starts with the opening tag and ends with the closing tag counts, so an
    // element spread over several lines is missed. The size check keeps the substr length from
    // going negative.
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    std::vector<std::string> out;
    for (const std::string& line : doc.Lines)
        if (line.rfind(open, 0) == 0 && line.size() >= open.size() + close.size() &&
            line.compare(line.size() - close.size(), close.size(), close) == 0)
            out.push_back(line.substr(open.size(), line.size() - open.size() - close.size()));
    return out;
}

std::vector<std::string> placemarkNames(const TKmlDocument& doc)
{
    std::vector<std::string> names = values(doc, "name");
    names.erase(names.begin()); // the document's own name
    return names;
}

QString tempPath(const QString& name) { return QString::fromStdString(testsupport::TestDirs::root()) + "/" + name; }

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, so a missing file compares unequal to any
    // content instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(KmlExportDocument, EmptyDrawingHasHeaderStylesAndClosingOnly)
{
    TKmlExportInput input;
    input.FileName = "Survey.kml";
    const TKmlDocument doc = build(input);
    ASSERT_TRUE(doc.Converted);
    // With no shapes, soundings or vessel the document is exactly 12 lines: the declaration, kml,
    // Document, name, six styles in a fixed order, and the two closing lines.
    ASSERT_EQ(doc.Lines.size(), 12u);
    EXPECT_EQ(doc.Lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(doc.Lines[1], "<kml xmlns=\"http://www.opengis.net/kml/2.2\">");
    EXPECT_EQ(doc.Lines[2], "<Document>");
    EXPECT_EQ(doc.Lines[3], "<name>Survey.kml</name>");
    const char* ids[] = {"trackFix", "trackFloat", "trackNofix", "trackOther", "depthStyle", "pointStyle"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(doc.Lines[4 + i].rfind(std::string("<Style id=\"") + ids[i] + "\">", 0), 0u) << doc.Lines[4 + i];
    EXPECT_EQ(doc.Lines[4],
              "<Style id=\"trackFix\"><LineStyle><color>ff00ff00</color><width>2</width></LineStyle></Style>");
    EXPECT_NE(doc.Lines[8].find("/mapfiles/kml/shapes/shaded_dot.png</href>"), std::string::npos);
    EXPECT_NE(doc.Lines[9].find("<scale>0.6</scale>"), std::string::npos);
    EXPECT_NE(doc.Lines[9].find("/mapfiles/kml/shapes/placemark_circle.png</href>"), std::string::npos);
    EXPECT_EQ(doc.Lines[10], "</Document>");
    EXPECT_EQ(doc.Lines[11], "</kml>");
    EXPECT_EQ(doc.Tracks, 0);
    EXPECT_EQ(doc.DepthPoints, 0);
}

TEST(KmlExportDocument, PointsLinesAndVertexShapesShareOneCounter)
{
    TKmlExportInput input;
    // Types 17 and 11 have one position each, while 3 and 5 are polylines; the type 11 shape
    // carries a Text.
    input.Shapes = {shape(17, "varnek_usershape", {{100, 200}}), shape(3, "varnek_usershape", {{1, 2}, {3, 4}}),
                    shape(11, "varnek_usershape", {{5, 6}}, "Buoy 7"),
                    shape(5, "varnek_usershape", {{10, 20}, {30, 40}, {50, 60}})};
    const TKmlDocument doc = build(input);
    // The point takes 0 and the two-vertex line takes 1. The type 11 shape is named by its Text
    // and takes no number, and the three-vertex shape takes 2, so Tracks ends at 3.
    EXPECT_EQ(placemarkNames(doc), (std::vector<std::string>{"Point_0", "Track_1", "Buoy 7", "Track_2"}));
    EXPECT_EQ(doc.Tracks, 3);
    // Points and lines: coordinates on their own line; vertex shapes: one line between the tags.
    const std::vector<std::string> coords = values(doc, "coordinates");
    // The type 5 shape opens and closes its coordinates on lines of their own, so only three
    // one-line coordinates are found. Positions are joined by a single blank.
    ASSERT_EQ(coords.size(), 3u);
    EXPECT_EQ(coords[0], coordinate(100, 200));
    EXPECT_EQ(coords[1], coordinate(1, 2) + " " + coordinate(3, 4));
    EXPECT_EQ(coords[2], coordinate(5, 6));
    // The first coordinates line standing alone belongs to the type 5 shape, the only one written
    // that way.
    const auto open = std::find(doc.Lines.begin(), doc.Lines.end(), "<coordinates>");
    ASSERT_NE(open, doc.Lines.end());
    EXPECT_EQ(*(open + 1), coordinate(10, 20) + " " + coordinate(30, 40) + " " + coordinate(50, 60));
    EXPECT_EQ(*(open + 2), "</coordinates>");
}

TEST(KmlExportDocument, TrackStyleFollowsTheLayerAndPointsKeepTheirs)
{
    struct Case {
        const char* layer;
        int type;
        const char* style;
    };
    // Polylines and polygons (3, 5, 6) take the style of their layer, matched with case, so
    // Track_Fix falls to trackOther. Types 17 and 11 keep pointStyle on any layer.
    const Case cases[] = {
        {"track_fix", 5, "#trackFix"},      {"track_float", 5, "#trackFloat"},    {"track_nofix", 3, "#trackNofix"},
        {"varnek_usershape", 6, "#trackOther"}, {"Track_Fix", 5, "#trackOther"}, {"track_fix", 17, "#pointStyle"},
        {"track_float", 11, "#pointStyle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " " + std::to_string(c.type));
        TKmlExportInput input;
        // One shape per case, so exactly one styleUrl is expected.
        input.Shapes = {shape(c.type, c.layer, {{1, 1}, {2, 2}}, "t")};
        EXPECT_EQ(values(build(input), "styleUrl"), std::vector<std::string>{c.style});
    }
}

TEST(KmlExportDocument, ShapesThatAreNotExportedLeaveTheCounter)
{
    struct Case {
        const char* what;
        TKmlShape skipped;
    };
    // Each skipped shape comes before a point, which must still be Point_0 with Tracks at 1. The
    // counter does not move for shapes left out, including a polyline of one vertex and a type 1
    // shape without vertices.
    const Case cases[] = {
        {"vessel layer", shape(3, kKmlVesselLayer, {{1, 1}, {2, 2}})},
        {"grid layer", shape(17, kKmlGridLayer, {{1, 1}})},
        {"one vertex", shape(5, "varnek_usershape", {{1, 1}})},
        {"no vertex list", shape(1, "varnek_usershape", {})},
        {"circle", shape(19, "varnek_usershape", {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TKmlExportInput input;
        input.Shapes = {c.skipped, shape(17, "varnek_usershape", {{7, 8}})};
        const TKmlDocument doc = build(input);
        EXPECT_EQ(placemarkNames(doc), std::vector<std::string>{"Point_0"});
        EXPECT_EQ(doc.Tracks, 1);
    }
}

TEST(KmlExportDocument, PolygonVerticesAreWrittenAsTheyAre)
{
    TKmlExportInput input;
    input.Shapes = {shape(6, "varnek_usershape", {{0, 0}, {100, 0}, {100, 100}})};
    const TKmlDocument doc = build(input);
    const auto open = std::find(doc.Lines.begin(), doc.Lines.end(), "<coordinates>");
    ASSERT_NE(open, doc.Lines.end());
    // The three vertices come out as given, without a fourth one closing the ring.
    EXPECT_EQ(*(open + 1), coordinate(0, 0) + " " + coordinate(100, 0) + " " + coordinate(100, 100));
}

TEST(KmlExportDocument, SoundingsAndVessel)
{
    TKmlExportInput input;
    // Each sounding is easting, northing and depth.
    input.Soundings = {{10, 20, 12.3456}, {30, 40, 5}, {50, 60, 0.004}};
    input.VesselEasting = 0;
    input.VesselNorthing = 250;
    const TKmlDocument doc = build(input);
    EXPECT_EQ(doc.DepthPoints, 3);
    // Depth placemarks are named with two decimals and m, e.g. 12.3456 gives 12.35m and 0.004
    // gives 0.00m. They come before the vessel, which is written last.
    EXPECT_EQ(placemarkNames(doc), (std::vector<std::string>{"12.35m", "5.00m", "0.00m", "Vessel"}));
    // Only the three soundings have a one-line styleUrl; the vessel carries its own icon, checked
    // below.
    EXPECT_EQ(values(doc, "styleUrl"), std::vector<std::string>(3, "#depthStyle"));
    const std::vector<std::string> coords = values(doc, "coordinates");
    ASSERT_EQ(coords.size(), 4u);
    EXPECT_EQ(coords[0], coordinate(10, 20));
    // The fourth coordinates is the vessel's, at easting 0 and northing 250.
    EXPECT_EQ(coords[3], coordinate(0, 250));
    EXPECT_NE(std::find_if(doc.Lines.begin(), doc.Lines.end(),
                           [](const std::string& l) { return l.find("/mapfiles/kml/shapes/sailing.png") != l.npos; }),
              doc.Lines.end());

    // With easting and northing both 0 no vessel placemark is written, so the last name is the
    // last sounding's.
    input.VesselNorthing = 0;
    EXPECT_EQ(placemarkNames(build(input)).back(), "0.00m");
}

TEST(KmlExportDocument, TextsAndFileNameAreCharacterData)
{
    TKmlExportInput input;
    input.FileName = "A&B <1>.kml";
    input.Shapes = {shape(11, "varnek_usershape", {{1, 1}}, "A&B"), shape(11, "x", {{1, 1}}, "x<y>z & \"q\"")};
    const TKmlDocument doc = build(input);
    // Ampersands and angle brackets are escaped in the document name and in texts, while double
    // quotes are left as written.
    EXPECT_EQ(values(doc, "name"),
              (std::vector<std::string>{"A&amp;B &lt;1&gt;.kml", "A&amp;B", "x&lt;y&gt;z &amp; \"q\""}));
}

TEST(KmlExportDocument, APositionThatCannotBeConvertedSpoilsTheDocument)
{
    TKmlExportInput input;
    // The point converts, but the polyline's second vertex at -1, -1 fails, and the whole document
    // is dropped, not only that shape.
    input.Shapes = {shape(17, "a", {{1, 1}}), shape(5, "a", {{2, 2}, {-1, -1}})};
    const TKmlDocument doc = BuildKmlDocument(input, [](double e, double n, double& lat, double& lon) {
        lat = n;
        lon = e;
        return e >= 0;
    });
    EXPECT_FALSE(doc.Converted);
    EXPECT_TRUE(doc.Lines.empty());
}

TEST(KmlExportDocument, ThreadsConvertThePositionsOfTheDocumentOfOneThread)
{
    // Runs of a thousand positions and more, and shapes left out among them.
    TKmlExportInput input;
    // 3000 one-position shapes: texts for odd i and points for even i. Those with i a multiple of
    // 7 sit on the vessel layer and are left out, 429 of them (0, 7 and so on up to 2996).
    for (int i = 0; i < 3000; ++i)
        input.Shapes.push_back(shape(i % 2 ? 11 : 17, i % 7 ? "chart" : kKmlVesselLayer, {{1000.0 + i, 2000.0 - i}},
                                     "Depth " + std::to_string(i)));
    // 60 polylines of 30 vertices each; every fifth, 12 in all, is on the grid layer and left out.
    for (int i = 0; i < 60; ++i) {
        std::vector<TKmlGridPoint> vertices;
        for (int v = 0; v < 30; ++v)
            vertices.push_back({5000.0 + v, 6000.0 + i});
        input.Shapes.push_back(shape(5, i % 5 ? "chart" : kKmlGridLayer, vertices));
    }
    input.Soundings = {{10, 20, 12.5}, {30, 40, 5}};
    input.VesselEasting = 7;
    // 2571 shape positions, 48 × 30 = 1440 vertices, 2 soundings and the vessel at easting 7 give
    // 4014 positions.
    const std::size_t positions = 3000 - 429 + 48 * 30 + 2 + 1; // 429 points and texts, 12 polylines left out
    EXPECT_EQ(KmlPositionCount(input), positions);
    // The one-thread document is the reference: every threaded build must equal it line for line,
    // with the same counts.
    const TKmlDocument one = build(input);
    for (unsigned threads : {2u, 4u, 8u}) {
        SCOPED_TRACE(threads);
        std::atomic<std::size_t> converted = 0;
        const TKmlDocument many = BuildKmlDocument(input, scaled, threads, &converted);
        EXPECT_TRUE(many.Converted);
        EXPECT_EQ(many.Lines, one.Lines);
        EXPECT_EQ(many.Tracks, one.Tracks);
        EXPECT_EQ(many.DepthPoints, 2);
        // The counter handed in must end at the number of positions KmlPositionCount gave.
        EXPECT_EQ(converted, positions);
    }

    // A position that cannot be converted spoils the document whichever thread converts it; an
    // exception of the conversion reaches the caller once every thread has ended.
    const auto failsAt = [](double e, double n, double& lat, double& lon) {
        lat = n;
        lon = e;
        return e != 2999;
    };
    const TKmlDocument spoiled = BuildKmlDocument(input, failsAt, 4);
    EXPECT_FALSE(spoiled.Converted);
    EXPECT_TRUE(spoiled.Lines.empty());
    // Easting 5029 is the last vertex of each kept polyline, so it occurs 48 times in the input.
    // EXPECT_THROW must see the exception on the calling thread once the workers have ended.
    const auto throwsAt = [](double e, double, double&, double&) -> bool {
        if (e == 5029)
            throw std::runtime_error("no conversion");
        return true;
    };
    EXPECT_THROW(BuildKmlDocument(input, throwsAt, 4), std::runtime_error);
}

TEST(KmlExportFiles, BytesHaveAByteOrderMarkAndCrLf)
{
    // A UTF-8 byte-order mark, then each line ended by CR LF, the last one too.
    EXPECT_EQ(KmlFileBytes({"a", "b"}), "\xEF\xBB\xBF" "a\r\nb\r\n");
}

TEST(KmlExportFiles, KmzIsAnArchiveHoldingDocKml)
{
    TKmlExportInput input;
    input.FileName = "Survey.kmz";
    // Under scaled, easting 2900000 and northing 4100000 read back as longitude 29 and latitude
    // 41.
    input.Shapes = {shape(17, "a", {{2900000, 4100000}}), shape(11, "a", {{2900100, 4100100}}, "A&B")};
    const std::string bytes = KmlFileBytes(build(input).Lines);
    const QString path = tempPath("Survey.kmz");
    QString error;
    ASSERT_TRUE(WriteKmzFile(path, bytes, error)) << error.toStdString();

    int err = 0;
    // The archive must hold one entry, doc.kml, whose size is that of the KML bytes.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(zip_get_num_entries(z, 0), 1);
    EXPECT_STREQ(zip_get_name(z, 0, 0), "doc.kml");
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
    EXPECT_EQ(st.size, bytes.size());
    zip_close(z);

    // Reading the file back shows that the escaped text name decodes to A&B and that the positions
    // survive.
    KmlReader reader;
    ASSERT_TRUE(reader.LoadFile(path));
    ASSERT_EQ(reader.Placemarks.size(), 2u);
    EXPECT_EQ(reader.Placemarks[0].Name, "Point_0");
    EXPECT_EQ(reader.Placemarks[1].Name, "A&B");
    EXPECT_DOUBLE_EQ(reader.Placemarks[0].Geometries[0].Points[0].Lat, 41);
    EXPECT_DOUBLE_EQ(reader.Placemarks[0].Geometries[0].Points[0].Lon, 29);
}

TEST(KmlExportFiles, FilesAreReplacedNotRewrittenInPlace)
{
    // A second name for the old file keeps the old bytes: the new file is a new file.
    for (bool kmz : {false, true}) {
        SCOPED_TRACE(kmz ? "kmz" : "kml");
        const QString path = tempPath(kmz ? "Old.kmz" : "Old.kml");
        const QString link = path + ".link";
        // Leftovers of an earlier run are removed first, since link fails when the new name
        // already exists.
        QFile::remove(path);
        QFile::remove(link);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        // A hard link gives the old file a second name. Replacing the file leaves the old bytes
        // under the link, whereas writing into the file in place would change the content under
        // both names.
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
        QString error;
        const std::string bytes = KmlFileBytes({"<kml>", "</kml>"});
        ASSERT_TRUE(kmz ? WriteKmzFile(path, bytes, error) : WriteKmlFile(path, bytes, error));
        EXPECT_EQ(bytesOf(link), QByteArray("old"));
        EXPECT_NE(bytesOf(path), QByteArray("old"));
    }
}

TEST(KmlExportFiles, AFolderThatDoesNotExistFails)
{
    QString error;
    // A missing folder makes both writers fail and put a message in error.
    EXPECT_FALSE(WriteKmlFile(tempPath("missing/Survey.kml"), "x", error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(WriteKmzFile(tempPath("missing/Survey.kmz"), "x", error));
    EXPECT_FALSE(error.isEmpty());
}
