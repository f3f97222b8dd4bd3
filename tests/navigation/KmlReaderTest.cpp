/*
 * Checks KmlReader, which reads placemarks from KML text, KML files and KMZ archives into
 * Placemarks. Each placemark has a name and geometries of points (longitude, latitude, altitude,
 * plus easting and northing from an optional Converter). The free function KmlTextFromBytes
 * decodes file bytes into text of the system code page with every line ended by CR LF. LoadFile
 * decodes and parses a file, optionally a piece at a time and with several threads; ParseKml
 * parses text already decoded; and Reproject runs the converter again. The helpers build KML text
 * from pieces and write plain files and zip archives with libzip, and summary flattens everything
 * a load gave into one string, so that different ways of reading can be compared whole.
 */
#include "navigation/KmlReader.h"
#include "platform/Locations.h"

#include "support/CodePageGuard.h"
#include "support/TestDirs.h"

#include <QDir>
#include <QFile>
#include <zip.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>

using testsupport::CodePageGuard;

namespace {

QString tempPath(const QString& name) { return QString::fromStdString(testsupport::TestDirs::root()) + "/" + name; }

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT inside a void helper returns only from the helper, and the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds a zip archive with libzip from (entry name, content) pairs, in order.
void writeZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int err = 0;
    // ZIP_TRUNCATE discards any archive left at the path, so the archive holds exactly the entries
    // given.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, content] : entries) {
        // With freep 0 libzip does not own the buffer, which must stay alive until zip_close
        // writes the archive; content refers to the caller's strings, which do stay alive.
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

std::string placemark(const std::string& inner) { return "<Placemark>" + inner + "</Placemark>"; }

std::string point(const std::string& coords) { return "<Point><coordinates>" + coords + "</coordinates></Point>"; }

// Declaration, kml and Document lines around body, separated by LF, so the line-end tests control
// every other line end.
std::string document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
           "<Document>\n" + body + "\n</Document>\n</kml>\n";
}

// Records converter calls; easting and northing are a recognisable function of the input.
struct ConverterLog {
    int calls = 0;
};

// A converter that threads may call at once.
void tenfold(void*, double lat, double lon, double& e, double& n)
{
    e = lon * 10;
    n = lat * 10;
}

void fakeConverter(void* user, double lat, double lon, double& e, double& n)
{
    // user must point to a ConverterLog; each call counts once and gives easting lon × 1000 and
    // northing lat × 1000.
    ++static_cast<ConverterLog*>(user)->calls;
    e = lon * 1000;
    n = lat * 1000;
}

} // namespace

