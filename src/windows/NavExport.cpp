// The export command: the main map as a KML document, a KMZ archive or a DXF drawing.
#include "windows/unavigation.h"

#include "app/EventLog.h"
#include "app/RuntimeTranslation.h"
#include "canvas/VarnekCanvas.h"
#include "navigation/KmlExport.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/FileUtil.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "windows/DeviceGeodesy.h"
#include "windows/FileBrowser.h"

#include <QDir>
#include <algorithm>

namespace {

const char* const kExportFilter = "Google Earth KML [*.kml]|*.kml|Google Earth KMZ [*.kmz]|*.kmz|"
                                  "AutoCAD R12 DXF [*.dxf]|*.dxf|All Files [*.*]|*.*";
const char* const kDatumMessage = "Please configure datum parameters in GPS Settings before exporting to KML/KMZ.";
const char* const kNoExportType =
    "Nothing was exported to %1: choose KML, KMZ or DXF as the type, or end the name with .kml, .kmz or .dxf.";
const char* const kExportExtensions[] = {".kml", ".kmz", ".dxf"};

bool isExportExtension(const QString& ext)
{
    return std::find(std::begin(kExportExtensions), std::end(kExportExtensions), ext) != std::end(kExportExtensions);
}

void logEvent(const std::string& text) { AppendEventLog(text, DayEventsLogFile()); }

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

// The shape as the KML export sees it: its kind, its layer's name and its positions.
TKmlShape kmlShape(const TVarnekCanvas& map, int number)
{
    TKmlShape shape;
    shape.Type = map.GetShapeType(number);
    if (const TVLayer* layer = map.FindLayer(map.GetShapeLayer(number)))
        shape.Layer = utf8(layer->Name);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;
    if (shape.Type == 17 && map.GetPointXY(number, x1, y1)) {
        shape.Points = {{x1, y1}};
    } else if (shape.Type == 11 && map.GetTextData(number, x1, y1, text)) {
        shape.Points = {{x1, y1}};
        shape.Text = utf8(plat::fromAnsi(text));
    } else if (shape.Type == 3 && map.GetLineEnds(number, x1, y1, x2, y2)) {
        shape.Points = {{x1, y1}, {x2, y2}};
    } else {
        const int count = map.GetVertexCount(number);
        for (int i = 0; i < count; ++i)
            shape.Points.push_back({map.GetVertexX(number, i), map.GetVertexY(number, i)});
    }
    return shape;
}

TKmlExportInput kmlInput(const TVarnekCanvas& map, const QString& fileName)
{
    TKmlExportInput input;
    input.FileName = utf8(plat::extractFileName(fileName));
    for (int number : map.GetShapeNumbers())
        input.Shapes.push_back(kmlShape(map, number));
    for (const TSoundingPoint& s : map.SoundingPoints())
        input.Soundings.push_back({s.X, s.Y, s.Depth});
    input.VesselEasting = VesselEasting;
    input.VesselNorthing = VesselNorthing;
    return input;
}

} // namespace

bool TFNav::ExportGridToGeographic(double easting, double northing, double& latitude, double& longitude) const
{
    return GridToWgs84(ReadDeviceGeodesy(), easting, northing, latitude, longitude);
}

void TFNav::Export1Click()
{
    // The dialog is shared with the project commands: the export's type comes from
    // the name or the filter, never from a project's default extension.
    SaveDialog1.filter = kExportFilter;
    SaveDialog1.defaultExt.clear();
    SaveDialog1.overwritePrompt = true;
    const plat::FileDialogResult chosen = plat::FileDialogs::get().save(SaveDialog1);
    if (!chosen.accepted)
        return;
    QString name = chosen.path;
    QString ext = plat::extractFileExt(name).toLower();
    // A name without one of the export's extensions gets the chosen type's.
    if (!isExportExtension(ext) && chosen.filterIndex >= 1 && chosen.filterIndex <= 3) {
        ext = kExportExtensions[chosen.filterIndex - 1];
        name += ext;
    }
    if (ext == QLatin1String(".dxf"))
        ExportDxf(name);
    else if (ext == QLatin1String(".kml") || ext == QLatin1String(".kmz"))
        ExportKml(name, ext == QLatin1String(".kmz"));
    else
        plat::Dialogs::get().info(TranslatedText(kNoExportType).arg(QDir::toNativeSeparators(name)));
}

void TFNav::ExportDxf(const QString& name)
{
    const std::string ansi = plat::toAnsi(name);
    if (!fcad->SaveDXF(name)) {
        logEvent("DXF export failed: " + ansi);
        throw plat::FileCreateError("Cannot create file \"" + name.toStdString() + "\".");
    }
    logEvent("Exported DXF: " + ansi);
}

void TFNav::ExportKml(const QString& name, bool kmz)
{
    // Parameters the conversion cannot read would give placemarks without positions.
    const TGeodesyTexts geodesy = ReadDeviceGeodesy();
    if (!HasDatumParameters(geodesy) || !GeodesyReadable(geodesy)) {
        plat::Dialogs::get().info(kDatumMessage);
        return;
    }
    // The settings are read and the projection set up once for the whole map.
    const GridWgs84Conversion conversion(geodesy);
    const auto toGeographic = [&conversion](double e, double n, double& lat, double& lon) {
        return conversion.toWgs84(e, n, lat, lon);
    };
    const TKmlDocument doc = BuildKmlDocument(kmlInput(*fcad, name), toGeographic);
    if (!doc.Converted) {
        plat::Dialogs::get().info(kDatumMessage);
        return;
    }
    const std::string bytes = KmlFileBytes(doc.Lines);
    QString error;
    if (!(kmz ? WriteKmzFile(name, bytes, error) : WriteKmlFile(name, bytes, error)))
        throw plat::FileCreateError(("Cannot create file \"" + name + "\". " + error).toStdString());
    const std::string summary = "Exported: " + std::to_string(doc.Tracks) + " tracks, " +
                                std::to_string(doc.DepthPoints) + " depth points";
    logEvent(summary + " to " + plat::toAnsi(name));
    plat::Dialogs::get().info(QString::fromStdString(summary));
    ShowFileInFileBrowser(name);
}
