// The KML document of the map export, and its KML and KMZ files.
#include "navigation/KmlExport.h"

#include "platform/Format.h"

#include <QSaveFile>
#include <zip.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <span>
#include <thread>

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

// The positions of a shape that the document holds: a point's or a text's position, a line's
// ends, a vertex shape's vertices; none for a shape the export leaves out.
std::span<const TKmlGridPoint> exportedPositions(const TKmlShape& shape)
{
    // Shapes of these two layers get no positions, so Shape() writes nothing for them and
    // documentPositions() converts nothing for them.
    if (shape.Layer == kKmlVesselLayer || shape.Layer == kKmlGridLayer)
        return {};
    // Point and text shapes give only their first position; with an empty Points the span is empty
    // and the shape is skipped.
    if (shape.Type == 17 || shape.Type == 11)
        return std::span(shape.Points).first(std::min<std::size_t>(shape.Points.size(), 1));
    // A line or vertex shape with fewer than two positions is left out, e.g. a rectangle whose
    // Points is empty.
    if (shape.Points.size() < 2)
        return {};
    return shape.Points;
}

bool hasVessel(const TKmlExportInput& input) { return input.VesselEasting != 0 || input.VesselNorthing != 0; }

// Every position of the document, in the document's order.
std::vector<TKmlGridPoint> documentPositions(const TKmlExportInput& input)
{
    std::vector<TKmlGridPoint> out;
    // KmlPositionCount() applies the same rules through exportedPositions(), so the reserve
    // matches the final size exactly.
    out.reserve(KmlPositionCount(input));
    for (const TKmlShape& shape : input.Shapes)
        for (const TKmlGridPoint& p : exportedPositions(shape))
            out.push_back(p);
    // Soundings come after all shapes and the vessel comes last; KmlBuilder consumes positions in
    // this same order, so the two orders must be changed together.
    for (const TKmlSounding& s : input.Soundings)
        out.push_back({s.X, s.Y});
    if (hasVessel(input))
        out.push_back({input.VesselEasting, input.VesselNorthing});
    return out;
}

// Converted stays false for a position whose conversion returned false, and that spoils the whole
// document in AppendCoordinate().
struct Geographic {
    double Latitude = 0;
    double Longitude = 0;
    bool Converted = false;
};

// The positions converted by up to `threads` threads, each taking the next run of positions
// not yet taken.
std::vector<Geographic> convertAll(const std::vector<TKmlGridPoint>& positions, const TKmlGridToGeographic& convert,
                                   unsigned threads, std::atomic<std::size_t>* converted)
{
    // Each fetch_add hands one thread the next 1024 indices; 2500 positions give runs starting at
    // 0, 1024 and 2048, the last ending at 2500.
    constexpr std::size_t kRun = 1024;
    std::vector<Geographic> out(positions.size());
    std::atomic<std::size_t> next = 0;
    std::mutex failedMutex;
    std::exception_ptr failed;
    const auto work = [&] {
        try {
            // fetch_add may go past the size by up to a run per thread; the loop test stops there.
            // Each index is written by one thread only, so out needs no lock.
            for (std::size_t from = next.fetch_add(kRun); from < positions.size(); from = next.fetch_add(kRun)) {
                const std::size_t to = std::min(from + kRun, positions.size());
                for (std::size_t i = from; i < to; ++i)
                    out[i].Converted = convert(positions[i].X, positions[i].Y, out[i].Latitude, out[i].Longitude);
                // The shared counter grows once per run, so a reader sees progress in steps of up
                // to 1024.
                if (converted)
                    *converted += to - from;
            }
        } catch (...) {
            next = positions.size(); // the others stop at their next run
            // Only the first exception is kept; later ones from other threads are dropped.
            const std::lock_guard lock(failedMutex);
            if (!failed)
                failed = std::current_exception();
        }
    };
    // For 2500 positions this is 3; for none it is 0, so no helper starts and work() returns at
    // once because 0 is not below 0.
    const std::size_t runs = (positions.size() + kRun - 1) / kRun;
    std::vector<std::thread> helpers;
    // The calling thread works too, so helpers number min(max(threads, 1), runs) - 1; 8 threads
    // over 3 runs start 2 helpers.
    for (std::size_t i = 1; i < std::min<std::size_t>(std::max(threads, 1u), runs); ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers)
        t.join();
    // The exception is rethrown only after every thread has joined, so no thread still writes into
    // out when it leaves.
    if (failed)
        std::rethrow_exception(failed);
    return out;
}

