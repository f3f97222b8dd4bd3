// The main window's export command: KML, KMZ and DXF files of the map.
#include "NavExchangeSupport.h"

#include "navigation/GridGeographic.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "widgets/Dialogs.h"
#include "widgets/FileDialogs.h"
#include "widgets/Shell.h"

#include <QAction>
#include <zip.h>

#include <algorithm>
#include <tuple>

using namespace navtest;

namespace {

// The whole and only dialog text the datum test expects, so any change to the window's wording
// must also be made here.
const char* const kDatumMessage = "Please configure datum parameters in GPS Settings before exporting to KML/KMZ.";

// Test doubles for one export: the file dialog returns the answers queued by choose, and the
// message dialogs and the desktop shell record what the window asked of them.
struct ExportRun {
    plat::TestFileDialogs files;
    plat::TestDialogs dialogs;
    plat::TestShell shell;

    // Queues one accepted answer. The index counts from 1 in the order of the filter checked
    // below: 1 KML, 2 KMZ, 3 DXF, 4 All Files. One run may hold several answers, one for each
    // dialog the test expects, as the Save As test does.
    void choose(const QString& path, int filterIndex = 1) { files.results.push_back({true, path, filterIndex}); }
};

// Returns the inner text of each line that is a single element starting in the first column.
// Indented lines and empty elements are skipped. For example, "<name>Buoy 7</name>" is 19
// characters, the tags take 6 + 7, and 6 characters ("Buoy 7") remain.
std::vector<std::string> tagValues(const std::vector<std::string>& lines, const std::string& tag)
{
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    std::vector<std::string> out;
    // The size check also rejects a line such as "<name>", where the opening and closing tags
    // would overlap.
    for (const std::string& l : lines)
        if (l.rfind(open, 0) == 0 && l.size() > open.size() + close.size() && l.ends_with(close))
            out.push_back(l.substr(open.size(), l.size() - open.size() - close.size()));
    return out;
}

// The bytes of the archive's one entry "doc.kml"; empty when the file is not such an archive.
QByteArray kmzDocument(const QString& path)
{
    int err = 0;
    // The libzip error code in err is not read; an archive that cannot be opened simply gives an
    // empty result.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    // Any other layout, such as a second entry or a different entry name, leaves the result empty.
    if (zip_get_num_entries(z, 0) == 1 && zip_stat(z, "doc.kml", 0, &st) == 0) {
        zip_file_t* f = zip_fopen(z, "doc.kml", 0);
        // The buffer takes the size reported by stat. A short read clears it, so the caller's BOM
        // check fails instead of reading truncated bytes.
        out.resize(qsizetype(st.size));
        if (f && zip_fread(f, out.data(), st.size) != zip_int64_t(st.size))
            out.clear();
        if (f)
            zip_fclose(f);
    }
    // Reached on every path where the archive was opened.
    zip_close(z);
    return out;
}

// Latitude and longitude of a grid position with the survey settings.
std::pair<double, double> geographic(double e, double n)
{
    double lat = 0, lon = 0;
    // A conversion failure is recorded as a non-fatal test failure and leaves (0, 0). The pair is
    // (lat, lon), so callers reverse it to match KML's lon,lat order.
    EXPECT_TRUE(GridToWgs84(surveyGeodesy(), e, n, lat, lon));
    return {lat, lon};
}

} // namespace

