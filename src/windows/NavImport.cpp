// The import command: KML and KMZ placemarks, point lists (XYZ, TXT, CSV) and DXF drawings,
// each onto a layer named after its file.
#include "windows/unavigation.h"

#include "app/EventLog.h"
#include "canvas/VarnekCanvas.h"
#include "navigation/KmlReader.h"
#include "navigation/PointList.h"
#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "platform/Format.h"
#include "platform/TextFile.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "windows/DeviceGeodesy.h"

#include <algorithm>
#include <thread>

namespace {

// Each filter entry is a caption and its patterns separated by "|"; the import is still chosen by
// extension alone in kindOf, so a file picked under "All Files" is read by the extension it has.
const char* const kImportFilter = "KML/KMZ Files [*.kml;*.kmz]|*.kml;*.kmz|XYZ Files [*.xyz;*.txt;*.csv]|"
                                  "*.xyz;*.txt;*.csv|AutoCAD 2018 DXF [*.dxf]|*.dxf|All Files [*.*]|*.*";

void logEvent(const std::string& text) { AppendEventLog(text, DayEventsLogFile()); }

void message(const QString& text) { plat::Dialogs::get().info(text); }

enum class ImportKind { Kml, PointList, Dxf };

// The extension is compared in lower case: ".kml" and ".kmz" go to the KML reader, ".xyz", ".txt"
// and ".csv" to the point list reader, and every other extension, none included, to the DXF
// loader.
ImportKind kindOf(const QString& path)
{
    const QString ext = plat::extractFileExt(path).toLower();
    if (ext == QLatin1String(".kml") || ext == QLatin1String(".kmz"))
        return ImportKind::Kml;
    if (ext == QLatin1String(".xyz") || ext == QLatin1String(".txt") || ext == QLatin1String(".csv"))
        return ImportKind::PointList;
    return ImportKind::Dxf;
}

// (0, 0) marks a point the converter could not put on the grid, so a point that truly lies at
// exactly (0, 0) is dropped as well.
bool atOrigin(const KmlPoint& p) { return p.Easting == 0 && p.Northing == 0; }

} // namespace

// The KML reader calls this for every coordinate with the UserData it was given; ImportKml sets
// that to its own Wgs84GridConversion, which lives for the whole load.
void KmlGeographicToGrid(void* userData, double latitude, double longitude, double& easting, double& northing)
{
    // A point that cannot be converted lies at (0, 0), which the import drops.
    if (!static_cast<const Wgs84GridConversion*>(userData)->toGrid(latitude, longitude, easting, northing)) {
        easting = 0;
        northing = 0;
    }
}

// EnsureNavLayers runs after a cancelled dialog and after every import that was started, but not
// after the two early returns that only show a message.
void TFNav::Import1Click()
{
    OpenDialog1.filter = kImportFilter;
    OpenDialog1.fileMustExist = true;
    const plat::FileDialogResult chosen = plat::FileDialogs::get().open(OpenDialog1);
    if (!chosen.accepted) {
        EnsureNavLayers();
        return;
    }
    const QString path = chosen.path;
    // For example ".../survey.kml" gives the layer "survey"; files of different kinds with the
    // same base name share one layer, and each import empties it first.
    const QString layerName = plat::changeFileExt(plat::extractFileName(path), QString());
    const ImportKind kind = kindOf(path);

    // A KML file without datum parameters is refused before any layer is touched.
    if (kind == ImportKind::Kml && !HasDatumParameters(ReadDeviceGeodesy())) {
        message("Please configure datum parameters in GPS Settings before importing KML/KMZ files.");
        return;
    }
    // The dates are keyed by the ANSI path and filled by ImportPointList; a file whose
    // modification time equals the one recorded at its last import is not read again.
    if (kind == ImportKind::PointList) {
        const auto known = m_pointListDates.find(plat::toAnsi(path));
        if (known != m_pointListDates.end() && known->second == plat::fileAge(path)) {
            message("File unchanged since last import. Skipping.");
            return;
        }
    }

    // An existing layer of that name is emptied, not added to, so a repeated import replaces the
    // earlier shapes.
    int layer = fcad->LayerByName(layerName);
    if (layer >= 0)
        fcad->DeleteLayerShapes(layer);
    else
        layer = fcad->AddLayer(layerName);
    fcad->SetLayerFlags(layer, 15);

    switch (kind) {
    case ImportKind::Kml: ImportKml(path, layer, layerName); break;
    case ImportKind::PointList: ImportPointList(path, layer, layerName); break;
    // ImportDxf receives only the path; the layer prepared above is not handed to it.
    case ImportKind::Dxf: ImportDxf(path); break;
    }
    EnsureNavLayers();
}