// Writes the document's lines while taking converted positions one by one through m_next, so
// shapes, soundings and the vessel must be visited in the order and with the filters that
// documentPositions() used.
class KmlBuilder {
public:
    // Holds a reference only; in BuildKmlDocument the position vector outlives the temporary
    // builder.
    explicit KmlBuilder(const std::vector<Geographic>& positions) : m_positions(positions) {}

    TKmlDocument Build(const TKmlExportInput& input)
    {
        Header(input.FileName);
        for (const TKmlShape& shape : input.Shapes)
            Shape(shape);
        for (const TKmlSounding& s : input.Soundings) {
            // The placemark's name is the formatted depth followed by "m".
            PointPlacemark(plat::formatFixed(s.Depth, 2, 5) + "m", "#depthStyle");
            ++m_doc.DepthPoints;
        }
        if (hasVessel(input))
            Vessel();
        Add("</Document>");
        Add("</kml>");
        // Tracks and DepthPoints keep their counts even when the lines are dropped.
        if (!m_doc.Converted)
            m_doc.Lines.clear();
        // m_doc is moved out, so each builder builds one document.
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

    // "lon,lat,0" of the document's next position; one that could not be converted spoils the
    // whole document.
    void AppendCoordinate(std::string& out)
    {
        // m_next advances on every call, including for a position that failed, so the positions
        // after it stay aligned.
        const Geographic& g = m_positions[m_next++];
        if (!g.Converted)
            m_doc.Converted = false;
        // Longitude comes first, as KML writes coordinates, each with 8 decimals.
        plat::appendFixed(out, g.Longitude, 8);
        out += ',';
        plat::appendFixed(out, g.Latitude, 8);
        out += ",0";
    }

    std::string CoordinatesLine()
    {
        std::string line = "<coordinates>";
        AppendCoordinate(line);
        return line + "</coordinates>";
    }

    void PointPlacemark(const std::string& name, const char* style)
    {
        Add("<Placemark>");
        Add("<name>" + name + "</name>");
        Add(std::string("<styleUrl>") + style + "</styleUrl>");
        Add("<Point>");
        Add(CoordinatesLine());
        Add("</Point>");
        Add("</Placemark>");
    }

    void Shape(const TKmlShape& shape)
    {
        const std::span<const TKmlGridPoint> positions = exportedPositions(shape);
        if (positions.empty())
            return;
        // A text placemark is named by its escaped text and does not count in Tracks; a point is
        // named by the current count, e.g. "Point_3" when three tracks or points were written
        // before it.
        if (shape.Type == 17 || shape.Type == 11) {
            const bool text = shape.Type == 11;
            PointPlacemark(text ? KmlEscape(shape.Text) : "Point_" + std::to_string(m_doc.Tracks), "#pointStyle");
            if (!text)
                ++m_doc.Tracks;
            return;
        }
        Add("<Placemark>");
        Add("<name>Track_" + std::to_string(m_doc.Tracks) + "</name>");
        Add("<styleUrl>" + trackStyle(shape.Layer) + "</styleUrl>");
        Add("<LineString>");
        std::string coordinates;
        // Coordinates are joined by single blanks, e.g. "lon1,lat1,0 lon2,lat2,0" for a line.
        for (std::size_t i = 0; i < positions.size(); ++i) {
            if (i > 0)
                coordinates += ' ';
            AppendCoordinate(coordinates);
        }
        // A line shape keeps its coordinates on the tag line; other shapes put them on a line of
        // their own between tag lines.
        if (shape.Type == 3) {
            Add("<coordinates>" + coordinates + "</coordinates>");
        } else {
            Add("<coordinates>");
            Add(std::move(coordinates));
            Add("</coordinates>");
        }
        Add("</LineString>");
        Add("</Placemark>");
        ++m_doc.Tracks;
    }

    void Vessel()
    {
        Add("<Placemark>");
        Add("<name>Vessel</name>");
        Add("<Style><IconStyle><Icon><href>" + icon("/mapfiles/kml/shapes/sailing.png") +
            "</href></Icon></IconStyle></Style>");
        Add("<Point>");
        Add(CoordinatesLine());
        Add("</Point>");
        Add("</Placemark>");
    }

    const std::vector<Geographic>& m_positions;
    std::size_t m_next = 0;
    TKmlDocument m_doc;
};

// The bytes of a zip archive holding one entry; empty on failure.
std::string zipOneEntry(const char* entryName, const std::string& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer source receives the archive; ZIP_TRUNCATE starts a new archive in it.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (buffer)
            zip_source_free(buffer);
        return {};
    }
    // The extra reference keeps the buffer from being freed when zip_close releases the archive's
    // reference.
    zip_source_keep(buffer); // read back after the archive is closed
    // The entry refers to bytes without copying, and zip_close reads it, so bytes must stay alive
    // until then.
    zip_source_t* entry = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const bool added = entry && zip_file_add(archive, entryName, entry, ZIP_FL_ENC_UTF_8) >= 0;
    if (!added) {
        // An entry that was not added still belongs to this code and is freed here.
        if (entry)
            zip_source_free(entry);
        zip_discard(archive);
        zip_source_free(buffer);
        return {};
    }
    std::string out;
    // zip_close writes the archive into buffer; only on success is the buffer opened and read back
    // in 64 KiB chunks.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
    } else if (zip_source_open(buffer) == 0) {
        char chunk[65536];
        zip_int64_t n = 0;
        while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            out.append(chunk, size_t(n));
        // A read error yields empty output, which WriteKmzFile treats as failure.
        if (n < 0)
            out.clear();
        zip_source_close(buffer);
    }
    // Drops the reference taken by zip_source_keep.
    zip_source_free(buffer);
    return out;
}

} // namespace

