/*
 * Tests the three steps that turn a sound velocity cast into a per-metre column, and the lookup
 * into that column. ExtractSamples reads two numbers from each source line through a scanf-style
 * format. It keeps the depth, rounded to whole metres, with the sound velocity, and asks a
 * callback about each velocity outside 1350 to 1600. AverageByMetre groups those lines into
 * maxDepth+1 lines of metre, mean and count, and BuildColumn turns them into a depth-weighted
 * running mean that ColumnSoundVelocity reads at a depth. Tests chain the steps in that order,
 * many of them on cast-probe.txt, whose expected values are recomputed from probeReadings.
 */
#include "setup/SvpProcessing.h"
#include "setup/SvpCasts.h"

#include "platform/Exceptions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>

using namespace svp;
using testsupport::castLines;
using testsupport::probeReadings;

namespace {

// Skips one blank-free field of up to 23 characters (the timestamp of a probe line), then reads
// two numbers joined by a comma.
constexpr const char* kProbeFormat = "%*23s %lf,%lf";

// One callback call: the out-of-range velocity and the 1-based number of the line it was on.
struct Warning {
    double sv;
    int line;
};

// Step 1 with every warning answered by `answer`; the warnings it showed.
QStringList extract(const QStringList& source, std::vector<Warning>& warnings,
                    OutOfRange answer = OutOfRange::SkipLine, const std::string& format = kProbeFormat,
                    bool svFirst = true)
{
    // Records each warning in order and gives every warning the same answer, so the default
    // SkipLine drops each out-of-range line and goes on.
    return ExtractSamples(source, format, svFirst, [&](double sv, int line) {
        warnings.push_back({sv, line});
        return answer;
    });
}

// The reference extraction for later steps: every out-of-range line is skipped and the warnings
// are dropped.
QStringList extractAll(const QStringList& source, const std::string& format = kProbeFormat, bool svFirst = true)
{
    std::vector<Warning> ignored;
    return extract(source, ignored, OutOfRange::SkipLine, format, svFirst);
}

double numberAt(const QString& line, int field)
{
    return line.split(',').value(field).toDouble();
}

} // namespace

// ---- Step 1: extraction

TEST(SvpExtract, TheSoundVelocityRangeIncludesItsEnds)
{
    struct Case {
        const char* sv;
        bool accepted;
    };
    // Both ends are inclusive: 1350.000 and 1600.000 pass, while 1349.999 and 1600.001 each raise
    // one warning and yield no line.
    const Case cases[] = {
        {"1350.000", true}, {"1600.000", true}, {"1349.999", false},
        {"1600.001", false}, {"0.000", false},   {"1500.000", true},
    };
    for (const Case& c : cases) {
        const QStringList source = {QString("2024-05-31T09:14:00.000 %1,3.000").arg(c.sv)};
        std::vector<Warning> warnings;
        const QStringList out = extract(source, warnings);
        SCOPED_TRACE(c.sv);
        EXPECT_EQ(out.size(), c.accepted ? 1 : 0);
        ASSERT_EQ(warnings.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_DOUBLE_EQ(warnings[0].sv, QString(c.sv).toDouble());
            EXPECT_EQ(warnings[0].line, 1);
        }
    }
}

TEST(SvpExtract, TheProbeCastWarnsForEachReadingOutOfRangeAndKeepsTheRest)
{
    const QStringList source = castLines("cast-probe.txt");
    std::vector<Warning> warnings;
    const QStringList out = extract(source, warnings);

    std::vector<Warning> expectedWarnings;
    QStringList expected;
    for (const auto& r : probeReadings()) {
        // Repeats the extraction rule: the depth is rounded by adding a half and flooring, and the
        // velocity gets three decimals. The reading's line index is 0-based, hence the +1.
        if (r.sv >= 1350 && r.sv <= 1600)
            expected << QString::number(std::floor(r.pressure + 0.5)) + ',' + QString::number(r.sv, 'f', 3);
        else
            expectedWarnings.push_back({r.sv, r.line + 1});
    }
    ASSERT_GE(expectedWarnings.size(), 3u) << "the cast holds readings in air and spikes";
    EXPECT_EQ(out, expected);
    ASSERT_EQ(warnings.size(), expectedWarnings.size());
    for (size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_EQ(warnings[i].line, expectedWarnings[i].line);
        EXPECT_DOUBLE_EQ(warnings[i].sv, expectedWarnings[i].sv);
    }
}

