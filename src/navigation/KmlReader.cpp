// KML placemarks found by their tag texts; KMZ archives read in memory with libzip.
#include "navigation/KmlReader.h"

#include "platform/CodePage.h"
#include "platform/FileUtil.h"
#include "platform/Format.h"

#include <QFile>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlankOrControl(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlankOrControl(s.back()))
        s.remove_suffix(1);
    return s;
}

// The text between the first `open` tag at or after `from` and the first `close` tag after it;
// `next` is set past the closing tag. False when either tag is missing.
bool findElement(std::string_view text, std::string_view open, std::string_view close, size_t from,
                 std::string_view& inner, size_t& next)
{
    const size_t b = text.find(open, from);
    if (b == std::string_view::npos)
        return false;
    const size_t start = b + open.size();
    const size_t e = text.find(close, start);
    if (e == std::string_view::npos)
        return false;
    inner = text.substr(start, e - start);
    next = e + close.size();
    return true;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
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
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}

// A numeric character reference's code point ("#65", "#x41"); 0 when it names none.
char32_t codePointOf(std::string_view ref)
{
    const bool hex = ref.size() > 1 && (ref[1] == 'x' || ref[1] == 'X');
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8)
        return 0;
    char32_t value = 0;
    for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            return 0;
        value = value * (hex ? 16 : 10) + char32_t(d);
    }
    const bool valid = value != 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
    return valid ? value : 0;
}

// The text of a reference without its "&" and ";"; empty when it is not one the reader knows.
std::string decodeReference(std::string_view ref)
{
    static constexpr std::pair<std::string_view, char> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, c] : named)
        if (ref == name)
            return std::string(1, c);
    if (ref.empty() || ref[0] != '#')
        return {};
    const char32_t cp = codePointOf(ref);
    if (!cp)
        return {};
    // Built from UTF-16 units: the UTF-32 decoder would take a U+FEFF as a byte-order mark and drop it.
    const QChar units[] = {QChar(QChar::highSurrogate(cp)), QChar(QChar::lowSurrogate(cp)), QChar(char16_t(cp))};
    const bool pair = QChar::requiresSurrogates(cp);
    return plat::toAnsi(pair ? QString(units, 2) : QString(units + 2, 1));
}

