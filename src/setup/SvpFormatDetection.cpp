/*
 * Finds the header line of a probe file and builds a scan format for its two numeric columns.
 * DetectFormat converts each line to 8-bit text and uppercases it. It takes the first line that
 * names both a sound-velocity and a pressure/depth column, picks the delimiter, cuts that line
 * into fields and records which fields name each column. formatFor then builds the format that
 * skips the unwanted fields and reads two doubles. DetectionReport turns the result into the text
 * shown to the user, with line and column numbers counted from 1.
 */
#include "setup/SvpFormatDetection.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <vector>

namespace svp {

namespace {

std::string upper(std::string text)
{
    // Only ASCII a..z change; bytes above 127 pass through unchanged, so 8-bit letters of the code
    // page keep their case. Taking each byte as unsigned char keeps those high bytes from becoming
    // negative values in the comparison.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c); });
    return text;
}

bool contains(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

bool namesSoundVelocity(const std::string& upperText)
{
    // A plain substring test, so "SV" inside any longer word also counts as naming the
    // sound-velocity column.
    return contains(upperText, "SV") || contains(upperText, "VELOCITY");
}

bool namesPressure(const std::string& upperText)
{
    return contains(upperText, "PRESSURE") || contains(upperText, "DEPTH");
}

// Without blanks and control characters at both ends.
std::string trimmed(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    // Every byte at or below the space counts as blank, so tabs, CR and LF at either end are
    // removed too.
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

std::vector<std::string> fields(const std::string& line, char delimiter)
{
    std::vector<std::string> result;
    size_t start = 0;
    // The loop stops once start reaches the end, so "a,,b" gives "a", "", "b" while "a,b," gives
    // only "a" and "b"; an empty line gives no field at all.
    while (start < line.size()) {
        const size_t end = line.find(delimiter, start);
        if (end == std::string::npos) {
            result.push_back(line.substr(start));
            break;
        }
        result.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

std::string formatFor(int lo, int hi, char delimiter)
{
    // Each skip reads and discards a run of non-delimiter characters and then the delimiter. For
    // example, lo 1, hi 3 and ',' give "%*[^,],%lf,%*[^,],%lf".
    const std::string skip = std::string("%*[^") + delimiter + "]" + delimiter;
    std::string format;
    for (int i = 0; i < lo; ++i)
        format += skip;
    format += "%lf";
    format += delimiter;
    for (int i = lo + 1; i < hi; ++i)
        format += skip;
    return format + "%lf";
}

} // namespace

FormatDetection DetectFormat(const QStringList& source)
{
    FormatDetection found;
    if (source.isEmpty())
        return found;
    // From here on there is data, so the result stays NoHeader until both columns have been
    // placed.
    found.status = FormatDetection::Status::NoHeader;

    std::string header;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const std::string line = plat::toAnsi(source[i]);
        const std::string up = upper(line);
        // Both names must occur on the same line, and the first such line wins; later matching
        // lines are ignored.
        if (namesSoundVelocity(up) && namesPressure(up)) {
            found.headerLine = int(i);
            header = line;
            break;
        }
    }
    if (found.headerLine < 0)
        return found;

    // Comma is the fallback when none of the candidates occurs. The list order decides ties, so a
    // header holding both a comma and a tab is cut at commas.
    found.delimiter = ',';
    for (char candidate : {',', '\t', ';'}) {
        if (header.find(candidate) != std::string::npos) {
            found.delimiter = candidate;
            break;
        }
    }
    const std::vector<std::string> names = fields(header, found.delimiter);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string name = upper(trimmed(names[i]));
        if (namesSoundVelocity(name))
            found.svColumn = int(i);
        if (namesPressure(name))
            found.pressureColumn = int(i);
    }
    // A header missing either column keeps status NoHeader and an empty format, though one column
    // index may already be set.
    if (found.svColumn < 0 || found.pressureColumn < 0)
        return found;

    found.status = FormatDetection::Status::Found;
    // The format always reads the earlier column first; svFirst records whether that first number
    // is the sound velocity.
    const int lo = std::min(found.svColumn, found.pressureColumn);
    const int hi = std::max(found.svColumn, found.pressureColumn);
    found.format = formatFor(lo, hi, found.delimiter);
    found.svFirst = found.svColumn < found.pressureColumn;
    return found;
}

QString DetectionReport(const FormatDetection& found, bool english)
{
    // A tab is spelled out because the character itself would not be visible in the report.
    const QString delimiter =
        found.delimiter == '\t' ? QStringLiteral("TAB") : QString(QLatin1Char(found.delimiter));
    const QString format = plat::fromAnsi(found.format);
    // The stored indices count from 0, so each is shown plus 1.
    if (english)
        return "Auto-detected format:\n- Header at line: " + QString::number(found.headerLine + 1) +
               "\n- Delimiter: " + delimiter + "\n- SV column: " + QString::number(found.svColumn + 1) +
               "\n- Pressure column: " + QString::number(found.pressureColumn + 1) +
               "\n- Search string: " + format;
    return "Otomatik algilanan format:\n- Baslik satiri: " + QString::number(found.headerLine + 1) +
           "\n- Ayirici: " + delimiter + "\n- SV sutunu: " + QString::number(found.svColumn + 1) +
           "\n- Basinc sutunu: " + QString::number(found.pressureColumn + 1) +
           "\n- Arama dizesi: " + format;
}

} // namespace svp