TEST_F(NavWindow, ExportOfAnEmptyDrawingWritesTheFrameAndTheSummary)
{
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    ASSERT_TRUE(nav->fcad->GetShapeNumbers().empty());
    // The vessel position is cleared so the file holds only the document frame, whose line count
    // is checked below.
    VesselEasting = VesselNorthing = 0;
    ExportRun run;
    const QString path = testFile("Survey.kml");
    run.choose(path);
    nav->Export1->trigger();

    // Exactly one save dialog with an overwrite prompt. Its filter order defines the indices that
    // choose uses.
    ASSERT_EQ(run.files.requests.size(), 1u);
    EXPECT_TRUE(run.files.requests[0].save);
    EXPECT_TRUE(run.files.requests[0].options.overwritePrompt);
    EXPECT_EQ(run.files.requests[0].options.filter, "Google Earth KML [*.kml]|*.kml|Google Earth KMZ [*.kmz]|*.kmz|"
                                                    "AutoCAD R12 DXF [*.dxf]|*.dxf|All Files [*.*]|*.*");
    const std::vector<std::string> lines = crlfLines(path);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[3], "<name>Survey.kml</name>");
    EXPECT_EQ(lines[11], "</kml>");
    // The dialog shows only the counts; the log adds " to " and the path. Then the desktop is
    // asked to show the file itself.
    EXPECT_EQ(run.dialogs.texts(), std::vector<QString>{"Exported: 0 tracks, 0 depth points"});
    EXPECT_TRUE(eventsLog().contains("Exported: 0 tracks, 0 depth points to " + path));
    ASSERT_EQ(run.shell.calls.size(), 1u);
    EXPECT_EQ(run.shell.calls[0].what, "showFile");
    EXPECT_EQ(run.shell.calls[0].target, path);
}

TEST_F(NavWindow, AnExportedFileTheDesktopCannotShowIsToldWithItsPath)
{
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    ExportRun run;
    // The shell reports failure: the file is still written, and a second dialog names its path.
    run.shell.result = false;
    const QString path = testFile("Survey.kml");
    run.choose(path);
    nav->Export1->trigger();
    EXPECT_TRUE(plat::fileExists(path));
    EXPECT_EQ(run.dialogs.texts(), (std::vector<QString>{"Exported: 0 tracks, 0 depth points",
                                                         "The file " + path + " could not be shown in a file browser."}));
}

TEST_F(NavWindow, ExportNamesCountsAndStylesTheShapes)
{
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    TVarnekCanvas* map = nav->fcad;
    // Shapes are added in the order of the expected names. The rectangle has no vertex list, and
    // the vessel-layer point and the grid line give no placemark. The vessel placemark comes from
    // VesselEasting and VesselNorthing and is written last.
    map->AddPoint(500100, 4540100, UserShapeLayer);
    map->AddLine(500000, 4540000, 500200, 4540300, FixTrackLayer);
    map->AddText(UserShapeLayer, "Buoy 7", 500300, 4540400, 0);
    map->AddPolyline({{500000, 4540000}, {500100, 4540000}, {500100, 4540100}}, FloatTrackLayer, false);
    map->AddPolyline({{500000, 4540000}, {500050, 4540050}}, UserShapeLayer, true);
    map->AddRectangle(500000, 4540000, 500010, 4540010, UserShapeLayer); // no vertex list
    map->AddPoint(500000, 4540000, VesselLayer);
    map->AddLine(500000, 4540000, 500000, 4541000, GridLayer);
    map->AddSounding(500400, 4540500, 12.3456);
    VesselEasting = 500500;
    VesselNorthing = 4540600;
    ExportRun run;
    const QString path = testFile("Named.kml");
    run.choose(path);
    nav->Export1Click();

    const std::vector<std::string> lines = crlfLines(path);
    // The first name is the document's. The sounding 12.3456 is written with two decimals as
    // "12.35m".
    EXPECT_EQ(tagValues(lines, "name"), (std::vector<std::string>{"Named.kml", "Point_0", "Track_1", "Buoy 7",
                                                                  "Track_2", "Track_3", "12.35m", "Vessel"}));
    // Six styles for eight names: the document name and the vessel carry none. The text uses the
    // point style, and each track layer has its own style.
    EXPECT_EQ(tagValues(lines, "styleUrl"), (std::vector<std::string>{"#pointStyle", "#trackFix", "#pointStyle",
                                                                      "#trackFloat", "#trackOther", "#depthStyle"}));
    // Five shape placemarks but a count of four, so the text label is not counted among the
    // tracks.
    EXPECT_EQ(run.dialogs.texts(), std::vector<QString>{"Exported: 4 tracks, 1 depth points"});
    const auto [lat, lon] = geographic(500100, 4540100);
    // The first coordinates belong to Point_0: longitude, latitude, and an altitude of 0, each
    // with 8 decimals.
    EXPECT_EQ(tagValues(lines, "coordinates")[0],
              plat::formatFixed(lon, 8) + "," + plat::formatFixed(lat, 8) + ",0");
}

