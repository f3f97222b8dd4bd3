// KML placemarks found by their tag texts; KMZ archives read in memory with libzip.
#include "navigation/KmlReader.h"

#include "navigation/KmlCharacterData.h"
#include "navigation/KmlCoordinates.h"
#include "navigation/KmlElements.h"
#include "navigation/KmlPlacemarkBatches.h"
#include "navigation/KmlPlacemarkPieces.h"
#include "navigation/Utf8Check.h"

#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "platform/Locations.h"
#include "platform/StringList.h"

#include <QFile>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Appends the geometries of one kind in a placemark: every element between `open` and `close`
// whose coordinates hold a point. `points` is room the points are read into first.
template <size_t O, size_t C>
void readGeometries(std::string_view placemark, const char (&open)[O], const char (&close)[C], int kind,
                    std::vector<KmlPoint>& points, std::vector<KmlGeometry>& into)
{
    std::string_view element;
    size_t pos = 0;
    // pos is both the start and the `next` output, so each pass resumes after the previous closing
    // tag.
    while (nav::findKmlElement(placemark, open, close, pos, element, pos)) {
        std::string_view coordinates;
        size_t unused = 0;
        // Only the first coordinates element inside is read, so a polygon with several boundaries
        // keeps only the first ring.
        if (!nav::findKmlElement(element, "<coordinates>", "</coordinates>", 0, coordinates, unused))
            continue;
        // points is reused across geometries and placemarks to keep its capacity, while assign
        // gives each geometry a vector sized to its points.
        points.clear();
        nav::readKmlCoordinates(coordinates, points);
        if (points.empty())
            continue;
        KmlGeometry& geometry = into.emplace_back();
        geometry.Kind = kind;
        geometry.Points.assign(points.begin(), points.end()); // no room to spare
    }
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // Comparing as QString folds non-ASCII letters too; "DOC.KML" matches "doc.kml".
    return QString::fromUtf8(a.data(), qsizetype(a.size())).compare(QString::fromUtf8(b.data(), qsizetype(b.size())),
                                                                     Qt::CaseInsensitive) == 0;
}

bool endsWithNoCase(std::string_view name, std::string_view suffix)
{
    return name.size() >= suffix.size() && equalsNoCase(name.substr(name.size() - suffix.size()), suffix);
}

// An entry of the archive's top folder (no folder part, not a folder itself).
bool isTopLevelFile(std::string_view name)
{
    // Names holding either kind of slash lie in a folder and are skipped.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

bool isZipArchive(const QByteArray& bytes) { return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06"); }

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Index of "doc.kml" at the top of the archive, else of its first ".kml" file there; -1 for none.
zip_int64_t findKmlEntry(zip_t* archive)
{
    // A top-level doc.kml wins wherever it lies: entries "a.kml" and "DOC.KML" give index 1.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    zip_int64_t firstKml = -1;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive, zip_uint64_t(i), 0);
        if (!raw || !isTopLevelFile(raw))
            continue;
        const std::string_view name(raw);
        if (equalsNoCase(name, "doc.kml"))
            return i;
        if (firstKml < 0 && endsWithNoCase(name, ".kml"))
            firstKml = i;
    }
    return firstKml;
}

enum class EntryRead { Done, Failed, TooLarge };

// Unpacks the entry, reading no more than one byte past the ceiling whatever size the archive
// states for it.
EntryRead readEntry(zip_t* archive, zip_int64_t index, std::size_t maxBytes, QByteArray& out)
{
    std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, zip_uint64_t(index), 0));
    if (!file)
        return EntryRead::Failed;
    char buffer[65536];
    for (;;) {
        // One byte more than the allowance is requested so a read past the ceiling proves the
        // entry too large; ceiling 10 with 8 read gives room 3.
        const std::size_t room = maxBytes - std::size_t(out.size()) + 1;
        const zip_int64_t n = zip_fread(file.get(), buffer, std::min<std::size_t>(sizeof buffer, room));
        if (n < 0)
            return EntryRead::Failed;
        if (n == 0)
            return EntryRead::Done;
        out.append(buffer, qsizetype(n));
        // The partial text is dropped, so a caller never sees a cut-off document.
        if (std::size_t(out.size()) > maxBytes) {
            out.clear();
            return EntryRead::TooLarge;
        }
    }
}

} // namespace

