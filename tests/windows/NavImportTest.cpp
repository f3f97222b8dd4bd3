// The main window's import command: KML and KMZ placemarks, point lists and DXF drawings.
#include "NavExchangeSupport.h"

#include "geodesy/LambertConformalConic.h"
#include "navigation/GridGeographic.h"
#include "platform/Format.h"
#include "support/GridPositions.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDialogs.h"
#include "widgets/Shell.h"

#include <QAction>

#include <cmath>
#include <numbers>

using namespace navtest;

namespace {

const char* const kDatumMessage = "Please configure datum parameters in GPS Settings before importing KML/KMZ files.";

struct ImportRun {
    plat::TestFileDialogs files;
    plat::TestDialogs dialogs;
    plat::TestShell shell;

    explicit ImportRun(const QString& path = {})
    {
        if (!path.isEmpty())
            files.results.push_back({true, path, 1});
    }
};

// A KML placemark at a grid position of the survey settings.
std::string placemarkAt(const std::string& name, double e, double n)
{
    double lat = 0, lon = 0;
    EXPECT_TRUE(GridToWgs84(surveyGeodesy(), e, n, lat, lon));
    const std::string named = name.empty() ? "" : "<name>" + name + "</name>";
    return "<Placemark>" + named + "<Point><coordinates>" + plat::formatFixed(lon, 10) + "," +
           plat::formatFixed(lat, 10) + ",0</coordinates></Point></Placemark>\n";
}

QByteArray kml(const std::string& placemarks)
{
    return QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n" +
                                     placemarks + "</Document></kml>\n");
}

template <class S> std::vector<const S*> shapesOnLayer(TVarnekCanvas* map, const char* layer)
{
    std::vector<const S*> out;
    const int id = map->LayerByName(layer);
    for (int number : map->GetLayerShapeNumbers(id))
        if (const auto* s = dynamic_cast<const S*>(map->FindShape(number)))
            out.push_back(s);
    return out;
}

} // namespace

TEST_F(NavWindow, ImportChoosesTheReaderByTheExtensionInAnyCase)
{
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    struct Case {
        const char* name;
        QByteArray content;
        const char* logged; // the events-log line's beginning
    };
    const Case cases[] = {
        {"pts.CSV", "500100,4540100,3.5\n", "Imported XYZ: "},
        {"pts2.Txt", "500100 4540100 3.5\n", "Imported XYZ: "},
        {"pts3.XYZ", "500100 4540100 3.5\n", "Imported XYZ: "},
        {"marks.KML", kml(placemarkAt("", 500000, 4540000)), "Imported KML/KMZ: "},
        {"drawing.dwg", "not a drawing", "DXF import failed: "},
        {"noextension", "not a drawing", "DXF import failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = testFile(c.name);
        writeBytes(path, c.content);
        ImportRun run(path);
        nav->Import1->trigger();
        ASSERT_EQ(run.files.requests.size(), 1u);
        EXPECT_FALSE(run.files.requests[0].save);
        EXPECT_TRUE(run.files.requests[0].options.fileMustExist);
        EXPECT_EQ(run.files.requests[0].options.filter,
                  "KML/KMZ Files [*.kml;*.kmz]|*.kml;*.kmz|XYZ Files [*.xyz;*.txt;*.csv]|*.xyz;*.txt;*.csv|"
                  "AutoCAD 2018 DXF [*.dxf]|*.dxf|All Files [*.*]|*.*");
        EXPECT_TRUE(eventsLog().contains(c.logged + path)) << eventsLog().toStdString();
        EXPECT_EQ(CurrentProjectFile, plat::toAnsi(path));
        // The file's layer, named without folder and extension, exists and is flagged.
        const QString layer = plat::changeFileExt(plat::extractFileName(path), QString());
        const int id = nav->fcad->LayerByName(layer);
        ASSERT_GE(id, 0);
        EXPECT_EQ(nav->fcad->GetLayerFlags(id), 15);
    }
}

TEST_F(NavWindow, PointListSeparatorsAndSkippedLines)
{
    start();
    const QString path = testFile("soundings.xyz");
    writeBytes(path, "# survey of the harbour\n"
                     "Point,X,Y,Z\n"
                     "12, 100.5, 200.25, -7.5\r\n"
                     "100.5 200.75 -7.25\n"
                     "13\t101.5\t201.5\t8\n"
                     "100.5;200.25;-7.5\n"
                     " 1 2 3\n"
                     "0,0,5\n"
                     "/ comment\n"
                     "1 2\n");
    ImportRun run(path);
    nav->Import1Click();
    const auto points = shapesOnLayer<TVPoint>(nav->fcad, "soundings");
    const auto labels = shapesOnLayer<TVText>(nav->fcad, "soundings");
    ASSERT_EQ(points.size(), 3u);
    ASSERT_EQ(labels.size(), 3u);
    const double expected[][3] = {{100.5, 200.25, -7.5}, {100.5, 200.75, -7.25}, {101.5, 201.5, 8}};
    const char* texts[] = {"-7.50", "-7.25", "8.00"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i]->X, expected[i][0]);
        EXPECT_EQ(points[i]->Y, expected[i][1]);
        EXPECT_EQ(points[i]->Extent, 1);
        EXPECT_EQ(points[i]->Width, 1);
        EXPECT_EQ(labels[i]->Text, texts[i]);
        EXPECT_EQ(labels[i]->X, expected[i][0]);
        EXPECT_EQ(labels[i]->Y, expected[i][1]);
        EXPECT_EQ(labels[i]->HAlign, 1);
        EXPECT_EQ(labels[i]->VAlign, 1);
    }
    EXPECT_TRUE(eventsLog().contains("Imported XYZ: " + path + " (3 points) to layer: soundings"));
    EXPECT_TRUE(run.dialogs.shown.empty());
}