TEST_F(NavWindow, ExportEscapesTextsAndNames)
{
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    nav->fcad->AddText(UserShapeLayer, "A&B", 500000, 4540000, 0);
    nav->fcad->AddText(UserShapeLayer, "x < y", 500000, 4540000, 0);
    ExportRun run;
    const QString path = testFile("R&D.kml");
    run.choose(path);
    nav->Export1Click();
    // The file name is escaped like the shape texts: & becomes &amp; and < becomes &lt;.
    EXPECT_EQ(tagValues(crlfLines(path), "name"), (std::vector<std::string>{"R&amp;D.kml", "A&amp;B", "x &lt; y"}));
}

TEST_F(NavWindow, ExportExtensionComesFromTheNameOrTheFilter)
{
    struct Case {
        const char* typed;
        int filter;
        const char* written; // empty: nothing written, and the operator is told
        const char* kind;    // "kml", "kmz", "dxf"
    };
    // A name ending in .kml, .kmz or .dxf, in any letter case, keeps its name and sets the type
    // whatever the filter. Otherwise the filter's extension is appended, so "h.txt" with filter 1
    // becomes "h.txt.kml". All Files (filter 4) with no known ending writes nothing.
    const Case cases[] = {
        {"a", 1, "a.kml", "kml"},          {"b", 2, "b.kmz", "kmz"},         {"c", 3, "c.dxf", "dxf"},
        {"d", 4, "", ""},                  {"E.KML", 3, "E.KML", "kml"},     {"F.Kmz", 1, "F.Kmz", "kmz"},
        {"G.DXF", 1, "G.DXF", "dxf"},      {"h.txt", 1, "h.txt.kml", "kml"}, {"i.bvnx", 3, "i.bvnx.dxf", "dxf"},
        {"j.bvnx", 4, "", ""},
    };
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    nav->fcad->AddPoint(500000, 4540000, UserShapeLayer);
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets a fresh folder, so the folder listing shows only that case's output.
        const QString dir = testFile("export" + QString::number(++folder));
        QDir().mkpath(dir);
        ExportRun run;
        run.choose(dir + "/" + c.typed, c.filter);
        nav->Export1Click();
        const QStringList files = QDir(dir).entryList(QDir::Files);
        if (!*c.written) {
            EXPECT_TRUE(files.isEmpty()) << files.join(',').toStdString();
            ASSERT_EQ(run.dialogs.shown.size(), 1u);
            EXPECT_EQ(run.dialogs.shown[0].text,
                      "Nothing was exported to " + dir + "/" + c.typed
                          + ": choose KML, KMZ or DXF as the type, or end the name with .kml, .kmz or .dxf.");
            continue;
        }
        ASSERT_EQ(files, QStringList{c.written});
        const QString path = dir + "/" + c.written;
        const QByteArray bytes = bytesOf(path);
        // Signatures: KML starts with the UTF-8 byte-order mark and the XML declaration, KMZ's
        // doc.kml does the same, and DXF starts with group code 0 and SECTION, each line ending in
        // CR LF.
        if (std::string(c.kind) == "kml")
            EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml"));
        else if (std::string(c.kind) == "kmz")
            EXPECT_TRUE(kmzDocument(path).startsWith("\xEF\xBB\xBF<?xml"));
        else
            EXPECT_TRUE(bytes.startsWith("0\r\nSECTION\r\n"));
    }
}