bool KmlReader::LoadFile(const QString& path)
{
    Placemarks.clear();
    LastError.clear();
    if (!plat::fileExists(path)) {
        LastError = "File not found: " + plat::toAnsi(path);
        return false;
    }
    QFile file(path);
    // The extension is compared in lower case, so ".KMZ" counts.
    const bool kmz = plat::extractFileExt(path).toLower() == QLatin1String(".kmz");
    if (!file.open(QIODevice::ReadOnly)) {
        // An unopenable .kmz reports a copy failure; any other file goes to ParseKml with empty
        // text, which sets "Empty KML content".
        if (kmz) {
            LastError = "Failed to copy KMZ file";
            return false;
        }
        return ParseKml({}); // read as a file without text
    }
    // peek() leaves the position unchanged; a .kmz without an archive signature is read as plain
    // KML text.
    if (kmz && isZipArchive(file.peek(4))) {
        QByteArray kml;
        if (!ExtractKmz(file.readAll(), kml))
            return false;
        return ParseBytes(kml, true);
    }
    // False means the text needs decoding or the streamed read was incomplete or held malformed
    // UTF-8, so the whole file is read again from its start.
    if (ReadPieces(file))
        return !Placemarks.empty();
    file.seek(0);
    return ParseBytes(file.readAll(), false);
}

bool KmlReader::ReadPieces(QFile& file)
{
    using Encoding = plat::StringList::Encoding;
    qsizetype markSize = 0;
    // markSize is the length of any byte-order mark, skipped by the seek below.
    const Encoding encoding = plat::StringList::markedEncoding(file.peek(3), &markSize);
    const bool utf8CodePage = plat::Locations::get().codePage == plat::CodePage::Utf8;
    // UTF-16 text, or marked UTF-8 under another code page, must be decoded and cannot be searched
    // where it lies.
    if (encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE || (encoding == Encoding::Utf8 && !utf8CodePage))
        return false;

    // The bytes read must be the text as written: UTF-8 text must hold no malformed sequence.
    std::size_t bytes = 0;
    nav::Utf8Check check;
    file.seek(markSize);
    nav::KmlPlacemarkPieces pieces(file, ReadPieceBytes);
    // Every byte read is counted, even in text without placemarks, so an empty file can be told
    // apart from one with none.
    pieces.onPiece = [&](std::string_view piece) {
        bytes += piece.size();
        if (utf8CodePage)
            check.add(piece);
    };
    nav::KmlPlacemarkBatches batches(ReadElement(), Threads, ReadPieceBytes);
    std::string_view body;
    while (pieces.next(body))
        batches.add(body);
    std::vector<KmlPlacemark> placemarks = batches.finish();
    // finish() runs first so all reads are over; the placemarks are then dropped if the device
    // failed or the UTF-8 was malformed.
    if (pieces.failed() || !check.valid())
        return false;
    Placemarks = std::move(placemarks);
    // An empty file still returns true, and LoadFile then returns false because Placemarks is
    // empty.
    if (bytes == 0)
        LastError = "Empty KML content";
    return true;
}

bool KmlReader::ParseBytes(const QByteArray& bytes, bool archive)
{
    // The bytes are searched where they lie unless they must be decoded first.
    const std::optional<std::string_view> asWritten = KmlTextAsWritten(bytes);
    // decoded lives to the end of this function because text may view it.
    const std::string decoded = asWritten ? std::string() : KmlTextFromBytes(bytes);
    const std::string_view text = asWritten ? *asWritten : std::string_view(decoded);
    if (archive && text.empty())
        return false; // an archive's document without text reads nothing and reports nothing
    return ParseKml(text);
}