TEST(KmlReader, CoordinateTokens)
{
    // Each case is one coordinates text and the points expected from it, as lon, lat, alt. Tokens
    // are split on blanks, tabs, CR and LF, and a missing altitude is 0. A token of one number is
    // dropped, and an empty list means the placemark is not kept and ParseKml returns false.
    struct Case {
        const char* coords;
        std::vector<std::array<double, 3>> points; // lon, lat, alt
    } cases[] = {
        {"10.5,45.25,12", {{10.5, 45.25, 12}}},
        {"10.5,45.25", {{10.5, 45.25, 0}}},
        {"0,0,0", {}},
        {"10.5", {}},
        {"0,45,1 7,0", {{0, 45, 1}, {7, 0, 0}}}, // dropped only when both are 0
        {"x,45,abc", {{0, 45, 0}}},               // unreadable numbers are 0
        {"1,2,3 4,5,6", {{1, 2, 3}, {4, 5, 6}}},
        {"\r\n  1,2,3\r\n\t\t4,5,6   \n7,8\t", {{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}},
        {"  1,2,3     4,5,6  ", {{1, 2, 3}, {4, 5, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coords);
        KmlReader r;
        const bool ok = r.ParseKml(document(placemark("<name>a</name>" + point(c.coords))));
        // ParseKml returns true only when some placemark was kept.
        EXPECT_EQ(ok, !c.points.empty());
        if (c.points.empty()) {
            EXPECT_TRUE(r.Placemarks.empty());
            continue;
        }
        ASSERT_EQ(r.Placemarks.size(), 1u);
        const auto& pts = r.Placemarks[0].Geometries.at(0).Points;
        ASSERT_EQ(pts.size(), c.points.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            EXPECT_EQ(pts[i].Lon, c.points[i][0]);
            EXPECT_EQ(pts[i].Lat, c.points[i][1]);
            EXPECT_EQ(pts[i].Alt, c.points[i][2]);
            // Without a Converter, Easting and Northing stay 0.
            EXPECT_EQ(pts[i].Easting, 0);
            EXPECT_EQ(pts[i].Northing, 0);
        }
    }
}

TEST(KmlReader, PlacemarksGeometriesAndOrder)
{
    // One MultiGeometry placemark holding, in file order, a 3-point line, two points, a polygon
    // with outer and inner rings, and a 1-point line. Four more placemarks follow, of which two
    // are not kept.
    const std::string kml = document(
        placemark("<name>  Buoy 7\t</name><MultiGeometry>"
                  "<LineString><coordinates>1,1 2,2 3,3</coordinates></LineString>" +
                  point("5,6,7") + point("8,9") +
                  "<Polygon><outerBoundaryIs><LinearRing><coordinates>1,1 1,2 2,2 1,1</coordinates>"
                  "</LinearRing></outerBoundaryIs><innerBoundaryIs><LinearRing><coordinates>9,9 9,8 8,8"
                  "</coordinates></LinearRing></innerBoundaryIs></Polygon>"
                  "<LineString><coordinates>4,4</coordinates></LineString>"
                  "</MultiGeometry>") +
        placemark(point("30,40")) +                                  // unnamed
        placemark("<name>nothing</name><Point></Point>") +           // no coordinates
        "<Placemark id=\"p1\"><name>attr</name>" + point("1,2") + "</Placemark>" + // not found
        placemark("<name>last</name><LineString><coordinates>7,7 8,8</coordinates></LineString>"));
    KmlReader r;
    ASSERT_TRUE(r.ParseKml(kml));
    EXPECT_EQ(r.LastError, "");
    // Kept: the MultiGeometry, the unnamed one and last. The one with an empty Point and the one
    // opened with an attribute are dropped.
    ASSERT_EQ(r.Placemarks.size(), 3u);

    const KmlPlacemark& multi = r.Placemarks[0];
    // The name is trimmed of the blanks and tab around it.
    EXPECT_EQ(multi.Name, "Buoy 7");
    ASSERT_EQ(multi.Geometries.size(), 5u);
    // Geometries come grouped by kind: points, then lines, then the polygon, each group in file
    // order. The polygon holds its 4-point outer ring only, and a 1-point line is still kept here.
    const int kinds[] = {kmlPoint, kmlPoint, kmlLineString, kmlLineString, kmlPolygon};
    const size_t sizes[] = {1, 1, 3, 1, 4};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(multi.Geometries[i].Kind, kinds[i]) << i;
        EXPECT_EQ(multi.Geometries[i].Points.size(), sizes[i]) << i;
    }
    EXPECT_EQ(multi.Geometries[0].Points[0].Alt, 7);
    EXPECT_EQ(multi.Geometries[1].Points[0].Lon, 8);
    EXPECT_EQ(r.Placemarks[1].Name, "");
    EXPECT_EQ(r.Placemarks[2].Name, "last");

    // Points of the point geometries in order; lines with at least two points (the polygon's
    // outer boundary only).
    const auto points = r.GetPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].Lon, 5);
    EXPECT_EQ(points[1].Lon, 8);
    EXPECT_EQ(points[2].Lon, 30);
    // The 3-point line, the polygon's outer ring and last's 2-point line; the 1-point line is too
    // short for GetLines.
    const auto lines = r.GetLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[1].size(), 4u);
    EXPECT_EQ(lines[1][1].Lat, 2);
    EXPECT_EQ(lines[2][0].Lon, 7);
}