// Save As leaves the shared dialog with the project's default extension: the
// export that follows still writes the type chosen.
TEST_F(NavWindow, ExportAfterSaveAsWritesTheChosenType)
{
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    nav->fcad->AddPoint(500000, 4540000, UserShapeLayer);
    ExportRun run;
    // With filter 1 in the project dialog, Save As appends the project extension .bvnx.
    run.choose(testFile("proj2"));
    nav->SaveAs1->trigger();
    ASSERT_TRUE(plat::fileExists(testFile("proj2.bvnx")));
    for (const auto& [typed, filter, written] : {std::tuple{"after_saveas", 1, "after_saveas.kml"},
                                                 std::tuple{"after_saveas", 2, "after_saveas.kmz"},
                                                 std::tuple{"plan", 3, "plan.dxf"}}) {
        SCOPED_TRACE(written);
        run.choose(testFile(typed), filter);
        nav->Export1->trigger();
        EXPECT_TRUE(plat::fileExists(testFile(written)));
        // The export must not take the project extension that Save As used in the shared dialog.
        EXPECT_FALSE(plat::fileExists(testFile(typed) + ".bvnx"));
    }
    EXPECT_TRUE(eventsLog().contains("Exported: 1 tracks, 0 depth points to " + testFile("after_saveas.kml")));
    // A DXF export logs its own line, not the KML summary.
    EXPECT_TRUE(eventsLog().contains("Exported DXF: " + testFile("plan.dxf")));
    // And the project commands still get their own.
    run.choose(testFile("proj3"));
    // A project save after the exports still appends .bvnx.
    nav->SaveAs1->trigger();
    EXPECT_TRUE(plat::fileExists(testFile("proj3.bvnx")));
}

TEST_F(NavWindow, KmzExportIsAnArchiveAndLeavesAKmlOfThatName)
{
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    nav->fcad->AddPoint(500000, 4540000, UserShapeLayer);
    const QString kml = testFile("Survey.kml");
    // A KML with the KMZ's base name is written beforehand. Its bytes must survive the KMZ export
    // unchanged.
    writeBytes(kml, "earlier KML");
    ExportRun run;
    run.choose(testFile("Survey.kmz"), 2);
    nav->Export1Click();
    const QByteArray doc = kmzDocument(testFile("Survey.kmz"));
    EXPECT_TRUE(doc.startsWith("\xEF\xBB\xBF<?xml")) << doc.left(40).toStdString();
    // Inside the archive, the document is named after the .kmz file.
    EXPECT_TRUE(doc.contains("<name>Survey.kmz</name>"));
    EXPECT_EQ(bytesOf(kml), QByteArray("earlier KML"));
    EXPECT_EQ(run.dialogs.texts(), std::vector<QString>{"Exported: 1 tracks, 0 depth points"});
}

TEST_F(NavWindow, ExportWithoutUsableDatumParametersShowsTheMessageAndWritesNothing)
{
    struct Case {
        const char* what;
        void (*change)(TGeodesyTexts&);
    };
    const Case cases[] = {
        {"no central meridian", [](TGeodesyTexts& t) { t.CM.clear(); }},
        {"no semi-major axis", [](TGeodesyTexts& t) { t.SMA.clear(); }},
        {"design values", [](TGeodesyTexts& t) { t = TGeodesyTexts{}; }},
        {"scale factor not a number", [](TGeodesyTexts& t) { t.SF = "one"; }},
        {"empty rotation", [](TGeodesyTexts& t) { t.RZ.clear(); }},
    };
    start();
    for (const Case& c : cases) {
        // Each bad setting is tried for both KML and KMZ. Neither one may create a file or ask the
        // shell.
        for (const char* name : {"Refused.kml", "Refused.kmz"}) {
            SCOPED_TRACE(std::string(c.what) + " " + name);
            TGeodesyTexts texts = surveyGeodesy();
            c.change(texts);
            // The changed settings apply only within this iteration.
            ScopedDeviceGeodesy geodesy(texts);
            ExportRun run;
            run.choose(testFile(name));
            nav->Export1Click();
            EXPECT_EQ(run.dialogs.texts(), std::vector<QString>{kDatumMessage});
            EXPECT_FALSE(plat::fileExists(testFile(name)));
            EXPECT_TRUE(run.shell.calls.empty());
        }
    }
    // No summary line was logged by any refused export.
    EXPECT_FALSE(eventsLog().contains("Exported:"));
}

TEST_F(NavWindow, DxfExportLogsAndShowsNothing)
{
    // No geodesy is set here: DXF keeps grid coordinates and needs no datum.
    start();
    nav->fcad->AddLine(0, 0, 10, 10, UserShapeLayer);
    ExportRun run;
    const QString path = testFile("Plan.dxf");
    run.choose(path, 3);
    nav->Export1Click();
    // A LINE entity, group code 8 and its layer name, with CR LF line ends.
    EXPECT_TRUE(bytesOf(path).contains("LINE\r\n8\r\nvarnek_usershape\r\n"));
    EXPECT_TRUE(eventsLog().contains("Exported DXF: " + path));
    EXPECT_TRUE(run.dialogs.shown.empty());
    EXPECT_TRUE(run.shell.calls.empty());
}