bool KmlReader::ExtractKmz(const QByteArray& archive, QByteArray& kml)
{
    zip_error_t error;
    zip_error_init(&error);
    // The source views the caller's bytes without copying them, so archive must outlive zip.
    zip_source_t* source = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    std::unique_ptr<zip_t, ZipCloser> zip(source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
    zip_error_fini(&error);
    if (!zip) {
        // When opening fails the archive does not own the source, so it is freed here.
        if (source)
            zip_source_free(source);
        LastError = "Failed to copy KMZ file";
        return false;
    }
    const zip_int64_t entry = findKmlEntry(zip.get());
    if (entry < 0) {
        LastError = "No KML file found in KMZ archive";
        return false;
    }
    switch (readEntry(zip.get(), entry, MaxKmlEntryBytes, kml)) {
    case EntryRead::Done:
        return true;
    case EntryRead::Failed:
        LastError = "Failed to read extracted KML file";
        return false;
    case EntryRead::TooLarge:
        // The shift gives whole MiB rounded down; 256 << 20 reads "256 MB".
        LastError = "KML file too large: the archive's KML document unpacks to more than " +
                    std::to_string(MaxKmlEntryBytes >> 20) + " MB";
        return false;
    }
    return false;
}

bool KmlReader::ParseKml(std::string_view text)
{
    Placemarks.clear();
    LastError.clear();
    if (text.empty()) {
        LastError = "Empty KML content";
        return false;
    }
    nav::KmlPlacemarkBatches batches(ReadElement(), Threads, ReadPieceBytes);
    std::string_view body;
    size_t pos = 0;
    // pos is both the start and the `next` output, so the search resumes after each closing tag.
    while (nav::findKmlElement(text, "<Placemark>", "</Placemark>", pos, body, pos))
        batches.add(body);
    // finish() rethrows what a reading thread threw, out of ParseKml.
    Placemarks = batches.finish();
    return !Placemarks.empty();
}

nav::KmlPlacemarkBatches::ReadElement KmlReader::ReadElement() const
{
    // The lambda captures this, so with Threads above one ParsePlacemark and Converter run on
    // several threads at once and must allow that.
    return [this](std::string_view body, std::vector<KmlPoint>& points, std::vector<KmlPlacemark>& into) {
        ParsePlacemark(body, points, into);
    };
}

void KmlReader::ParsePlacemark(std::string_view body, std::vector<KmlPoint>& points,
                               std::vector<KmlPlacemark>& into) const
{
    KmlPlacemark placemark;
    std::string_view name;
    size_t unused = 0;
    // The first name element anywhere in the body is used, trimmed before and after decoding.
    if (nav::findKmlElement(body, "<name>", "</name>", 0, name, unused)) {
        const std::string decoded = nav::decodeKmlCharacterData(KmlCrLfLineEnds(nav::trimKmlBlanks(name)));
        placemark.Name = std::string(nav::trimKmlBlanks(decoded));
    }
    ParseGeometries(body, placemark, points);
    // A placemark without geometry is dropped, name and all.
    if (!placemark.Geometries.empty())
        into.push_back(std::move(placemark));
}

void KmlReader::ParseGeometries(std::string_view placemark, KmlPlacemark& into, std::vector<KmlPoint>& points) const
{
    // All points first, then all line strings, then all polygons, each in the order written.
    readGeometries(placemark, "<Point>", "</Point>", kmlPoint, points, into.Geometries);
    readGeometries(placemark, "<LineString>", "</LineString>", kmlLineString, points, into.Geometries);
    readGeometries(placemark, "<Polygon>", "</Polygon>", kmlPolygon, points, into.Geometries);
    // Converter fills each point's easting and northing from its latitude and longitude in place.
    if (Converter)
        for (KmlGeometry& geometry : into.Geometries)
            for (KmlPoint& p : geometry.Points)
                Converter(UserData, p.Lat, p.Lon, p.Easting, p.Northing);
}

void KmlReader::Reproject()
{
    // Applies Converter again to every loaded point; nothing changes when none is set.
    if (!Converter)
        return;
    for (KmlPlacemark& placemark : Placemarks)
        for (KmlGeometry& geometry : placemark.Geometries)
            for (KmlPoint& p : geometry.Points)
                Converter(UserData, p.Lat, p.Lon, p.Easting, p.Northing);
}

std::vector<KmlPoint> KmlReader::GetPoints() const
{
    std::vector<KmlPoint> points;
    // Points of every point geometry, placemark by placemark, in one flat list.
    for (const KmlPlacemark& placemark : Placemarks)
        for (const KmlGeometry& geometry : placemark.Geometries)
            if (geometry.Kind == kmlPoint)
                points.insert(points.end(), geometry.Points.begin(), geometry.Points.end());
    return points;
}

std::vector<std::vector<KmlPoint>> KmlReader::GetLines() const
{
    std::vector<std::vector<KmlPoint>> lines;
    // Line strings and polygons with at least two points are copied; polygon rings come back as
    // lines too.
    for (const KmlPlacemark& placemark : Placemarks)
        for (const KmlGeometry& geometry : placemark.Geometries)
            if (geometry.Kind != kmlPoint && geometry.Points.size() >= 2)
                lines.push_back(geometry.Points);
    return lines;
}
