/*
 * Implements the three processing steps and the column lookup. ExtractSamples scans the source
 * with the detected format. AverageByMetre folds the extracted lines into a running mean per
 * metre, and BuildColumn turns those means into cumulative means from the surface.
 * ColumnSoundVelocity reads one column line for a depth. Each stage passes text lines, so each
 * step re-scans the previous list with plat::ScanFormat rather than sharing numbers.
 */
#include "setup/SvpProcessing.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/ScanFormat.h"

#include <algorithm>
#include <cmath>

namespace svp {

namespace {

QString fixed(double x, int decimals)
{
    return QString::fromStdString(plat::formatFixed(x, decimals));
}

// Line i of a list read by metre; a line the list does not hold reads as empty.
QString lineOrEmpty(const QStringList& lines, qint64 i)
{
    // The 64-bit index lets BuildColumn ask for metres beyond the list without narrowing them
    // first.
    return i >= 0 && i < lines.size() ? lines[qsizetype(i)] : QString();
}

// Strictly between 1300 and 1700; a mean that is no number (a depth of -1
// divides by zero) is not.
bool insideColumnRange(double sv)
{
    return sv > kColumnSvMin && sv < kColumnSvMax;
}

} // namespace

bool SourceSvInRange(double sv)
{
    return sv != 0 && sv >= kSourceSvMin && sv <= kSourceSvMax;
}

QString ExtractedLine(double depth, double sv)
{
    return fixed(depth, 0) + ',' + fixed(sv, 3);
}

QStringList ExtractSamples(const QStringList& source, const std::string& format, bool svFirst,
                           const std::function<OutOfRange(double sv, int lineNumber)>& onOutOfRange)
{
    const plat::ScanFormat scanner(format);
    QStringList extracted;
    for (qsizetype i = 0; i < source.size(); ++i) {
        double first = 0;
        double second = 0;
        // Only lines that give exactly two numbers count; header lines and lines the format does
        // not fit are passed over silently.
        if (scanner.scan(plat::toAnsi(source[i]), {&first, &second}) != 2)
            continue;
        const double sv = svFirst ? first : second;
        const double depth = svFirst ? second : first;
        if (!SourceSvInRange(sv)) {
            // The callback receives the line number from 1; Stop ends the loop and keeps the lines
            // extracted so far.
            if (onOutOfRange(sv, int(i) + 1) == OutOfRange::Stop)
                break;
            continue;
        }
        extracted << ExtractedLine(depth, sv);
    }
    return extracted;
}

QStringList AverageByMetre(const QStringList& extracted, int maxDepth)
{
    QStringList averaged;
    // The depth limit is checked before any line is allocated.
    if (maxDepth > kMaxProfileDepth)
        return averaged;
    for (qint64 d = 0; d <= maxDepth; ++d)
        averaged << QString();

    const plat::ScanFormat sample("%d,%lf");
    const plat::ScanFormat metre("%d,%lf,%d");
    int deepest = -1;
    for (const QString& line : extracted) {
        int d = 0;
        double v = 0;
        if (sample.scan(plat::toAnsi(line), {&d, &v}) != 2)
            continue;
        // deepest is updated before the range test, so a sample below maxDepth stops the tail from
        // being filled.
        deepest = std::max(deepest, d);
        if (d < 0 || d > maxDepth)
            continue;
        int depth = 0;
        double mean = 0;
        int hits = 0;
        QString& stored = averaged[d];
        // A stored line has three fields only after its first sample has been appended with ",1".
        // Example: stored "5,1500.000,1" and a new sample of 1502 give (1 * 1500 + 1502) / 2 =
        // 1501, stored as "5,1501.00,2".
        if (metre.scan(plat::toAnsi(stored), {&depth, &mean, &hits}) == 3 && depth == d) {
            const double next = (hits * mean + v) / (hits + 1);
            stored = QString::number(d) + ',' + fixed(next, 2) + ',' + QString::number(hits + 1);
        } else {
            // The first sample of a metre keeps its extracted text, with three decimals, followed
            // by ",1".
            stored = line + ",1";
        }
    }

    if (deepest < maxDepth) {
        // With no accepted sample, deepest stays -1 and s stays 0, so every line becomes
        // "d,0.00,0".
        double s = 0;
        if (deepest >= 0)
            plat::scanFormat(plat::toAnsi(averaged[deepest]), "%*d,%lf", {&s});
        const QString tail = ',' + fixed(s, 2) + ",0";
        for (qint64 d = qint64(deepest) + 1; d <= maxDepth; ++d)
            averaged[d] = QString::number(d) + tail;
    }
    return averaged;
}

ColumnResult BuildColumn(const QStringList& averaged, int maxDepth)
{
    const plat::ScanFormat sample("%d,%lf");
    ColumnResult result;
    if (maxDepth > kMaxProfileDepth) {
        result.status = ColumnResult::Status::TooDeep;
        return result;
    }
    double mean = 0;
    int depth = 0;
    double sv = 0;
    for (qint64 e = 0; e <= maxDepth; ++e) {
        // depth and sv live outside the loop; a line that fails to scan leaves the previous values
        // in place, so the metre repeats the one above.
        const int read = sample.scan(plat::toAnsi(lineOrEmpty(averaged, e)), {&depth, &sv});
        // Only metre 0 must give both numbers, because no earlier line could supply them.
        if (e == 0 && read != 2) {
            result.status = ColumnResult::Status::BlankStart;
            result.column.clear();
            for (qint64 d = 0; d <= maxDepth; ++d)
                result.column << QString();
            return result;
        }
        // The weight is the depth read, not e. Example: "0,1500" gives 1500, then "1,1510" gives
        // (1 * 1500 + 1510) / 2 = 1505.
        mean = (depth * mean + sv) / (depth + 1.0);
        // Both the metre's own value and the running mean must stay strictly inside the range; the
        // first failure stops the whole column.
        if (!insideColumnRange(mean) || !insideColumnRange(sv)) {
            result.status = ColumnResult::Status::OutOfRange;
            result.failedMetre = int(e);
            result.column.clear();
            return result;
        }
        result.column << fixed(mean, 2);
    }
    return result;
}

double ColumnSoundVelocity(const QStringList& column, double measuredDepth)
{
    if (column.isEmpty())
        throw plat::ListIndexError("List index out of bounds (0)");
    const double metre = std::trunc(measuredDepth + 0.5);
    const qsizetype last = column.size() - 1;
    if (metre < 0)
        throw plat::ListIndexError("List index out of bounds (" + plat::formatFixed(metre, 0) + ")");
    // Depths at or beyond the last line take the last line.
    const qsizetype line = metre >= double(last) ? last : qsizetype(metre);
    return plat::strToFloat(column[line]);
}

} // namespace svp