TEST_F(NavWindow, UnchangedPointListIsSkippedUntilSavedAgain)
{
    start();
    const QString path = testFile("depths.csv");
    writeBytes(path, "500000,4540000,5\n500010,4540010,6\n");
    {
        ImportRun run(path);
        nav->Import1Click();
    }
    ASSERT_EQ(shapesOn(nav->fcad, "depths"), 4);
    const int other = nav->fcad->AddPoint(1, 1, nav->fcad->LayerByName("depths"));
    ASSERT_GE(other, 1);
    {
        ImportRun run(path);
        nav->Import1Click();
        EXPECT_EQ(run.dialogs.texts(), std::vector<QString>{"File unchanged since last import. Skipping."});
    }
    EXPECT_EQ(shapesOn(nav->fcad, "depths"), 5) << "the layer is left as it was";

    writeBytes(path, "500000,4540000,5\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(plat::fileAge(path).addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    {
        ImportRun run(path);
        nav->Import1Click();
        EXPECT_TRUE(run.dialogs.shown.empty());
    }
    EXPECT_EQ(shapesOn(nav->fcad, "depths"), 2) << "re-imported into the emptied layer";
}

TEST_F(NavWindow, PointListThatCannotBeOpenedIsReported)
{
    start();
    const QString path = testFile("gone.xyz");
    ImportRun run(path); // the dialog would not offer it; the file vanished since
    nav->Import1Click();
    EXPECT_EQ(run.dialogs.texts(), std::vector<QString>{"Failed to open XYZ file: " + path});
    EXPECT_FALSE(eventsLog().contains("Imported XYZ"));
    // The date memory was not touched: the file, once there, is imported.
    writeBytes(path, "1 2 3\n");
    ImportRun again(path);
    nav->Import1Click();
    EXPECT_TRUE(again.dialogs.shown.empty());
    EXPECT_EQ(shapesOn(nav->fcad, "gone"), 2);
}