TEST(SvpExtract, CancelKeepsTheLinesExtractedBeforeIt)
{
    const QStringList source = castLines("cast-probe.txt");
    std::vector<Warning> all;
    extract(source, all);
    ASSERT_GE(all.size(), 3u);
    const int stopLine = all[2].line; // the third warning: the first spike out of range

    int asked = 0;
    // Answering Stop to the third warning ends the extraction there, and the lines gathered before
    // it are still returned.
    const QStringList out = ExtractSamples(source, kProbeFormat, true, [&](double, int) {
        return ++asked < 3 ? OutOfRange::SkipLine : OutOfRange::Stop;
    });
    EXPECT_EQ(asked, 3);
    // stopLine is 1-based, so its first stopLine-1 lines are everything before the stop; the two
    // earlier out-of-range lines in them are skipped by both runs alike.
    EXPECT_EQ(out, extractAll(source.mid(0, stopLine - 1)));
    EXPECT_FALSE(out.isEmpty());
}

TEST(SvpExtract, OnlyLinesGivingExactlyTwoNumbersCount)
{
    struct Case {
        const char* format;
        bool svFirst;
        const char* line;
        const char* expected; // "" when the line is skipped
    };
    // svFirst picks which number is the velocity. The depth is rounded to a whole metre (12.5
    // gives 13, 0.49 gives 0, -0.6 gives -1) and the velocity is written with three decimals; a
    // line counts only when the format yields exactly two numbers.
    const Case cases[] = {
        {"%lf,%lf", true, "1500.25,12.5", "13,1500.250"},
        {"%lf,%lf", false, "12.5,1500.25", "13,1500.250"},
        {"%lf,%lf", true, "1500.25", ""},                    // one number
        {"%lf,%lf,%lf", true, "1500,12,7", ""},              // three numbers
        {"%s %lf,%lf", true, "x 1500,12", ""},               // a format the scanner refuses
        {"%*23s %lf,%lf", true, "Cast 0007 started 2024-05-31 09:14:00", ""},
        {"%lf,%lf", true, "1500.0005,0.49", "0,1500.001"},   // halves away from zero
        {"%lf,%lf", true, "1500,-0.6", "-1,1500.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QStringList out = extractAll({c.line}, c.format, c.svFirst);
        EXPECT_EQ(out, *c.expected ? QStringList{c.expected} : QStringList{});
    }
}

// ---- Step 2: averaging per metre

TEST(SvpAverage, SamplesOfOneMetreAverageAndCount)
{
    struct Case {
        QStringList extracted;
        QString line3;
    };
    // A lone sample keeps its three-decimal text, while a mean of several gets two decimals and
    // its count. In the last case the samples of metres 2 and 4 stay out of metre 3, whose 1500
    // and 1502 give 1501.00 over 2.
    const Case cases[] = {
        {{"3,1500.000"}, "3,1500.000,1"},
        {{"3,1500.000", "3,1502.000"}, "3,1501.00,2"},
        {{"3,1500.000", "3,1501.000", "3,1505.000"}, "3,1502.00,3"},
        {{"2,1490.000", "3,1500.000", "4,1510.000", "3,1502.000"}, "3,1501.00,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extracted.join(' ').toStdString());
        // The list holds maxDepth+1 lines indexed by metre, so 5 gives 6 lines.
        const QStringList averaged = AverageByMetre(c.extracted, 5);
        ASSERT_EQ(averaged.size(), 6);
        EXPECT_EQ(averaged[3], c.line3);
    }
}

TEST(SvpAverage, MetresBelowTheDeepestSampleTakeItsMean)
{
    const QStringList averaged =
        AverageByMetre({"0,1520.000", "1,1518.000", "2,1511.000", "2,1512.000"}, 5);
    // Metre 2 averages 1511 and 1512 to 1511.50; metres 3 to 5 repeat that two-decimal mean with a
    // count of 0.
    const QString s = QString::number((1511.0 + 1512.0) / 2, 'f', 2);
    EXPECT_EQ(averaged, QStringList({"0,1520.000,1", "1,1518.000,1", "2," + s + ",2", "3," + s + ",0",
                                     "4," + s + ",0", "5," + s + ",0"}));
}

TEST(SvpAverage, MetresAboveTheDeepestWithoutSamplesStayEmpty)
{
    // The sample at depth -1 is dropped. Metres 1 and 2, above the deepest sample at 3, stay
    // empty, while metre 4 below it gets 1510.00 with count 0.
    const QStringList averaged = AverageByMetre({"0,1520.000", "3,1510.000", "-1,1521.000"}, 4);
    EXPECT_EQ(averaged, QStringList({"0,1520.000,1", "", "", "3,1510.000,1", "4,1510.00,0"}));
}

TEST(SvpAverage, ASampleBelowMaxDepthIsNotStoredAndNothingIsFilled)
{
    // Depth 250 lies beyond maxDepth 200, so the sample is dropped, and metres 2 to 200 stay empty
    // instead of repeating metre 1.
    const QStringList averaged = AverageByMetre({"0,1520.000", "1,1519.000", "250,1490.000"}, 200);
    ASSERT_EQ(averaged.size(), 201);
    EXPECT_EQ(averaged[0], "0,1520.000,1");
    EXPECT_EQ(averaged[1], "1,1519.000,1");
    for (int d = 2; d <= 200; ++d)
        ASSERT_EQ(averaged[d], "") << d;
}

TEST(SvpAverage, WithoutSamplesEveryMetreHoldsZero)
{
    // Lines that give no depth and velocity count as no samples, so every metre reads 0.00 with
    // count 0.
    EXPECT_EQ(AverageByMetre({"junk", ""}, 2), QStringList({"0,0.00,0", "1,0.00,0", "2,0.00,0"}));
}

TEST(SvpAverage, TheProbeCastAveragesEachMetreOfItsReadings)
{
    const QStringList extracted = extractAll(castLines("cast-probe.txt"));
    const QStringList averaged = AverageByMetre(extracted, 200);
    ASSERT_EQ(averaged.size(), 201);

    // An ordered map, so rbegin gives the deepest metre that has samples.
    std::map<int, std::pair<double, int>> sums; // metre -> sum, count
    for (const QString& line : extracted) {
        auto& s = sums[line.section(',', 0, 0).toInt()];
        s.first += numberAt(line, 1);
        s.second += 1;
    }
    const int deepest = sums.rbegin()->first;
    ASSERT_GT(deepest, 40);
    for (int d = 0; d <= deepest; ++d) {
        SCOPED_TRACE(d);
        const auto found = sums.find(d);
        if (found == sums.end()) {
            EXPECT_EQ(averaged[d], "");
            continue;
        }
        EXPECT_EQ(averaged[d].section(',', 0, 0).toInt(), d);
        // The 0.02 tolerance covers the two-decimal rounding of the means.
        EXPECT_NEAR(numberAt(averaged[d], 1), found->second.first / found->second.second, 0.02);
        EXPECT_EQ(int(numberAt(averaged[d], 2)), found->second.second);
    }
    // Metres below the deepest repeat its velocity, re-rounded to two decimals, with count 0.
    const QString s = averaged[deepest].section(',', 1, 1);
    for (int d = deepest + 1; d <= 200; ++d)
        ASSERT_EQ(averaged[d], QString("%1,%2,0").arg(d).arg(QString::number(s.toDouble(), 'f', 2)));
}

// ---- Step 3: the column

TEST(SvpColumn, EachMetreAveragesTheMetresAboveIt)
{
    // Each column value is (depth × previous value + this metre's velocity) / (depth + 1), written
    // with two decimals: metre 1 gives (1×1500 + 1502)/2 = 1501.00.
    const ColumnResult r = BuildColumn({"0,1500.000,1", "1,1502.00,2"}, 1);
    EXPECT_EQ(r.status, ColumnResult::Status::Built);
    EXPECT_EQ(r.column, QStringList({"1500.00", "1501.00"}));
}

TEST(SvpColumn, AMetreWithoutSamplesRepeatsTheOneAbove)
{
    // The empty metre 1 copies 1500.00; metre 2 then gives (2×1500 + 1506)/3 = 1502.00.
    const ColumnResult r = BuildColumn({"0,1500.000,1", "", "2,1506.000,1"}, 2);
    ASSERT_EQ(r.status, ColumnResult::Status::Built);
    EXPECT_EQ(r.column, QStringList({"1500.00", "1500.00", "1502.00"}));
}

TEST(SvpColumn, LinesBeyondTheAveragedListRepeatItsLastLine)
{
    // maxDepth 3 asks for four lines while the list holds only two.
    const ColumnResult r = BuildColumn({"0,1500.000,1", "1,1504.00,2"}, 3);
    ASSERT_EQ(r.status, ColumnResult::Status::Built);
    // Metres 2 and 3 read nothing and weight metre 1's value by its depth again.
    const double m1 = 1502;
    const double m2 = (1 * m1 + 1504) / 2;
    const double m3 = (1 * m2 + 1504) / 2;
    EXPECT_EQ(r.column, QStringList({"1500.00", "1502.00", QString::number(m2, 'f', 2), QString::number(m3, 'f', 2)}));
}

TEST(SvpColumn, ValuesAndMeansMustLieStrictlyBetween1300And1700)
{
    struct Case {
        QStringList averaged;
        int failedMetre; // -1: built
    };
    // The bounds are exclusive: 1300.000 and 1700.000 fail at metre 0, while 1300.010 and 1699.990
    // pass. A failure empties the column and names the first failing metre.
    const Case cases[] = {
        {{"0,1300.000,1"}, 0},
        {{"0,1700.000,1"}, 0},
        {{"0,1300.010,1"}, -1},
        {{"0,1699.990,1"}, -1},
        {{"0,1500.000,1", "1,1700.000,1"}, 1},         // mean 1600 inside, the value not
        {{"0,1690.000,1", "1,1690.000,1", "2,1699.000,1", "3,1699.999,1"}, -1},
        {{"0,1301.000,1", "1,1301.000,1", "2,1300.000,1"}, 2},
        {{"0,1500.000,1", "-1,1500.000,1"}, 1},        // a depth of -1 divides by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.averaged.join(' ').toStdString());
        // maxDepth is one less than the line count, so the column covers every given line.
        const ColumnResult r = BuildColumn(c.averaged, int(c.averaged.size()) - 1);
        if (c.failedMetre < 0) {
            EXPECT_EQ(r.status, ColumnResult::Status::Built);
            EXPECT_EQ(r.column.size(), c.averaged.size());
        } else {
            EXPECT_EQ(r.status, ColumnResult::Status::OutOfRange);
            EXPECT_EQ(r.failedMetre, c.failedMetre);
            EXPECT_TRUE(r.column.isEmpty());
        }
    }
}

TEST(SvpColumn, MetreZeroNeedsDepthAndSoundVelocity)
{
    // An empty line, one without a comma, one with nothing after the comma and one whose depth is
    // no number each mark metre 0 as blank; the column then holds maxDepth+1 empty strings.
    for (const char* line0 : {"", "0", "0,", "x,1500"}) {
        SCOPED_TRACE(line0);
        const ColumnResult r = BuildColumn({line0, "1,1500.000,1"}, 3);
        EXPECT_EQ(r.status, ColumnResult::Status::BlankStart);
        EXPECT_EQ(r.column, QStringList({"", "", "", ""}));
    }
    EXPECT_EQ(BuildColumn({}, 0).status, ColumnResult::Status::BlankStart) << "step 2 never ran";
}

TEST(SvpColumn, TheProbeCastGivesTheRunningMeanOfItsMetres)
{
    const QStringList averaged = AverageByMetre(extractAll(castLines("cast-probe.txt")), 200);
    const ColumnResult r = BuildColumn(averaged, 200);
    ASSERT_EQ(r.status, ColumnResult::Status::Built);
    ASSERT_EQ(r.column.size(), 201);
    double sum = 0;
    for (int e = 0; e <= 200; ++e) {
        ASSERT_EQ(averaged[e].section(',', 0, 0).toInt(), e) << "every metre of this cast has samples";
        sum += numberAt(averaged[e], 1);
        // Weighting by e makes each value the plain mean of metres 0 to e; the 0.006 tolerance
        // allows for the two-decimal rounding kept at every step.
        EXPECT_NEAR(r.column[e].toDouble(), sum / (e + 1), 0.006) << e;
    }
}

// ---- The deepest profile

TEST(SvpDepthBound, StepsTwoAndThreeRefuseAColumnBelowTheDeepestOcean)
{
    const QStringList extracted{"0,1520.000", "3,1510.000"};
    // kMaxProfileDepth is the deepest metre allowed; here the list ends at metre 11000 with metre
    // 3's mean repeated.
    const QStringList deepest = AverageByMetre(extracted, kMaxProfileDepth);
    ASSERT_EQ(deepest.size(), kMaxProfileDepth + 1);
    EXPECT_EQ(deepest.back(), "11000,1510.00,0");
    const ColumnResult built = BuildColumn(deepest, kMaxProfileDepth);
    EXPECT_EQ(built.status, ColumnResult::Status::Built);
    EXPECT_EQ(built.column.size(), kMaxProfileDepth + 1);
    // One metre past the bound is refused, and so are values up to the int maximum, where
    // maxDepth+1 would overflow. AverageByMetre returns nothing and BuildColumn reports TooDeep
    // with an empty column.
    for (const int maxDepth : {kMaxProfileDepth + 1, 2000000000, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(maxDepth);
        EXPECT_TRUE(AverageByMetre(extracted, maxDepth).isEmpty());
        const ColumnResult r = BuildColumn(deepest, maxDepth);
        EXPECT_EQ(r.status, ColumnResult::Status::TooDeep);
        EXPECT_TRUE(r.column.isEmpty());
    }
}

// ---- The depth correction's lookup

TEST(SvpColumnLookup, TheNearestMetreAndTheLastLineBeyondTheColumn)
{
    const QStringList column = {"1500.00", "1501.00", "1502.50", "1503.00"};
    struct Case {
        double depth;
        double sv;
    };
    // The depth goes to the nearest metre, with halves going up (0.5 to 1, 2.5 to 3), and any
    // depth past the end reads the last line.
    const Case cases[] = {
        {0.0002, 1500.00}, {0.49, 1500.00}, {0.5, 1501.00}, {2.49, 1502.50},
        {2.5, 1503.00},    {3.0, 1503.00},  {3.6, 1503.00}, {250.0, 1503.00},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ColumnSoundVelocity(column, c.depth), c.sv) << c.depth;
}

TEST(SvpColumnLookup, AnEmptyColumnOrALineThatIsNoNumberRaises)
{
    // An empty column raises ListIndexError even for a depth beyond it. An empty line raises
    // ConvertError whether it is reached directly (1.0) or as the last line for a depth beyond the
    // column (9.0).
    EXPECT_THROW(ColumnSoundVelocity({}, 3.0), plat::ListIndexError);
    EXPECT_THROW(ColumnSoundVelocity({"1500.00", ""}, 1.0), plat::ConvertError);
    EXPECT_THROW(ColumnSoundVelocity({"1500.00", ""}, 9.0), plat::ConvertError);
    // -1.6 lands before metre 0 and raises, while -0.6 still reads metre 0.
    EXPECT_THROW(ColumnSoundVelocity({"1500.00"}, -1.6), plat::ListIndexError);
    EXPECT_DOUBLE_EQ(ColumnSoundVelocity({"1500.00"}, -0.6), 1500.00) << "rounds to metre 0";
}
