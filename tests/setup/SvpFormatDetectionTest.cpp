/*
 * Checks that DetectFormat finds the line naming sound velocity beside depth or pressure, with its
 * delimiter, the two column indices and a scanf-style search string, and that DetectionReport
 * prints that result. The header cases pin down the rules: "," is tried first, empty fields count,
 * the last matching field wins, and blanks around a field are ignored. The exports test runs
 * detection and then extraction on two exports of one cast and compares the result with the
 * probe's own file read with a fixed format. Empty input gives NoData, while text without a usable
 * header gives NoHeader.
 */
#include "setup/SvpFormatDetection.h"
#include "setup/SvpProcessing.h"
#include "setup/SvpCasts.h"

#include <gtest/gtest.h>

using namespace svp;
using testsupport::castLines;

namespace {

QStringList extractAll(const QStringList& source, const std::string& format, bool svFirst)
{
    // The callback answers SkipLine whatever it is asked, so each test extracts without stopping
    // on an out-of-range value.
    return ExtractSamples(source, format, svFirst, [](double, int) { return OutOfRange::SkipLine; });
}

} // namespace

TEST(SvpFormatDetection, HeadersGiveTheirDelimiterColumnsAndFormat)
{
    struct Case {
        QStringList source;
        int headerLine;
        char delimiter;
        int svColumn;
        int pressureColumn;
        const char* format;
        bool svFirst;
    };
    // Columns before the last one read are skipped with "%*[^d]", and the two values are read in
    // file order. For "Time,SV,Pressure", column 0 is skipped, SV (1) comes before pressure (2),
    // so svFirst is true. For the tab case, depth is column 0 and SV column 3, giving two skipped
    // fields between them.
    const Case cases[] = {
        {{"Time,SV,Pressure"}, 0, ',', 1, 2, "%*[^,],%lf,%lf", true},
        {{"Depth;Sound Velocity"}, 0, ';', 1, 0, "%lf;%lf", false},
        {{"probe 7", "depth\ttemp\tsal\tsv"}, 1, '\t', 3, 0, "%lf\t%*[^\t]\t%*[^\t]\t%lf", false},
        // "," is looked for first, wherever it stands
        {{"Depth;SV, m/s"}, 0, ',', 0, 0, "%lf,%lf", false},
        // empty fields count; a delimiter at the very end starts no field
        {{"Time,,Velocity,Pressure,"}, 0, ',', 2, 3, "%*[^,],%*[^,],%lf,%lf", true},
        // the last matching field wins
        {{"SV,Depth,SV2"}, 0, ',', 2, 1, "%*[^,],%lf,%lf", false},
        // without a delimiter the whole line is one field, naming both columns
        {{"SV DEPTH"}, 0, ',', 0, 0, "%lf,%lf", false},
        {{"Sound Velocity Depth;Temperature"}, 0, ';', 0, 0, "%lf;%lf", false},
        // blanks and control characters around a field do not count
        {{" pressure \x01,\tsv (m/s) "}, 0, ',', 1, 0, "%lf,%lf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.join('|').toStdString());
        const FormatDetection f = DetectFormat(c.source);
        ASSERT_EQ(f.status, FormatDetection::Status::Found);
        EXPECT_EQ(f.headerLine, c.headerLine);
        EXPECT_EQ(f.delimiter, c.delimiter);
        EXPECT_EQ(f.svColumn, c.svColumn);
        EXPECT_EQ(f.pressureColumn, c.pressureColumn);
        EXPECT_EQ(f.format, c.format);
        EXPECT_EQ(f.svFirst, c.svFirst);
    }
}

TEST(SvpFormatDetection, WithoutAUsableHeaderNothingIsFound)
{
    EXPECT_EQ(DetectFormat({}).status, FormatDetection::Status::NoData);
    const QStringList noHeader[] = {
        {"Time,Temperature,Pressure"},            // no sound velocity anywhere
        {"Velocity only", "and depth elsewhere"}, // the words must share a line
        {"SV;Temperature", "Depth (m)"},
    };
    for (const QStringList& source : noHeader) {
        SCOPED_TRACE(source.join('|').toStdString());
        const FormatDetection f = DetectFormat(source);
        // A wrong Found status would otherwise be reported only as a status mismatch, so the
        // detected format is printed.
        if (f.status == FormatDetection::Status::Found)
            ADD_FAILURE() << f.format;
        EXPECT_EQ(f.status, FormatDetection::Status::NoHeader);
    }
}

TEST(SvpFormatDetection, ExportsOfTheCastReadLikeTheProbesOwnFile)
{
    // The probe file's lines are 23 non-blank characters followed by "sv,pressure". Reading them
    // with a fixed format gives the reference, and the size check keeps an empty reference from
    // passing.
    const QStringList fromProbe = extractAll(castLines("cast-probe.txt"), "%*23s %lf,%lf", true);
    ASSERT_GT(fromProbe.size(), 300);
    struct Case {
        const char* file;
        char delimiter;
        bool svFirst;
    };
    for (const Case& c : {Case{"cast-export.csv", ',', true}, Case{"cast-export.txt", '\t', false}}) {
        SCOPED_TRACE(c.file);
        const QStringList source = castLines(c.file);
        const FormatDetection f = DetectFormat(source);
        ASSERT_EQ(f.status, FormatDetection::Status::Found);
        // In both exports the header is on the second line, index 1.
        EXPECT_EQ(f.headerLine, 1);
        EXPECT_EQ(f.delimiter, c.delimiter);
        EXPECT_EQ(f.svFirst, c.svFirst);
        EXPECT_EQ(extractAll(source, f.format, f.svFirst), fromProbe);
    }
}

TEST(SvpFormatDetection, TheReportInEnglishAndTurkish)
{
    const FormatDetection comma = DetectFormat({"# cast 7", "Time,SV,Pressure"});
    EXPECT_EQ(DetectionReport(comma, true), "Auto-detected format:\n- Header at line: 2\n- Delimiter: ,\n"
                                            "- SV column: 2\n- Pressure column: 3\n"
                                            "- Search string: %*[^,],%lf,%lf");
    const FormatDetection tab = DetectFormat({"Depth\tSV"});
    // A tab delimiter prints as the word TAB.
    EXPECT_EQ(DetectionReport(tab, false), "Otomatik algilanan format:\n- Baslik satiri: 1\n- Ayirici: TAB\n"
                                           "- SV sutunu: 2\n- Basinc sutunu: 1\n"
                                           "- Arama dizesi: %lf\t%lf");
}