// Character data with its entity and character references decoded; a CDATA section gives its
// content as it is. References the reader does not know stay as written.
std::string decodeCharacterData(std::string_view text)
{
    static constexpr std::string_view cdataOpen = "<![CDATA[", cdataClose = "]]>";
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, cdataOpen.size()) == cdataOpen) {
            const size_t end = text.find(cdataClose, i + cdataOpen.size());
            const size_t stop = end == std::string_view::npos ? text.size() : end;
            out += text.substr(i + cdataOpen.size(), stop - i - cdataOpen.size());
            i = end == std::string_view::npos ? text.size() : end + cdataClose.size();
            continue;
        }
        if (text[i] == '&') {
            const size_t semi = text.find(';', i + 1);
            if (semi != std::string_view::npos && semi - i <= 12) {
                const std::string decoded = decodeReference(text.substr(i + 1, semi - i - 1));
                if (!decoded.empty()) {
                    out += decoded;
                    i = semi + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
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
        const std::size_t room = maxBytes - std::size_t(out.size()) + 1;
        const zip_int64_t n = zip_fread(file.get(), buffer, std::min<std::size_t>(sizeof buffer, room));
        if (n < 0)
            return EntryRead::Failed;
        if (n == 0)
            return EntryRead::Done;
        out.append(buffer, qsizetype(n));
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
    const bool opened = file.open(QIODevice::ReadOnly);
    QByteArray bytes = opened ? file.readAll() : QByteArray();
    const bool archive = plat::extractFileExt(path).toLower() == QLatin1String(".kmz") && (!opened || isZipArchive(bytes));
    if (archive) {
        if (!opened) {
            LastError = "Failed to copy KMZ file";
            return false;
        }
        QByteArray kml;
        if (!ExtractKmz(bytes, kml))
            return false;
        bytes = std::move(kml);
    }
    // The bytes are searched where they lie unless they must be decoded first.
    const std::optional<std::string_view> asWritten = KmlTextAsWritten(bytes);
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
    zip_source_t* source = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    std::unique_ptr<zip_t, ZipCloser> zip(source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
    zip_error_fini(&error);
    if (!zip) {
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
    std::string_view body;
    size_t pos = 0;
    while (findElement(text, "<Placemark>", "</Placemark>", pos, body, pos)) {
        KmlPlacemark placemark;
        std::string_view name;
        size_t unused = 0;
        if (findElement(body, "<name>", "</name>", 0, name, unused))
            placemark.Name = std::string(trimmed(decodeCharacterData(KmlCrLfLineEnds(trimmed(name)))));
        ParseGeometries(body, placemark);
        if (!placemark.Geometries.empty())
            Placemarks.push_back(std::move(placemark));
    }
    return !Placemarks.empty();
}

void KmlReader::ParseGeometries(std::string_view placemark, KmlPlacemark& into) const
{
    struct Pass {
        std::string_view open, close;
        int kind;
    };
    static constexpr Pass passes[] = {
        {"<Point>", "</Point>", kmlPoint},
        {"<LineString>", "</LineString>", kmlLineString},
        {"<Polygon>", "</Polygon>", kmlPolygon},
    };
    for (const Pass& pass : passes) {
        std::string_view element;
        size_t pos = 0;
        while (findElement(placemark, pass.open, pass.close, pos, element, pos)) {
            std::string_view coordinates;
            size_t unused = 0;
            if (!findElement(element, "<coordinates>", "</coordinates>", 0, coordinates, unused))
                continue;
            KmlGeometry geometry;
            geometry.Kind = pass.kind;
            geometry.Points = ParseCoordinates(coordinates);
            if (!geometry.Points.empty())
                into.Geometries.push_back(std::move(geometry));
        }
    }
}

std::vector<KmlPoint> KmlReader::ParseCoordinates(std::string_view text) const
{
    // Tokens are separated by blanks; line ends and TAB count as blanks.
    const auto isSeparator = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    std::vector<KmlPoint> points;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
        size_t end = i;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        const std::string_view token = trimmed(text.substr(i, end - i));
        i = end;
        const size_t comma1 = token.find(',');
        if (comma1 == std::string_view::npos)
            continue;
        const std::string_view rest = token.substr(comma1 + 1);
        const size_t comma2 = rest.find(',');
        KmlPoint p;
        p.Lon = plat::strToFloatDef(token.substr(0, comma1), 0.0);
        p.Lat = plat::strToFloatDef(rest.substr(0, comma2), 0.0);
        p.Alt = comma2 == std::string_view::npos ? 0.0 : plat::strToFloatDef(rest.substr(comma2 + 1), 0.0);
        if (p.Lon == 0.0 && p.Lat == 0.0)
            continue;
        if (Converter)
            Converter(UserData, p.Lat, p.Lon, p.Easting, p.Northing);
        points.push_back(p);
    }
    return points;
}

void KmlReader::Reproject()
{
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
    for (const KmlPlacemark& placemark : Placemarks)
        for (const KmlGeometry& geometry : placemark.Geometries)
            if (geometry.Kind == kmlPoint)
                points.insert(points.end(), geometry.Points.begin(), geometry.Points.end());
    return points;
}

std::vector<std::vector<KmlPoint>> KmlReader::GetLines() const
{
    std::vector<std::vector<KmlPoint>> lines;
    for (const KmlPlacemark& placemark : Placemarks)
        for (const KmlGeometry& geometry : placemark.Geometries)
            if (geometry.Kind != kmlPoint && geometry.Points.size() >= 2)
                lines.push_back(geometry.Points);
    return lines;
}