// Every position is converted before any line is written; the builder then reads the results in
// document order.
TKmlDocument BuildKmlDocument(const TKmlExportInput& input, const TKmlGridToGeographic& toGeographic,
                              unsigned threads, std::atomic<std::size_t>* converted)
{
    const std::vector<Geographic> positions = convertAll(documentPositions(input), toGeographic, threads, converted);
    return KmlBuilder(positions).Build(input);
}

std::size_t KmlPositionCount(const TKmlExportInput& input)
{
    // Must agree with documentPositions(): soundings, one for a vessel, plus each shape's exported
    // positions.
    std::size_t count = input.Soundings.size() + (hasVessel(input) ? 1 : 0);
    for (const TKmlShape& shape : input.Shapes)
        count += exportedPositions(shape).size();
    return count;
}

// Only these three characters change, e.g. "A&B" becomes "A&amp;B"; quotes pass unchanged.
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
    // The 3 bytes of the mark plus 2 line-end bytes per line; lines of 10 and 5 bytes give 22.
    std::size_t size = 3;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    out = "\xEF\xBB\xBF";
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

bool WriteKmlFile(const QString& path, const std::string& bytes, QString& error)
{
    QSaveFile file(path);
    // Without a temporary file the open fails instead of writing straight into the target, so an
    // earlier file is not half overwritten.
    file.setDirectWriteFallback(false);
    // A short write skips commit(), and the unsaved QSaveFile then discards its temporary file.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) &&
        file.commit())
        return true;
    error = file.errorString();
    return false;
}

bool WriteKmzFile(const QString& path, const std::string& bytes, QString& error)
{
    // The whole archive is made in memory first, then written through WriteKmlFile, so the target
    // is replaced the same way.
    const std::string archive = zipOneEntry("doc.kml", bytes);
    if (archive.empty()) {
        error = QStringLiteral("The KMZ archive could not be made");
        return false;
    }
    return WriteKmlFile(path, archive, error);
}