TEST_F(NavWindow, KmlPlacemarksBecomePointsLinesAndNames)
{
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    ASSERT_TRUE(GridToWgs84(surveyGeodesy(), 500000, 4540000, lat1, lon1));
    ASSERT_TRUE(GridToWgs84(surveyGeodesy(), 500300, 4540400, lat2, lon2));
    const std::string line = "<Placemark><name>Route</name><LineString><coordinates>" +
                             plat::formatFixed(lon1, 10) + "," + plat::formatFixed(lat1, 10) + " " +
                             plat::formatFixed(lon2, 10) + "," + plat::formatFixed(lat2, 10) +
                             "</coordinates></LineString></Placemark>\n";
    const QString path = testFile("marks.kml");
    writeBytes(path, kml(placemarkAt("Buoy &amp; chain", 500100, 4540100) + placemarkAt("", 500200, 4540200) + line));
    ImportRun run(path);
    nav->Import1Click();
    EXPECT_TRUE(run.dialogs.shown.empty());

    const auto points = shapesOnLayer<TVPoint>(nav->fcad, "marks");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0]->X, 500100, 1e-3);
    EXPECT_NEAR(points[0]->Y, 4540100, 1e-3);
    EXPECT_NEAR(points[1]->X, 500200, 1e-3);
    const auto texts = shapesOnLayer<TVText>(nav->fcad, "marks");
    ASSERT_EQ(texts.size(), 2u) << "the unnamed placemark has no text";
    EXPECT_EQ(texts[0]->Text, "Buoy & chain");
    EXPECT_EQ(texts[0]->X, points[0]->X);
    EXPECT_EQ(texts[0]->Y, points[0]->Y);
    EXPECT_EQ(texts[1]->Text, "Route");
    EXPECT_NEAR(texts[1]->X, 500000, 1e-3);
    const auto lines = shapesOnLayer<TVPolyline>(nav->fcad, "marks");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0]->Closed);
    ASSERT_EQ(lines[0]->Vertices.size(), 2u);
    EXPECT_NEAR(lines[0]->Vertices[1].X, 500300, 1e-3);
    EXPECT_NEAR(lines[0]->Vertices[1].Y, 4540400, 1e-3);
    EXPECT_TRUE(eventsLog().contains("Imported KML/KMZ: " + path + " to layer: marks"));
}

TEST_F(NavWindow, KmlPointsLandWhereTheConversionPutThemBefore)
{
    // tests/data/geodesy/grid-positions.txt under its Transverse Mercator and Lambert settings;
    // the file's points six times over (2,400 placemarks), so that several threads read it.
    start();
    const auto settings = testsupport::gridPositionSettings();
    for (const char* setting : {"ed50-tm35", "ed50-lcc2sp"}) {
        SCOPED_TRACE(setting);
        ScopedDeviceGeodesy geodesy(settings.at(setting));
        const auto expected = testsupport::gridPositions(setting);
        std::string marks;
        for (int round = 0; round < 6; ++round)
            for (std::size_t i = 0; i < expected.size(); ++i)
                marks += "<Placemark><name>" + std::to_string(round) + "-" + std::to_string(i) +
                         "</name><Point><coordinates>" + expected[i].longitude + "," + expected[i].latitude +
                         ",0</coordinates></Point></Placemark>\n";
        const QString path = testFile(QString::fromLatin1(setting) + ".kml");
        writeBytes(path, kml(marks));
        ImportRun run(path);
        nav->Import1Click();
        EXPECT_TRUE(run.dialogs.shown.empty());
        const auto points = shapesOnLayer<TVPoint>(nav->fcad, setting);
        const auto names = shapesOnLayer<TVText>(nav->fcad, setting);
        ASSERT_EQ(points.size(), 6 * expected.size());
        ASSERT_EQ(names.size(), points.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            const testsupport::GridPosition& p = expected[k % expected.size()];
            ASSERT_TRUE(points[k]->X == p.easting && points[k]->Y == p.northing)
                << k << ": " << p.latitude << " " << p.longitude << " at " << points[k]->X << " " << points[k]->Y;
            ASSERT_EQ(names[k]->Text, QString::fromStdString(std::to_string(k / expected.size()) + "-" +
                                                             std::to_string(k % expected.size())));
        }
    }
}

