#pragma once
// The messages of the sound-velocity profile. Those with a Turkish twin take
// `english` (the current language is "en") and give the Turkish text otherwise.
#include <QString>

namespace svp {

// Step 1: a sound velocity out of 1350 .. 1600 at a source line (from 1).
QString SvRangeWarning(double sv, int lineNumber, bool english);
// Step 3: averaged line 0 lacks its depth or sound velocity.
QString BlankStartMessage(bool english);
// Step 3: a value or the mean out of 1300 .. 1700 at a metre.
QString ColumnOutOfRangeMessage(int metre, bool english);
// Steps 2 and 3 and the graph editor: a Max Depth or a point deeper than the
// deepest metre a profile describes (kMaxProfileDepth).
QString TooDeepMessage(qint64 depth, bool english);
// The profile was switched on without a column.
QString EmptyColumnMessage(bool english);
// The caption of the offsets window's sound-velocity button.
QString SvButtonCaption(bool profileUsed, bool english);

// English only.
inline constexpr const char* kNoDataLoaded = "No data loaded. Please load a file first.";
inline constexpr const char* kNoHeaderFound =
    "Could not find header line with SV and Pressure/Depth columns.\nPlease set search string manually.";
inline constexpr const char* kNoDataToGraph = "No data to graph. Please process SVP data first.";
inline constexpr const char* kRegenerateColumn = "Data updated. Please regenerate SVP Column.";

} // namespace svp
