// Sound-velocity files: a probe's file decoded as the window loads it, the format
// detection of its header, the three steps to the column, and the graph editor's
// round trip of the averaged lines (which may also come from the averaged working
// file, so the file's own lines go through it too).
//
// Input: a byte of switches (bit 0: the sound velocity comes first when no header is
// found; bit 1: stop at the first sound velocity out of range; bit 2: a Max Depth
// beyond the deepest profile), a byte for the Max Depth (0 to 255 m), the scan format
// used when no header is found up to the first line end, then the file's bytes.
//
// Checked: a found header names two columns inside its line, and when they differ its
// format reads back both numbers of a data line built with that delimiter, in the order
// it says; every extracted line is "depth,sv" with a sound velocity step 1 accepts; step 2
// gives one line per metre (none beyond the deepest profile), each describing its own
// metre; step 3 gives a column of the right length whose means lie in 1300 .. 1700, or
// says why not; the graph editor's lines never exceed the deepest profile, and a second
// round trip changes nothing.
#include "FuzzSupport.h"
#include "platform/ScanFormat.h"
#include "platform/StringList.h"
#include "setup/SvpFormatDetection.h"
#include "setup/SvpGraph.h"
#include "setup/SvpProcessing.h"
#include "setup/SvpTexts.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::string text(const QString& s) { return s.toStdString(); }

void checkDetection(const QStringList& lines, const svp::FormatDetection& found)
{
    if (lines.isEmpty()) {
        FUZZ_CHECK(found.status == svp::FormatDetection::Status::NoData, "no lines, yet data");
        return;
    }
    if (found.status != svp::FormatDetection::Status::Found)
        return;
    FUZZ_CHECK(found.headerLine >= 0 && found.headerLine < lines.size(), "a header line outside the file");
    FUZZ_CHECK(found.svColumn >= 0 && found.pressureColumn >= 0, found.format);
    FUZZ_CHECK(found.svFirst == (found.svColumn < found.pressureColumn), found.format);
    FUZZ_CHECK(found.delimiter == ',' || found.delimiter == '\t' || found.delimiter == ';', found.format);
    FUZZ_CHECK(!svp::DetectionReport(found, true).isEmpty() && !svp::DetectionReport(found, false).isEmpty(),
               "an empty report");

    // A data line of the header's shape: the two columns hold numbers, the others a word.
    const int columns = std::max(found.svColumn, found.pressureColumn) + 1;
    std::string data;
    for (int i = 0; i < columns; ++i) {
        if (i > 0)
            data += found.delimiter;
        data += i == found.svColumn ? "1512.25" : i == found.pressureColumn ? "17.5" : "x";
    }
    const plat::ScanFormat format(found.format);
    FUZZ_CHECK(format.valid() && format.conversions() == 2, found.format);
    // One field naming both columns ("SV DEPTH") is taken as both: the format then reads it
    // and the next field, as the detection has always done.
    if (found.svColumn == found.pressureColumn)
        return;
    const std::vector<double> values = format.scanValues(data);
    const std::vector<double> expected = found.svFirst ? std::vector<double>{1512.25, 17.5}
                                                       : std::vector<double>{17.5, 1512.25};
    FUZZ_CHECK(values == expected, found.format + " | " + data);
}

void checkColumn(const QStringList& averaged, int maxDepth)
{
    const svp::ColumnResult r = svp::BuildColumn(averaged, maxDepth);
    using Status = svp::ColumnResult::Status;
    switch (r.status) {
    case Status::Built:
        FUZZ_CHECK(maxDepth <= svp::kMaxProfileDepth && r.column.size() == qsizetype(maxDepth) + 1,
                   "a column of " + std::to_string(r.column.size()) + " lines");
        for (const QString& line : r.column) {
            const double mean = line.toDouble();
            FUZZ_CHECK(mean > svp::kColumnSvMin && mean < svp::kColumnSvMax, text(line));
        }
        FUZZ_CHECK(svp::ColumnSoundVelocity(r.column, maxDepth + 7.5) == r.column.back().toDouble(),
                   "a depth beyond the column does not take its last line");
        break;
    case Status::BlankStart:
        FUZZ_CHECK(r.column.size() == qsizetype(maxDepth) + 1, "a blank start of the wrong length");
        FUZZ_CHECK(std::all_of(r.column.begin(), r.column.end(), [](const QString& l) { return l.isEmpty(); }),
                   "a blank start with text");
        break;
    case Status::OutOfRange:
        FUZZ_CHECK(r.failedMetre >= 0 && r.failedMetre <= maxDepth && r.column.isEmpty(),
                   "failed at metre " + std::to_string(r.failedMetre));
        break;
    case Status::TooDeep:
        FUZZ_CHECK(maxDepth > svp::kMaxProfileDepth && r.column.isEmpty(), "refused a depth within the bound");
        break;
    }
}

