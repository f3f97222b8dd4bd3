// The KML document of the map export, and its KML and KMZ files.
#include "navigation/KmlExport.h"

#include "platform/Format.h"

#include <QSaveFile>
#include <zip.h>


namespace {

const char* const kIconHost = "https://maps.google.com";

std::string icon(const char* path) { return std::string(kIconHost) + path; }

std::string trackStyle(const std::string& layer)
{
    if (layer == "track_fix")
        return "#trackFix";
    if (layer == "track_float")
        return "#trackFloat";
    if (layer == "track_nofix")
        return "#trackNofix";
    return "#trackOther";
}

class KmlBuilder {
public:
    explicit KmlBuilder(const TKmlGridToGeographic& toGeographic) : m_toGeographic(toGeographic) {}

    TKmlDocument Build(const TKmlExportInput& input)
    {
        Header(input.FileName);
        for (const TKmlShape& shape : input.Shapes)
            Shape(shape);
        for (const TKmlSounding& s : input.Soundings) {
            PointPlacemark(plat::formatFixed(s.Depth, 2, 5) + "m", "#depthStyle", s.X, s.Y);
            ++m_doc.DepthPoints;
        }
        if (input.VesselEasting != 0 || input.VesselNorthing != 0)
            Vessel(input.VesselEasting, input.VesselNorthing);
        Add("</Document>");
        Add("</kml>");
        if (!m_doc.Converted)
            m_doc.Lines.clear();
        return std::move(m_doc);
    }

private:
    void Add(std::string line) { m_doc.Lines.push_back(std::move(line)); }

    void Header(const std::string& fileName)
    {
        Add("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        Add("<kml xmlns=\"http://www.opengis.net/kml/2.2\">");
        Add("<Document>");
        Add("<name>" + KmlEscape(fileName) + "</name>");
        for (const char* track : {"<Style id=\"trackFix\"><LineStyle><color>ff00ff00</color>",
                                  "<Style id=\"trackFloat\"><LineStyle><color>ff00ffff</color>",
                                  "<Style id=\"trackNofix\"><LineStyle><color>ff0000ff</color>",
                                  "<Style id=\"trackOther\"><LineStyle><color>ffff00ff</color>"})
            Add(std::string(track) + "<width>2</width></LineStyle></Style>");
        Add("<Style id=\"depthStyle\"><IconStyle><scale>0.5</scale><Icon><href>" +
            icon("/mapfiles/kml/shapes/shaded_dot.png") + "</href></Icon></IconStyle></Style>");
        Add("<Style id=\"pointStyle\"><IconStyle><scale>0.6</scale><Icon><href>" +
            icon("/mapfiles/kml/shapes/placemark_circle.png") + "</href></Icon></IconStyle></Style>");
    }

    // "lon,lat,0"; a position that cannot be converted spoils the whole document.
    std::string Coordinate(double x, double y)
    {
        double lat = 0, lon = 0;
        if (!m_toGeographic(x, y, lat, lon))
            m_doc.Converted = false;
        return plat::formatFixed(lon, 8) + "," + plat::formatFixed(lat, 8) + ",0";
    }

    void PointPlacemark(const std::string& name, const char* style, double x, double y)
    {
        Add("<Placemark>");
        Add("<name>" + name + "</name>");
        Add(std::string("<styleUrl>") + style + "</styleUrl>");
        Add("<Point>");
        Add("<coordinates>" + Coordinate(x, y) + "</coordinates>");
        Add("</Point>");
        Add("</Placemark>");
    }

    void Shape(const TKmlShape& shape)
    {
        if (shape.Layer == kKmlVesselLayer || shape.Layer == kKmlGridLayer)
            return;
        const std::string style = trackStyle(shape.Layer);
        if (shape.Type == 17 || shape.Type == 11) {
            if (shape.Points.empty())
                return;
            const bool text = shape.Type == 11;
            PointPlacemark(text ? KmlEscape(shape.Text) : "Point_" + std::to_string(m_doc.Tracks), "#pointStyle",
                           shape.Points[0].X, shape.Points[0].Y);
            if (!text)
                ++m_doc.Tracks;
            return;
        }
        if (shape.Points.size() < 2)
            return;
        Add("<Placemark>");
        Add("<name>Track_" + std::to_string(m_doc.Tracks) + "</name>");
        Add("<styleUrl>" + style + "</styleUrl>");
        Add("<LineString>");
        std::string coordinates;
        for (const TKmlGridPoint& p : shape.Points)
            coordinates += (coordinates.empty() ? "" : " ") + Coordinate(p.X, p.Y);
        if (shape.Type == 3) {
            Add("<coordinates>" + coordinates + "</coordinates>");
        } else {
            Add("<coordinates>");
            Add(coordinates);
            Add("</coordinates>");
        }
        Add("</LineString>");
        Add("</Placemark>");
        ++m_doc.Tracks;
    }

    void Vessel(double x, double y)
    {
        Add("<Placemark>");
        Add("<name>Vessel</name>");
        Add("<Style><IconStyle><Icon><href>" + icon("/mapfiles/kml/shapes/sailing.png") +
            "</href></Icon></IconStyle></Style>");
        Add("<Point>");
        Add("<coordinates>" + Coordinate(x, y) + "</coordinates>");
        Add("</Point>");
        Add("</Placemark>");
    }

    const TKmlGridToGeographic& m_toGeographic;
    TKmlDocument m_doc;
};

// The bytes of a zip archive holding one entry; empty on failure.
std::string zipOneEntry(const char* entryName, const std::string& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (buffer)
            zip_source_free(buffer);
        return {};
    }
    zip_source_keep(buffer); // read back after the archive is closed
    zip_source_t* entry = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const bool added = entry && zip_file_add(archive, entryName, entry, ZIP_FL_ENC_UTF_8) >= 0;
    if (!added) {
        if (entry)
            zip_source_free(entry);
        zip_discard(archive);
        zip_source_free(buffer);
        return {};
    }
    std::string out;
    if (zip_close(archive) != 0) {
        zip_discard(archive);
    } else if (zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t n = 0;
        while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            out.append(chunk, size_t(n));
        if (n < 0)
            out.clear();
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

} // namespace

TKmlDocument BuildKmlDocument(const TKmlExportInput& input, const TKmlGridToGeographic& toGeographic)
{
    return KmlBuilder(toGeographic).Build(input);
}

std::string KmlEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string KmlFileBytes(const std::vector<std::string>& lines)
{
    std::string out = "\xEF\xBB\xBF";
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

bool WriteKmlFile(const QString& path, const std::string& bytes, QString& error)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) &&
        file.commit())
        return true;
    error = file.errorString();
    return false;
}

bool WriteKmzFile(const QString& path, const std::string& bytes, QString& error)
{
    const std::string archive = zipOneEntry("doc.kml", bytes);
    if (archive.empty()) {
        error = QStringLiteral("The KMZ archive could not be made");
        return false;
    }
    return WriteKmlFile(path, archive, error);
}
