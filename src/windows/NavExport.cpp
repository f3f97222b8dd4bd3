// The export command: the main map as a KML document, a KMZ archive or a DXF drawing.
#include "windows/unavigation.h"

#include "app/EventLog.h"
#include "app/RuntimeTranslation.h"
#include "canvas/DxfExport.h"
#include "canvas/VarnekCanvas.h"
#include "navigation/KmlExport.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/FileUtil.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "widgets/WorkBesideEvents.h"
#include "windows/DeviceGeodesy.h"
#include "windows/FileBrowser.h"

#include <QDir>
#include <algorithm>
#include <map>
#include <thread>

namespace {

const char* const kExportFilter = "Google Earth KML [*.kml]|*.kml|Google Earth KMZ [*.kmz]|*.kmz|"
                                  "AutoCAD R12 DXF [*.dxf]|*.dxf|All Files [*.*]|*.*";
const char* const kDatumMessage = "Please configure datum parameters in GPS Settings before exporting to KML/KMZ.";
const char* const kNoExportType =
    "Nothing was exported to %1: choose KML, KMZ or DXF as the type, or end the name with .kml, .kmz or .dxf.";
const char* const kExportExtensions[] = {".kml", ".kmz", ".dxf"};
const char* const kExporting = "Exporting %1 ...";

bool isExportExtension(const QString& ext)
{
    return std::find(std::begin(kExportExtensions), std::end(kExportExtensions), ext) != std::end(kExportExtensions);
}

void logEvent(const std::string& text) { AppendEventLog(text, DayEventsLogFile()); }

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

// The shape as the KML export sees it: its kind, its layer's name and its positions, as the
// map's accessors by shape number give them (a line's ends, else the vertex list).
TKmlShape kmlShape(const TVShape& s, const std::map<int, std::string>& layerNames)
{
    TKmlShape shape;
    shape.Type = s.ShapeType;
    if (const auto layer = layerNames.find(s.Layer); layer != layerNames.end())
        shape.Layer = layer->second;
    const auto* polyline = dynamic_cast<const TVPolyline*>(&s);
    if (const auto* p = dynamic_cast<const TVPoint*>(&s); p && shape.Type == skPoint) {
        shape.Points = {{p->X, p->Y}};
    } else if (const auto* t = dynamic_cast<const TVText*>(&s); t && shape.Type == skText) {
        shape.Points = {{t->X, t->Y}};
        shape.Text = utf8(plat::fromAnsi(plat::toAnsi(t->Text))); // as the system code page holds it
    } else if (const auto* l = dynamic_cast<const TVLine*>(&s); l && shape.Type == skLine) {
        shape.Points = {{l->X1, l->Y1}, {l->X2, l->Y2}};
    } else if (polyline && shape.Type == skLine && polyline->Vertices.size() >= 2) {
        shape.Points = {{polyline->Vertices.front().X, polyline->Vertices.front().Y},
                        {polyline->Vertices.back().X, polyline->Vertices.back().Y}};
    } else if (polyline) {
        shape.Points.reserve(polyline->Vertices.size());
        for (const TPolyVertex& v : polyline->Vertices)
            shape.Points.push_back({v.X, v.Y});
    }
    return shape;
}

// The map's shapes in drawing order, its soundings and the vessel, read in one pass.
TKmlExportInput kmlInput(const TVarnekCanvas& map, const QString& fileName)
{
    TKmlExportInput input;
    input.FileName = utf8(plat::extractFileName(fileName));
    std::map<int, std::string> layerNames;
    for (const TVLayer& layer : map.Layers())
        layerNames.emplace(layer.Id, utf8(layer.Name));
    input.Shapes.reserve(map.Shapes().size());
    for (const auto& shape : map.Shapes())
        input.Shapes.push_back(kmlShape(*shape, layerNames));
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
    // The map's text is taken now; the file is written and put on the disk beside the survey,
    // which a busy disk may keep waiting well beyond the pace of the survey's lines.
    const std::string text = DxfText(*fcad);
    bool written = false;
    plat::WorkProgress progress;
    plat::runBesideEvents(this, TranslatedText(kExporting).arg(plat::extractFileName(name)), progress,
                          [&] { written = WriteDxfFile(name, text); });
    if (!written) {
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
    // The map as it is now. The ports are read on this thread, so the document is built and
    // written beside the survey from this copy, while the survey's lines go on being handled.
    const TKmlExportInput input = kmlInput(*fcad, name);
    plat::WorkProgress progress;
    progress.total = KmlPositionCount(input);
    TKmlDocument doc;
    bool written = false;
    QString error;
    plat::runBesideEvents(this, TranslatedText(kExporting).arg(plat::extractFileName(name)), progress, [&] {
        // The projection is set up once for the whole map from the settings read above; the
        // positions are converted by as many threads as the processor runs at once less the
        // one the survey needs, up to eight.
        const GridWgs84Conversion conversion(geodesy);
        const auto toGeographic = [&conversion](double e, double n, double& lat, double& lon) {
            return conversion.toWgs84(e, n, lat, lon);
        };
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 9u) - 1;
        doc = BuildKmlDocument(input, toGeographic, threads, &progress.done);
        if (!doc.Converted)
            return;
        const std::string bytes = KmlFileBytes(doc.Lines);
        written = kmz ? WriteKmzFile(name, bytes, error) : WriteKmlFile(name, bytes, error);
    });
    if (!doc.Converted) {
        plat::Dialogs::get().info(kDatumMessage);
        return;
    }
    if (!written)
        throw plat::FileCreateError(("Cannot create file \"" + name + "\". " + error).toStdString());
    const std::string summary = "Exported: " + std::to_string(doc.Tracks) + " tracks, " +
                                std::to_string(doc.DepthPoints) + " depth points";
    logEvent(summary + " to " + plat::toAnsi(name));
    plat::Dialogs::get().info(QString::fromStdString(summary));
    ShowFileInFileBrowser(name);
}