// The graph editor: points from lines, back to lines, and once more.
void checkRoundTrip(const QStringList& averaged)
{
    const std::vector<svp::TSVPPoint> points = svp::PointsFromLines(averaged);
    FUZZ_CHECK(points.size() <= size_t(averaged.size()), "more points than lines");
    const QStringList once = svp::PointsToLines(points, averaged.size());
    FUZZ_CHECK(once.size() >= averaged.size(), "the editor shortened the list");
    FUZZ_CHECK(once.size() <= std::max<qsizetype>(averaged.size(), svp::kMaxProfileDepth + 1),
               "lines below the deepest profile: " + std::to_string(once.size()));
    for (qsizetype d = 0; d < once.size(); ++d)
        if (!once[d].isEmpty())
            FUZZ_CHECK(once[d].startsWith(QString::number(d) + ','), text(once[d]));
    const QStringList twice = svp::PointsToLines(svp::PointsFromLines(once), once.size());
    FUZZ_CHECK(twice == once, "a second round trip changed the lines");
    svp::SvpView view;
    svp::ResetView(view, points);
    FUZZ_CHECK(!(view.SVMin > view.SVMax) && !(view.DepthMin > view.DepthMax), "an inverted view");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const uint8_t switches = in.byte();
    const int maxDepth = (switches & 4) ? svp::kMaxProfileDepth + 1 + in.byte() : in.byte();
    const std::string typedFormat(in.line());
    const std::string_view bytes = in.rest();

    const QStringList lines = plat::StringList::decode(QByteArray(bytes.data(), qsizetype(bytes.size())));
    const svp::FormatDetection found = svp::DetectFormat(lines);
    checkDetection(lines, found);

    const bool detected = found.status == svp::FormatDetection::Status::Found;
    int warnings = 0;
    const QStringList extracted = svp::ExtractSamples(
        lines, detected ? found.format : typedFormat, detected ? found.svFirst : (switches & 1),
        [&](double sv, int lineNumber) {
            FUZZ_CHECK(!svp::SourceSvInRange(sv) && lineNumber >= 1 && lineNumber <= lines.size(),
                       "a warning for line " + std::to_string(lineNumber));
            ++warnings;
            return (switches & 2) ? svp::OutOfRange::Stop : svp::OutOfRange::SkipLine;
        });
    FUZZ_CHECK(extracted.size() + warnings <= lines.size(), "more samples than lines");
    for (const QString& line : extracted) {
        const int comma = int(line.indexOf(','));
        FUZZ_CHECK(comma > 0, text(line));
        FUZZ_CHECK(svp::SourceSvInRange(line.mid(comma + 1).toDouble()), text(line));
    }

    const QStringList averaged = svp::AverageByMetre(extracted, maxDepth);
    if (maxDepth > svp::kMaxProfileDepth) {
        FUZZ_CHECK(averaged.isEmpty(), "a Max Depth beyond the deepest profile made lines");
    } else {
        FUZZ_CHECK(averaged.size() == qsizetype(maxDepth) + 1, "step 2 made " + std::to_string(averaged.size()));
        for (qsizetype d = 0; d < averaged.size(); ++d)
            if (!averaged[d].isEmpty())
                FUZZ_CHECK(averaged[d].section(',', 0, 0).toLongLong() == d, text(averaged[d]));
    }
    checkColumn(averaged, maxDepth);
    checkColumn(lines, std::min(maxDepth, 64));
    checkRoundTrip(averaged);
    checkRoundTrip(lines);
    return 0;
}