void TFNav::ImportKml(const QString& path, int layer, const QString& layerName)
{
    // Each point is put on the grid once, as it is read, with the device settings as they
    // are now (they cannot change during the import); the placemarks are read and converted
    // by as many threads as the processor runs at once, up to eight (beyond that the reading
    // of the file's pieces keeps no more of them busy).
    Wgs84GridConversion conversion(ReadDeviceGeodesy());
    KmlReader reader;
    reader.Converter = KmlGeographicToGrid;
    reader.UserData = &conversion;
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns 0 into 1 and,
    // say, 16 into 8.
    reader.Threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // On failure the layer Import1Click just emptied stays empty and nothing is logged.
    if (!reader.LoadFile(path)) {
        message("Failed to load KML/KMZ file: " + plat::fromAnsi(reader.LastError));
        return;
    }
    for (const KmlPoint& p : reader.GetPoints())
        if (!atOrigin(p))
            fcad->AddPoint(p.Easting, p.Northing, layer);
    for (const std::vector<KmlPoint>& line : reader.GetLines()) {
        std::vector<TWorldPoint> points;
        for (const KmlPoint& p : line)
            if (!atOrigin(p))
                points.push_back({p.Easting, p.Northing});
        // A line of three points of which two failed conversion keeps one point and is not drawn.
        if (points.size() >= 2)
            fcad->AddPolyline(points, layer, false);
    }
    // Each geometry of a named placemark gets the name as text at its first point; placemarks
    // without a name get no label.
    for (const KmlPlacemark& placemark : reader.Placemarks) {
        if (placemark.Name.empty())
            continue;
        for (const KmlGeometry& geometry : placemark.Geometries)
            if (!atOrigin(geometry.Points.front()))
                fcad->AddText(layer, plat::fromAnsi(placemark.Name), geometry.Points.front().Easting,
                              geometry.Points.front().Northing, 0);
    }
    const std::string file = plat::toAnsi(path);
    logEvent("Imported KML/KMZ: " + file + " to layer: " + plat::toAnsi(layerName));
    SetCurrentFile(file);
    fcad->ZoomExtents();
}

void TFNav::ImportPointList(const QString& path, int layer, const QString& layerName)
{
    const std::string file = plat::toAnsi(path);
    plat::TextFile text;
    if (!text.open(path, plat::TextFile::Mode::Read)) {
        message("Failed to open XYZ file: " + path);
        return;
    }
    // The date is recorded once the file opens and before any line is read, so a file whose lines
    // all fail still counts as imported for the unchanged check.
    m_pointListDates[file] = plat::fileAge(path);
    int count = 0;
    std::string piece;
    TListedPoint point;
    while (text.readPiece(piece, 1024)) {
        // Pieces ReadPointListLine rejects are skipped and do not count toward the logged total.
        if (!ReadPointListLine(piece, point))
            continue;
        const int shape = fcad->AddPoint(point.X, point.Y, layer);
        // Only ids of 1 or more are styled; lower ids are taken as no shape made, and the label is
        // still added.
        if (shape >= 1) {
            fcad->SetPointExtent(shape, 1);
            fcad->SetShapeWidth(shape, 1);
        }
        // The point's Z becomes its label with two decimals, for example 3.5 shows as "3.50",
        // centred on the point by the two alignments below.
        const int label = fcad->AddText(layer, QString::fromStdString(plat::formatFixed(point.Z, 2)), point.X,
                                        point.Y, 0);
        if (label >= 1) {
            fcad->SetTextHAlign(label, 1);
            fcad->SetTextVAlign(label, 1);
        }
        ++count;
    }
    text.close();
    logEvent("Imported XYZ: " + file + " (" + std::to_string(count) + " points) to layer: " +
             plat::toAnsi(layerName));
    SetCurrentFile(file);
    fcad->ZoomExtents();
}

void TFNav::ImportDxf(const QString& path)
{
    // Unlike the other kinds, a failed DXF load shows no message; the file still becomes the
    // current file and the failure is only logged.
    const bool loaded = fcad->LoadDXF(path);
    const std::string file = plat::toAnsi(path);
    SetCurrentFile(file);
    logEvent((loaded ? "Imported DXF: " : "DXF import failed: ") + file);
}