TEST(KmlReader, ConverterRunsWhenParsedAndOnReproject)
{
    ConverterLog log;
    KmlReader r;
    r.Converter = fakeConverter;
    r.UserData = &log;
    // One conversion per point during parsing: 10.5,45.25 gives easting 10500 and northing 45250.
    // Reproject converts both points again, so the count goes from 2 to 4.
    ASSERT_TRUE(r.ParseKml(document(placemark(point("10.5,45.25") + point("1,2")))));
    EXPECT_EQ(log.calls, 2);
    const auto& p = r.Placemarks[0].Geometries[0].Points[0];
    EXPECT_DOUBLE_EQ(p.Easting, 10500);
    EXPECT_DOUBLE_EQ(p.Northing, 45250);
    r.Reproject();
    EXPECT_EQ(log.calls, 4);

    KmlReader none;
    ASSERT_TRUE(none.ParseKml(document(placemark(point("1,2")))));
    none.Reproject(); // no converter: nothing happens
    EXPECT_EQ(none.GetPoints().at(0).Easting, 0);
}

TEST(KmlReader, LoadFileResultsAndErrors)
{
    const QString kml = tempPath("marks.kml");
    writeFile(kml, QByteArray::fromStdString(document(placemark("<name>A</name>" + point("1,2")))));
    const QString empty = tempPath("empty.kml");
    writeFile(empty, "");
    const QString noMarks = tempPath("none.kml");
    writeFile(noMarks, QByteArray::fromStdString(document("<Folder/>")));
    const QString markOnly = tempPath("mark.kml");
    writeFile(markOnly, "\xEF\xBB\xBF");
    const QString attrs = tempPath("attrs.kml");
    writeFile(attrs, QByteArray::fromStdString(document("<Placemark id=\"x\">" + point("1,2") + "</Placemark>")));

    // An empty file and one holding only a UTF-8 mark fail with Empty KML content. A document with
    // no placemark, or whose one placemark has an attribute, fails with no error text. A missing
    // file names its path.
    struct Case {
        QString path;
        bool ok;
        std::string error;
    } cases[] = {
        {kml, true, ""},
        {empty, false, "Empty KML content"},
        {markOnly, false, "Empty KML content"},
        {noMarks, false, ""},
        {attrs, false, ""},
        {tempPath("missing.kml"), false, "File not found: " + tempPath("missing.kml").toStdString()},
    };
    KmlReader r; // one reader loaded again and again: every load starts empty
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(r.LoadFile(c.path), c.ok);
        EXPECT_EQ(r.LastError, c.error);
        EXPECT_EQ(r.Placemarks.size(), c.ok ? 1u : 0u);
    }
}

TEST(KmlReader, TextEncodingsAndLineEnds)
{
    // UTF-16 with a byte-order mark and LF line ends: the name comes out in the system code page
    // (UTF-8 here) and a name spanning lines has its line end as CR LF.
    const std::string body = document(placemark("<name>Şamandıra\nİki</name>" + point("1,2")));
    const QString text = QString::fromUtf8(body.c_str());
    // FF FE marks little-endian UTF-16; utf16() gives the code units in host order, so this writes
    // little-endian text on a little-endian host.
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QString path = tempPath("utf16.kml");
    writeFile(path, utf16);
    KmlReader r;
    ASSERT_TRUE(r.LoadFile(path));
    // The LF written inside the name reads back as CR LF, and the name comes out as UTF-8.
    EXPECT_EQ(r.Placemarks[0].Name, "Şamandıra\r\nİki");
}