TEST_F(NavWindow, KmlReimportReplacesItsLayer)
{
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    const QString path = testFile("survey.kml");
    writeBytes(path, kml(placemarkAt("", 500000, 4540000) + placemarkAt("", 500100, 4540100)));
    {
        ImportRun run(path);
        nav->Import1Click();
    }
    ASSERT_EQ(shapesOn(nav->fcad, "survey"), 2);
    writeBytes(path, kml(placemarkAt("", 500500, 4540500)));
    {
        ImportRun run(path);
        nav->Import1Click();
    }
    const auto points = shapesOnLayer<TVPoint>(nav->fcad, "survey");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0]->X, 500500, 1e-3);
}

TEST_F(NavWindow, KmlImportRefusalsAndFailures)
{
    start();
    const QString marks = testFile("refused.kml");
    writeBytes(marks, kml(placemarkAt("", 500000, 4540000)));
    for (const char* empty : {"CM", "SMA"}) {
        SCOPED_TRACE(empty);
        TGeodesyTexts texts = surveyGeodesy();
        (std::string(empty) == "CM" ? texts.CM : texts.SMA).clear();
        ScopedDeviceGeodesy geodesy(texts);
        ImportRun run(marks);
        nav->Import1Click();
        EXPECT_EQ(run.dialogs.texts(), std::vector<QString>{kDatumMessage});
        EXPECT_LT(nav->fcad->LayerByName("refused"), 0) << "nothing on the map changes";
    }

    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    const QString none = testFile("none.kml");
    writeBytes(none, kml("<Folder><name>empty</name></Folder>"));
    ImportRun run(none);
    nav->Import1Click();
    EXPECT_EQ(run.dialogs.texts(), std::vector<QString>{"Failed to load KML/KMZ file: "});
    EXPECT_FALSE(eventsLog().contains("Imported KML/KMZ"));
    EXPECT_EQ(shapesOn(nav->fcad, "none"), 0);
}

TEST_F(NavWindow, DxfImportLogsItsOutcome)
{
    start();
    const QString good = testFile("plan.dxf");
    writeBytes(good, "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n0\nENDSEC\n0\nEOF\n");
    const QString bad = testFile("broken.dxf");
    writeBytes(bad, "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n");
    {
        ImportRun run(good);
        nav->Import1Click();
        EXPECT_TRUE(run.dialogs.shown.empty());
    }
    EXPECT_TRUE(eventsLog().contains("Imported DXF: " + good));
    EXPECT_EQ(shapesOn(nav->fcad, "_dxf_plan.dxf"), 1);
    EXPECT_EQ(shapesOn(nav->fcad, "plan"), 0) << "the file's own layer stays empty";
    {
        ImportRun run(bad);
        nav->Import1Click();
        EXPECT_EQ(run.dialogs.texts(), std::vector<QString>{"DXF load failed: ENTITIES section not found"});
    }
    EXPECT_TRUE(eventsLog().contains("DXF import failed: " + bad));
    EXPECT_FALSE(eventsLog().contains("Imported DXF: " + bad));
    EXPECT_EQ(CurrentProjectFile, plat::toAnsi(bad));
}

TEST_F(NavWindow, CancelledImportKeepsTheNamedLayers)
{
    start();
    nav->fcad->DeleteLayerShapes(-1);
    ImportRun run; // cancelled
    nav->Import1Click();
    for (const char* layer : {"track_fix", "varnek_usershape", "~~Varnek Vessel", "Varnek Grid"})
        EXPECT_GE(nav->fcad->LayerByName(layer), 0) << layer;
    EXPECT_TRUE(run.dialogs.shown.empty());
}

