#pragma once
// The checks of a survey's start and its block in the day's offsets log, apart
// from the offsets window that shows them. Every message and the log block come
// in English and in Turkish.
//
// The values are the texts of the window's edits as typed, as 8-bit texts in the
// system code page; the block is returned in that code page too.
#include <QString>
#include <string>

namespace nav {

struct OffsetsValues {
    std::string Time;       // the clock text
    std::string Location;
    std::string SurveyBoat;
    std::string OffsetA;    // transducer draft, m
    std::string OffsetB;    // transducer to GNSS antenna, m
    std::string OffsetC;    // antenna height above the water, m
    std::string SV;         // sound velocity, m/s
    std::string TideHt;     // tide height, m
    std::string Surveyor;
};

// What stops a start, in the order the checks run; each names the edit the focus
// goes to (Geometry: OffsetA; SoundVelocity: SV).
enum class OffsetsProblem {
    None,
    OffsetA,
    OffsetB,
    OffsetC,
    SV,
    TideHt,
    Location,
    SurveyBoat,
    Surveyor,
    Geometry,      // |A + C - B| above the tolerance
    SoundVelocity, // SV outside 1300..1700 m/s
};

// B must equal A + C within this many metres.
inline constexpr double kOffsetsTolerance = 0.025;

// Runs the checks in order and gives the first problem, or None:
//  1. A, B, C, SV and tide each begin with a number (leading blanks and trailing
//     characters pass);
//  2. location, boat and surveyor are not empty (blanks alone are not empty);
//  3. A, B, C and SV are numbers exactly (plat::ConvertError is thrown otherwise);
//  4. |A + C - B| <= 0.025;
//  5. 1300 <= SV <= 1700.
OffsetsProblem CheckOffsets(const OffsetsValues& values);

// The message of a problem (empty for None).
QString OffsetsMessage(OffsetsProblem problem, bool english);
// The warning given when the clock text does not follow the program-wide formats.
QString TimeFormatMessage(bool english);
// The message when the offsets log cannot be opened for appending.
QString OffsetsLogFailedMessage(const QString& fileName, bool english);

// The block one start appends to the offsets log: an empty line, the title and
// nine "label....\t=value" lines, the last without a line end. With profileUsed
// the sound-velocity line names the profile instead of the SV text.
std::string OffsetsLogBlock(const OffsetsValues& values, bool english, bool profileUsed);

} // namespace nav