TEST(KmlReader, LineEndsOfAFileReadAsCrLf)
{
    // Names and coordinates are written with CR, LF, CR LF and LF CR. Each line end reads as CR LF
    // in the name and also splits coordinate tokens.
    struct Case {
        const char* name;     // as written
        const char* read;
        const char* coords;   // as written
        std::vector<std::array<double, 3>> points; // lon, lat, alt
    } cases[] = {
        {"A\rB", "A\r\nB", "1,2", {{1, 2, 0}}},
        {"A\nB", "A\r\nB", "1,2\r3,4\n5,6\r\n7,8\r\r9,10", {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}, {7, 8, 0}, {9, 10, 0}}},
        {"A\r\nB", "A\r\nB", "1,2,3\r", {{1, 2, 3}}},
        {"A\n\rB", "A\r\n\r\nB", "\r1,\r2", {{1, 0, 0}}},
        {"\r\n A \n", "A", "\r\n1,2\r\n", {{1, 2, 0}}},
        {"a&#10;b&#13;c", "a\nb\rc", "1,2", {{1, 2, 0}}},
        {"<![CDATA[x\ry]]>", "x\r\ny", "1,2", {{1, 2, 0}}},
        {"&am\rp; &#6\n5;", "&am\r\np; &#6\r\n5;", "1,2", {{1, 2, 0}}},
    };
    // The same text written plain, with a UTF-8 byte-order mark, and as UTF-16.
    const auto plain = [](const std::string& t) { return QByteArray::fromStdString(t); };
    const auto utf8 = [](const std::string& t) { return "\xEF\xBB\xBF" + QByteArray::fromStdString(t); };
    // fromStdString reads t as UTF-8 before its UTF-16 code units are written.
    const auto utf16 = [](const std::string& t) {
        const QString text = QString::fromStdString(t);
        return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    // Every case is read in all three encodings and must give the same name and points.
    const std::function<QByteArray(const std::string&)> encodings[] = {plain, utf8, utf16};
    const QString path = tempPath("lineends.kml");
    for (const Case& c : cases) {
        // LF CR is two line ends, so it gives two CR LF. In CR 1, CR 2 the ends split the text
        // into 1, (lon 1, lat 0, kept) and 2 (one number, dropped). References to LF and CR give
        // bare characters, because the bytes' line ends are turned into CR LF before parsing. A
        // line end inside an entity leaves the entity undecoded.
        SCOPED_TRACE(c.name);
        const std::string kml =
            document(placemark(std::string("<name>") + c.name + "</name>" + point(c.coords)));
        for (const auto& encode : encodings) {
            writeFile(path, encode(kml));
            KmlReader r;
            ASSERT_TRUE(r.LoadFile(path));
            ASSERT_EQ(r.Placemarks.size(), 1u);
            EXPECT_EQ(r.Placemarks[0].Name, c.read);
            const auto& pts = r.Placemarks[0].Geometries.at(0).Points;
            ASSERT_EQ(pts.size(), c.points.size());
            for (size_t i = 0; i < pts.size(); ++i)
                EXPECT_EQ((std::array<double, 3>{pts[i].Lon, pts[i].Lat, pts[i].Alt}), c.points[i]) << i;
        }
    }
}

