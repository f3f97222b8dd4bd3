#pragma once
// The echo sounder's sentences: which lines a sounder message kind takes, what
// the operator's scan format reads from them, and the depth correction for sound
// velocity and transducer draft.
#include <optional>
#include <string>
#include <string_view>

namespace nav {

// What one sounder line gave.
struct DepthReading {
    bool taken = false;   // the kind takes the line
    bool corrupt = false; // the format read another number of values than the kind needs
    double rawHigh = 0;   // metres as sent; 0 when not read
    double rawLow = 0;
    std::optional<double> battery; // "Varnek TQM" with both values read
};

// The kind (the sounder message text, compared exactly) decides which lines are
// taken and what the values read with the scan format mean:
//   "Varnek TQM"      contains "TQM"             depth, battery
//   "NMEA DPT"        contains "DPT"             depth
//   "NMEA DBT"        contains "DBT"             depth
//   "Varnek XDR HI"   contains "XDHI"            depth
//   "Varnek XDR LO"   contains "XDHI" and "XDLO" low depth
//   "Varnek XDR H/L"  contains "XDHI" and "XDLO" high depth, low depth
//   "ODC HI"          contains ",B,"             depth
//   "OTHER"           any line                   depth
// Any other kind takes no line. A corrupt line keeps the values read (a first
// value read is the high, or for "Varnek XDR LO" the low, raw depth).
DepthReading ReadDepthSentence(std::string_view kind, std::string_view format, std::string_view line);

// Whether another sounder message than the kind would take the line as its depth
// line ("OTHER", which takes any line, left aside): a line of the sounder that the
// kind chosen drops although it carries a depth.
bool IsOtherMessagesDepthLine(std::string_view kind, std::string_view line);

// Whether the kind shows a low-frequency depth.
bool KindHasLowDepth(std::string_view kind);

// Raw depths of this size or less are no depth.
inline constexpr double kNoDepthLimit = 0.0001;

// depth = raw x velocity / 1500 + draft; 0 for raw depths of kNoDepthLimit or less.
double CorrectedDepth(double raw, double velocity, double draft);

// The depth caption: "--.--" for no depth, else the depth with 2 decimals.
std::string DepthCaption(double raw, double depth);

// The shallow-water alarm: a valid depth (not 0) at or above which the alarm depth lies.
bool ShallowWater(double depth, double alarmDepth);

} // namespace nav