TEST_F(NavWindow, ExportedKmzComesBackAtTheSamePlacesWithTheSameNames)
{
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    TVarnekCanvas* map = nav->fcad;
    const std::vector<std::pair<double, double>> points = {{512345.678, 4567890.123}, {487654.321, 4512345.987}};
    for (const auto& [x, y] : points)
        map->AddPoint(x, y, UserShapeLayer);
    map->AddText(UserShapeLayer, "A&B", 499000.5, 4539000.25, 0);
    map->AddText(UserShapeLayer, "Buoy <7>", 501234.5, 4541234.5, 0);
    const std::vector<TWorldPoint> vertices = {{500000, 4540000}, {500100, 4540050}, {500200, 4540000}};
    map->AddPolyline(vertices, FixTrackLayer, false);
    const QString path = testFile("Round.kmz");
    {
        plat::TestFileDialogs files;
        plat::TestDialogs dialogs;
        plat::TestShell shell;
        files.results.push_back({true, path, 2});
        nav->Export1Click();
        ASSERT_TRUE(plat::fileExists(path));
    }
    ImportRun run(path);
    nav->Import1Click();
    EXPECT_TRUE(run.dialogs.shown.empty());

    const auto imported = shapesOnLayer<TVPoint>(map, "Round");
    ASSERT_EQ(imported.size(), 4u); // two points and the places of the two texts
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(imported[i]->X, points[i].first, 1e-3) << i;
        EXPECT_NEAR(imported[i]->Y, points[i].second, 1e-3) << i;
    }
    EXPECT_NEAR(imported[2]->X, 499000.5, 1e-3);
    EXPECT_NEAR(imported[2]->Y, 4539000.25, 1e-3);
    const auto texts = shapesOnLayer<TVText>(map, "Round");
    std::vector<QString> names;
    for (const TVText* t : texts)
        names.push_back(t->Text);
    EXPECT_EQ(names, (std::vector<QString>{"Point_0", "Point_1", "A&B", "Buoy <7>", "Track_2"}));
    EXPECT_NEAR(texts[3]->X, 501234.5, 1e-3);
    EXPECT_NEAR(texts[3]->Y, 4541234.5, 1e-3);
    const auto lines = shapesOnLayer<TVPolyline>(map, "Round");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]->Vertices.size(), vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_NEAR(lines[0]->Vertices[i].X, vertices[i].X, 1e-3) << i;
        EXPECT_NEAR(lines[0]->Vertices[i].Y, vertices[i].Y, 1e-3) << i;
    }
}

TEST_F(NavWindow, ExportAndImportConvertWithTheSelectedProjection)
{
    TGeodesyTexts texts = surveyGeodesy();
    texts.UseLambert = true;
    texts.LCCSP1 = "38";
    texts.LCCSP2 = "42";
    texts.LCCCP = "40";
    texts.LCCM = "31";
    texts.LCCFE = "1000000";
    texts.LCCFN = "200000";
    ScopedDeviceGeodesy geodesy(texts);
    start();
    const double e = 1012345.6, n = 310987.6;
    double lat = 0, lon = 0;
    ASSERT_TRUE(nav->ExportGridToGeographic(e, n, lat, lon));

    // The datum is WGS 84's in all but rounding, so the position is the Lambert projection's own.
    constexpr double degree = std::numbers::pi / 180;
    geodesy::LambertConformalConic lambert;
    lambert.setup2SP(6378137.0, 0.003352810681182, 40 * degree, 31 * degree, 38 * degree, 42 * degree, 1000000,
                     200000);
    double phi = 0, lambda = 0;
    ASSERT_EQ(lambert.inverse2SP(e, n, phi, lambda), 0);
    EXPECT_NEAR(lat, phi / degree, 2e-8);
    EXPECT_NEAR(lon, lambda / degree, 2e-8);

    double backE = 0, backN = 0;
    Wgs84GridConversion conversion(ReadDeviceGeodesy());
    KmlGeographicToGrid(&conversion, lat, lon, backE, backN);
    EXPECT_NEAR(backE, e, 1e-3);
    EXPECT_NEAR(backN, n, 1e-3);

    // Settings the conversion cannot read put a point at (0, 0), which the import drops.
    texts.LCCFN = "north";
    ScopedDeviceGeodesy unreadable(texts);
    Wgs84GridConversion unreadableConversion(ReadDeviceGeodesy());
    KmlGeographicToGrid(&unreadableConversion, lat, lon, backE, backN);
    EXPECT_EQ(backE, 0);
    EXPECT_EQ(backN, 0);
}