TEST_F(NavWindow, DxfExportThatCannotBeWrittenSaysSo)
{
    start();
    ExportRun run;
    const QString path = testFile("missing-folder/Plan.dxf");
    run.choose(path);
    // The file-creation error reaches the caller after the failure is logged. No success line
    // follows it.
    EXPECT_THROW(nav->Export1Click(), plat::FileCreateError);
    EXPECT_TRUE(eventsLog().contains("DXF export failed: " + path));
    EXPECT_FALSE(eventsLog().contains("Exported DXF"));
}

TEST_F(NavWindow, KmlThatCannotBeWrittenRaisesTheFileError)
{
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    for (const char* name : {"missing-folder/a.kml", "missing-folder/a.kmz"}) {
        SCOPED_TRACE(name);
        ExportRun run;
        run.choose(testFile(name));
        EXPECT_THROW(nav->Export1Click(), plat::FileCreateError);
        // The error is thrown before any summary dialog is shown.
        EXPECT_TRUE(run.dialogs.shown.empty());
    }
    EXPECT_FALSE(eventsLog().contains("Exported:"));
}

TEST_F(NavWindow, ExportedKmlAndKmzAreReadByGdal)
{
    // The test needs ogrinfo on the PATH; without it the test is skipped rather than failed.
    if (ogrinfoProgram().isEmpty())
        GTEST_SKIP() << "no ogrinfo (Debian: gdal-bin)";
    ScopedDeviceGeodesy geodesy(surveyGeodesy());
    start();
    TVarnekCanvas* map = nav->fcad;
    map->AddPoint(512345.678, 4567890.123, UserShapeLayer);
    map->AddPolyline({{500000, 4540000}, {501000, 4541000}, {502000, 4540500}}, FixTrackLayer, false);
    map->AddText(UserShapeLayer, "A&B", 499000.5, 4539000.25, 0);
    map->AddSounding(503000, 4542000, 7.5);
    VesselEasting = 504000;
    VesselNorthing = 4543000;
    for (const char* name : {"Gdal.kml", "Gdal.kmz"}) {
        SCOPED_TRACE(name);
        ExportRun run;
        run.choose(testFile(name));
        nav->Export1Click();
        const OgrListing listing = ogrinfo(testFile(name));
        ASSERT_TRUE(listing.ran) << listing.output.toStdString();
        // Five features: the point, the track, the text, the sounding and the vessel.
        EXPECT_EQ(listing.featureCount, 5);
        ASSERT_EQ(listing.features.size(), 5u);
        const std::vector<QString> names = {"Point_0", "Track_1", "A&B", "7.50m", "Vessel"};
        const std::vector<std::vector<std::pair<double, double>>> grid = {
            {{512345.678, 4567890.123}},
            {{500000, 4540000}, {501000, 4541000}, {502000, 4540500}},
            {{499000.5, 4539000.25}},
            {{503000, 4542000}},
            {{504000, 4543000}}};
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(i);
            const OgrFeature& f = listing.features[i];
            EXPECT_EQ(f.name, names[i]);
            // Only the second feature is a line; the others are points.
            EXPECT_EQ(f.geometry, i == 1 ? "LINESTRING" : "POINT");
            // ogrinfo lists three numbers per vertex: longitude, latitude and height.
            ASSERT_EQ(f.numbers.size(), 3 * grid[i].size());
            for (size_t k = 0; k < grid[i].size(); ++k) {
                const auto [lat, lon] = geographic(grid[i][k].first, grid[i][k].second);
                // The file has 8 decimals, so rounding moves a value by at most 0.5e-8, which is
                // this tolerance of 5e-9 degrees.
                EXPECT_NEAR(f.numbers[3 * k], lon, 5e-9);
                EXPECT_NEAR(f.numbers[3 * k + 1], lat, 5e-9);
                // Every exported height is written as 0.
                EXPECT_EQ(f.numbers[3 * k + 2], 0);
            }
        }
    }
}