TEST(KmlReader, EveryLineEndBecomesCrLfAndTheLastLineIsEnded)
{
    // KmlTextFromBytes ends every line with CR LF, the last one too, and empty input stays empty.
    // CR CR LF LF is three ends: CR, then CR LF, then LF. A mark at the start is dropped.
    const struct {
        QByteArray bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"a", "a\r\n"},
        {"a\n", "a\r\n"},
        {"a\r", "a\r\n"},
        {"a\r\n", "a\r\n"},
        {"a\n\rb", "a\r\n\r\nb\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"\r\r\n\n", "\r\n\r\n\r\n"},
        {"x\r\ny\rz\nlast", "x\r\ny\r\nz\r\nlast\r\n"},
        {"\xEF\xBB\xBF<kml>\n</kml>", "<kml>\r\n</kml>\r\n"},
        {QByteArray("\xFF\xFE" "a\0\r\0b\0", 8), "a\r\nb\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KmlTextFromBytes(c.bytes), c.text) << c.bytes.toStdString();
}

TEST(KmlReader, TextIsInTheSystemCodePage)
{
    // UTF-8 system code page: malformed UTF-8 reads as U+FFFD, a lone UTF-16 surrogate as '?';
    // only the file's own byte-order mark is dropped.
    const struct {
        const char* what;
        QByteArray bytes;
        std::string text;
    } cases[] = {
        {"well formed", "K\xC3\xB6pr\xC3\xBC \xF0\x9F\x98\x80", "K\xC3\xB6pr\xC3\xBC \xF0\x9F\x98\x80\r\n"},
        {"NUL", QByteArray("a\0b", 3), std::string("a\0b\r\n", 5)},
        {"stray byte", "a\xFF" "b", "a\xEF\xBF\xBD" "b\r\n"},
        {"cut sequence at a line end", "\xE2\x82\nx", "\xEF\xBF\xBD\xEF\xBF\xBD\r\nx\r\n"},
        {"overlong", "\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\r\n"},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\r\n"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\r\n"},
        {"U+FEFF after the mark", "\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx\r\n"},
        {"malformed after the mark", "\xEF\xBB\xBF" "a\xFF", "a\xEF\xBF\xBD\r\n"},
        {"UTF-16 BE", QByteArray("\xFE\xFF\x01\x5F\0\n", 6), "\xC5\x9F\r\n"},
        {"UTF-16 lone surrogate", QByteArray("\xFF\xFE\x00\xD8" "a\0", 6), "?a\r\n"},
        {"a mark only", "\xEF\xBB\xBF", ""},
    };
    // Each malformed byte of the cut, overlong, surrogate and out-of-range sequences becomes its
    // own replacement character: two for the two-byte overlong form, four for the four bytes past
    // U+10FFFF. A NUL byte passes through.
    for (const auto& c : cases)
        EXPECT_EQ(KmlTextFromBytes(c.bytes), c.text) << c.what;
}

TEST(KmlReader, WindowsCodePageTextReadsAsWritten)
{
    // Every byte but CR and LF, once.
    QByteArray all;
    // All 254 byte values other than CR and LF, then one LF: under a Windows code page the text
    // must come back byte for byte, with only the LF turned into CR LF.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all.append(char(b));
    const struct {
        const char* codePage;
        std::string sCedilla; // U+015F of a UTF-8 file
    } cases[] = {{"1252", "?"}, {"1254", "\xFE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        // CodePageGuard sets the case's code page as the system one while it lives. U+015F from a
        // UTF-8 or UTF-16 file becomes that page's byte, or ? where the page has none.
        CodePageGuard guard(c.codePage);
        EXPECT_EQ(KmlTextFromBytes(all + "\n"), all.toStdString() + "\r\n");
        EXPECT_EQ(KmlTextFromBytes("\xEF\xBB\xBF\xC5\x9F\r"), c.sCedilla + "\r\n");
        EXPECT_EQ(KmlTextFromBytes(QByteArray("\xFF\xFE\x5F\x01", 4)), c.sCedilla + "\r\n");
    }
}

TEST(KmlReader, KmzArchives)
{
    const std::string good = document(placemark("<name>inside</name>" + point("3,4")));
    const std::string other = document(placemark("<name>other</name>" + point("5,6")));

    const QString notDoc = tempPath("notdoc.kmz");
    // There is no doc.kml at the top level, so the first top-level .kml entry is read whatever its
    // case: Survey.KML, not the one in a folder and not the later later.kml.
    writeZip(notDoc, {{"images/a.png", "x"}, {"sub/doc.kml", other}, {"Survey.KML", good}, {"later.kml", other}});
    const QString withDoc = tempPath("withdoc.kmz");
    // A top-level doc.kml wins over an earlier .kml entry.
    writeZip(withDoc, {{"first.kml", other}, {"doc.kml", good}});
    const QString plainText = tempPath("plain.KMZ"); // KML text under a KMZ name
    writeFile(plainText, QByteArray::fromStdString(good));
    const QString emptyDoc = tempPath("emptydoc.kmz"); // a document without text: no error either
    writeZip(emptyDoc, {{"doc.kml", ""}});
    const QString markDoc = tempPath("markdoc.kmz");
    // A doc.kml holding only a UTF-16 mark decodes to empty text and, like the empty one, fails
    // without an error.
    writeZip(markDoc, {{"doc.kml", "\xFF\xFE"}});
    const QString noKml = tempPath("nokml.kmz");
    // A doc.kml inside a folder, with no top-level .kml, counts as no KML at all.
    writeZip(noKml, {{"files/doc.kml", good}, {"readme.txt", "x"}});
    const QString evil = tempPath("evil.kmz");
    writeZip(evil, {{"../evil.kml", good}, {"..\\evil2.kml", good}});
    const QString broken = tempPath("broken.kmz"); // a zip signature, then garbage
    writeFile(broken, QByteArray("PK\x03\x04", 4) + QByteArray(200, 'z'));
    const QString corrupt = tempPath("corrupt.kmz"); // a sound directory, damaged compressed data
    writeZip(corrupt, {{"doc.kml", good + std::string(20000, ' ') + good}});
    {
        QFile f(corrupt);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // Bytes 60 to 89 are XORed with 0x5A, damaging the file near its start while the central
        // directory, at the end of a zip, stays as written.
        for (int i = 60; i < 90; ++i)
            bytes[i] = char(bytes[i] ^ 0x5A);
        f.seek(0);
        f.write(bytes);
    }

    struct Case {
        QString path;
        std::string name;  // of the one placemark read; empty when the load fails
        std::string error;
    } cases[] = {
        {notDoc, "inside", ""},
        {withDoc, "inside", ""},
        {plainText, "inside", ""},
        {emptyDoc, "", ""},
        {markDoc, "", ""},
        {noKml, "", "No KML file found in KMZ archive"},
        {evil, "", "No KML file found in KMZ archive"},
        {broken, "", "Failed to copy KMZ file"},
        {corrupt, "", "Failed to read extracted KML file"},
    };
    // The test root is listed before the loads and again after them, and the two lists must be
    // equal.
    const QStringList before = QDir(QString::fromStdString(testsupport::TestDirs::root())).entryList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        KmlReader r;
        EXPECT_EQ(r.LoadFile(c.path), !c.name.empty());
        EXPECT_EQ(r.LastError, c.error);
        if (!c.name.empty()) {
            ASSERT_EQ(r.Placemarks.size(), 1u);
            EXPECT_EQ(r.Placemarks[0].Name, c.name);
        }
    }
    // Nothing was extracted anywhere: the folders hold what they held.
    EXPECT_EQ(QDir(QString::fromStdString(testsupport::TestDirs::root())).entryList(), before);
    EXPECT_FALSE(QFile::exists(tempPath("../evil.kml")));
    // The program directory must hold no entries at all once every archive has been read.
    EXPECT_EQ(QDir(QString::fromStdString(testsupport::TestDirs::programDir())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

namespace {

// Everything a load gave, as one text to compare.
std::string summary(const KmlReader& r, bool ok)
{
    // std::to_string writes doubles with six decimals, so the summary compares values to a
    // millionth; Kind appears as its number.
    std::string out = (ok ? "ok " : "failed ") + r.LastError + "\n";
    for (const KmlPlacemark& p : r.Placemarks) {
        out += p.Name + "|";
        for (const KmlGeometry& g : p.Geometries) {
            out += std::to_string(g.Kind) + ":";
            for (const KmlPoint& pt : g.Points)
                out += std::to_string(pt.Lon) + "," + std::to_string(pt.Lat) + "," + std::to_string(pt.Alt) + "=" +
                       std::to_string(pt.Easting) + "," + std::to_string(pt.Northing) + " ";
        }
        out += "\n";
    }
    return out;
}

} // namespace

TEST(KmlReader, AFileReadAPieceAtATimeReadsAsItsWholeText)
{
    std::string line;
    // 300 tokens, each ending in LF, from 1.5,1.25,3 to 300.5,300.25,3, give a line string long
    // enough to span many pieces.
    for (int i = 1; i <= 300; ++i)
        line += std::to_string(i) + ".5," + std::to_string(i) + ".25,3\n";
    // A UTF-8 name with a CR LF inside, CR and LF between placemarks, and a point whose two tokens
    // are split by a lone CR.
    const std::string marks = placemark("<name>\xC5\x9E" "amand\xC4\xB1ra\r\nbir</name>" + point("1,2")) + "\r" +
                              placemark("<name>long</name><LineString><coordinates>" + line +
                                        "</coordinates></LineString>" + point("5,6\r7,8")) + "\n";
    // The cases include a placemark nested in another and one never closed, input ending inside a
    // tag, malformed UTF-8 at the end, UTF-16 holding a single character, and texts with nothing
    // to read.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"placemarks", QByteArray::fromStdString(document(marks))},
        {"nested and unclosed", QByteArray::fromStdString(document("<Placemark>" + marks + "</Placemark>" +
                                                                   "<Placemark><name>open</name>" + point("3,4")))},
        {"a tag cut by the end", QByteArray::fromStdString(document(marks) + "</Placemark><Placemar")},
        {"UTF-8 mark", "\xEF\xBB\xBF" + QByteArray::fromStdString(document(marks))},
        {"malformed UTF-8 at the end",
         QByteArray::fromStdString(document(marks + placemark("<name>\xFF</name>" + point("9,9"))))},
        {"UTF-16", QByteArray("\xFF\xFE<\0", 4)},
        {"empty", QByteArray()},
        {"a mark only", "\xEF\xBB\xBF"},
        {"no placemark", "<kml>\n</kml>"},
    };
    // Read a piece at a time (or decoded whole) by one thread or by several, each reading a
    // batch of about a piece's bytes: the same placemarks in the same order, every point
    // converted.
    const QString path = tempPath("pieces.kml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, c.bytes);
        KmlReader whole;
        whole.Converter = tenfold;
        // The reference decodes the whole file with KmlTextFromBytes and parses it in one go with
        // the same converter.
        const std::string expected = summary(whole, whole.ParseKml(KmlTextFromBytes(c.bytes)));
        // Piece sizes run from one byte up to the reader's default ReadPieceBytes, so piece
        // boundaries also fall inside multi-byte characters, tags and CR LF pairs.
        const std::size_t pieces[] = {1, 2, 3, 11, 12, 13, 100, KmlReader().ReadPieceBytes};
        for (const std::size_t piece : pieces) {
            for (const unsigned threads : {1u, 4u}) {
                KmlReader r;
                r.ReadPieceBytes = piece;
                r.Threads = threads;
                r.Converter = tenfold;
                // Both the result and everything read must equal the reference, including
                // LastError and the converted eastings and northings.
                EXPECT_EQ(summary(r, r.LoadFile(path)), expected) << "pieces of " << piece << ", threads " << threads;
            }
        }
    }
    KmlReader check; // the first case reads what it holds
    ASSERT_TRUE(check.ParseKml(KmlTextFromBytes(cases[0].bytes)));
    ASSERT_EQ(check.Placemarks.size(), 2u);
    EXPECT_EQ(check.Placemarks[0].Name, "\xC5\x9E" "amand\xC4\xB1ra\r\nbir");
    // The second placemark's point comes first, so the 300-point line is its second geometry.
    EXPECT_EQ(check.Placemarks[1].Geometries.at(1).Points.size(), 300u);
}

TEST(KmlReader, ThreadsConvertEveryPointOnceInTheOrderOfTheFile)
{
    std::string marks;
    int points = 0;
    // 2000 placemarks, m0 to m1999, each with a point at longitude i + 0.5. For i a multiple of 3
    // there is also a two-point line, so points counts 1333 × 1 + 667 × 3 = 3334 conversions.
    for (int i = 0; i < 2000; ++i) {
        const std::string at = std::to_string(i) + ".5," + std::to_string(i % 90) + ".25";
        marks += placemark("<name>m" + std::to_string(i) + "</name>" + point(at) +
                           (i % 3 ? "" : "<LineString><coordinates>" + at + " 1,2</coordinates></LineString>"));
        points += i % 3 ? 1 : 3;
    }
    const QString path = tempPath("many.kml");
    writeFile(path, QByteArray::fromStdString(document(marks)));
    std::atomic<int> calls{0};
    KmlReader r;
    r.Threads = 4;
    r.ReadPieceBytes = 1000; // a batch holds a few placemarks
    r.UserData = &calls;
    // An atomic counter is passed through UserData, since four threads may call the converter at
    // once.
    r.Converter = [](void* user, double lat, double lon, double& e, double& n) {
        ++*static_cast<std::atomic<int>*>(user);
        e = lon * 10;
        n = lat * 10;
    };
    ASSERT_TRUE(r.LoadFile(path));
    // Exactly one call per point: no point is converted twice or skipped across batches.
    EXPECT_EQ(calls.load(), points);
    ASSERT_EQ(r.Placemarks.size(), 2000u);
    for (int i = 0; i < 2000; ++i) {
        const KmlPlacemark& p = r.Placemarks[size_t(i)];
        ASSERT_EQ(p.Name, "m" + std::to_string(i));
        // Easting (i + 0.5) × 10 ties each placemark's point to its place in the file, so batches
        // joined out of order would show.
        EXPECT_EQ(p.Geometries[0].Points[0].Easting, (i + 0.5) * 10);
        EXPECT_EQ(p.Geometries.size(), i % 3 ? 1u : 2u);
    }
}

TEST(KmlReader, AKmzEntryPastTheCeilingIsNotRead)
{
    // A small archive whose document unpacks to over a megabyte of blanks.
    const std::string kml = document(placemark("<name>big</name>" + point("3,4")) + std::string(1 << 20, ' '));
    const QString path = tempPath("big.kmz");
    writeZip(path, {{"doc.kml", kml}});
    // The archive stays under 16 KiB while its entry unpacks to over a megabyte, so the ceiling
    // must be measured on the unpacked size.
    ASSERT_LT(QFile(path).size(), 1 << 14);

    KmlReader fits;
    // A ceiling of exactly the entry's size still reads. One byte less must fail with an error
    // beginning KML file too large and leave no placemarks.
    fits.MaxKmlEntryBytes = kml.size();
    EXPECT_TRUE(fits.LoadFile(path));

    KmlReader tooLarge;
    tooLarge.MaxKmlEntryBytes = kml.size() - 1;
    EXPECT_FALSE(tooLarge.LoadFile(path));
    EXPECT_EQ(tooLarge.LastError.rfind("KML file too large", 0), 0u) << tooLarge.LastError;
    EXPECT_TRUE(tooLarge.Placemarks.empty());
}

TEST(KmlReader, NamesAreDecodedCharacterData)
{
    struct Case {
        const char* written;
        const char* read;
    };
    // The five predefined entities and decimal or hexadecimal references (x or X) decode to UTF-8,
    // and a reference to U+FEFF is kept as that character. Decoding runs once, so &amp;amp; gives
    // &amp;, and CDATA is taken as written. Other entity names, references to 0, to a surrogate or
    // past U+10FFFF, malformed digits and a lone & all stay as written. Blanks and tabs given by
    // reference are trimmed like literal ones.
    const Case cases[] = {
        {"A&amp;B", "A&B"},
        {"&lt;1&gt; &quot;q&quot; &apos;s&apos;", "<1> \"q\" 's'"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"K&#246;pr&#xFC;", "K\xC3\xB6pr\xC3\xBC"},
        {"&#xFEFF;Buoy&#65279;", "\xEF\xBB\xBF" "Buoy\xEF\xBB\xBF"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"&amp;amp;", "&amp;"},
        {"<![CDATA[A&amp;B <x>]]>", "A&amp;B <x>"},
        {"a <![CDATA[&lt;]]> &lt;", "a &lt; <"},
        {"&nbsp; &#0; &#xD800; &#x110000; &#12a; & alone", "&nbsp; &#0; &#xD800; &#x110000; &#12a; & alone"},
        {"  &#32;padded&#9;  ", "padded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        KmlReader r;
        ASSERT_TRUE(r.ParseKml(document(placemark(std::string("<name>") + c.written + "</name>" + point("1,2")))));
        ASSERT_EQ(r.Placemarks.size(), 1u);
        EXPECT_EQ(r.Placemarks[0].Name, c.read);
    }
}
