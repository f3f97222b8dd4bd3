#pragma once
// The sound-velocity profile's processing: from a probe's text file to the column
// of mean sound velocities that the depth correction reads. Each stage is a list
// of text lines (numbers with "." and no thousands separator):
//
//   source     the probe file's lines as loaded
//   extracted  one line per accepted source line: the depth in whole metres, ",",
//              the sound velocity with three decimals ("12,1500.000"); a pressure
//              column is taken as depth without conversion
//   averaged   line d describes the whole metre d, d = 0 .. MaxDepth:
//                empty        no sample on metre d, which lies above the deepest
//                d,v,1        the first sample's extracted line with ",1"
//                d,mean,n     the running mean (two decimals) of n samples
//                d,s,0        below the deepest sample: the deepest line's mean
//   column     line e holds the mean sound velocity from the surface to e metres,
//              two decimals, e = 0 .. MaxDepth
//
// Each step rebuilds its own stage from the one before; the window empties the
// later stages.
#include <QStringList>
#include <functional>
#include <string>

namespace svp {

// Sound velocities a source line may carry (both accepted; 0 never is).
inline constexpr double kSourceSvMin = 1350;
inline constexpr double kSourceSvMax = 1600;
// A metre's value and the column's mean must lie strictly between these.
inline constexpr double kColumnSvMin = 1300;
inline constexpr double kColumnSvMax = 1700;
// The deepest metre a profile describes: below the deepest ocean. Each metre is a
// line, so a deeper Max Depth or point is refused instead of filling the memory.
inline constexpr int kMaxProfileDepth = 11000;

// True for a sound velocity the program takes: a source line's in step 1, a
// column line's in the depth correction.
bool SourceSvInRange(double sv);

// What step 1 does with a line whose sound velocity is out of range.
enum class OutOfRange { SkipLine, Stop };

// Step 1. Scans each source line with the scan format (8-bit text, read by the
// program's own scanner); a line that does not yield exactly two numbers is
// skipped. With svFirst the first number is the sound velocity, else the depth.
// A sound velocity out of range asks onOutOfRange (sv, line number from 1): skip
// the line, or stop and keep the lines extracted so far.
QStringList ExtractSamples(const QStringList& source, const std::string& format, bool svFirst,
                           const std::function<OutOfRange(double sv, int lineNumber)>& onOutOfRange);

// The extracted line of one sample.
QString ExtractedLine(double depth, double sv);

// Step 2. Averages the extracted samples per whole metre into maxDepth + 1 lines;
// samples outside 0 .. maxDepth are not stored. The metres below the deepest
// sample (the deepest also counting samples beyond maxDepth) take its mean.
// A maxDepth beyond kMaxProfileDepth gives no line.
QStringList AverageByMetre(const QStringList& extracted, int maxDepth);

struct ColumnResult {
    enum class Status {
        Built,      // column holds maxDepth + 1 lines
        BlankStart, // averaged line 0 lacks a depth or a sound velocity
        OutOfRange, // at failedMetre a value or the mean left 1300 .. 1700
        TooDeep,    // maxDepth lies beyond kMaxProfileDepth
    };
    Status status = Status::Built;
    int failedMetre = -1;
    // Built: the column; BlankStart: maxDepth + 1 empty lines; OutOfRange, TooDeep: empty.
    QStringList column;
};

// Step 3. Reads averaged line e as "depth,sv" for e = 0 .. maxDepth; a line that
// does not give both keeps what it did not give from the line before, so a metre
// without samples repeats the metre above it. The mean is weighted by the depth
// read: mean = (D * mean + V) / (D + 1). A line the averaged list does not hold
// reads as an empty line.
ColumnResult BuildColumn(const QStringList& averaged, int maxDepth);

// The sound velocity the depth correction uses for a measured depth: the column
// line of the depth rounded to the nearest metre, read with the strict decimal
// conversion (plat::ConvertError for a line that is no number). A depth beyond
// the last line takes the last line. Throws plat::ListIndexError for an empty
// column or a negative depth.
double ColumnSoundVelocity(const QStringList& column, double measuredDepth);

} // namespace svp
