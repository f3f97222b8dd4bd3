#pragma once
// The survey files of the day: the coordinates CSV (one row per depth sentence,
// 18 columns) and the simple XYZ CSV. Both are opened, appended and closed for
// every row, so another program can read them during the survey.
#include "platform/TextFile.h"

#include <QDateTime>
#include <string>
#include <string_view>

namespace nav {

// "Date,Lat,Lon,...,RTK Tide" and its line end.
extern const char* const kCoordinatesHeader;
// "Easting,Northing,Elevation" and its line end.
extern const char* const kXyzHeader;

// The values of one coordinates row.
struct SurveyRow {
    QDateTime written;           // local time of writing
    double latitude = 0;         // the antenna, WGS84 degrees
    double longitude = 0;
    double easting = 0;          // the antenna's grid position
    double northing = 0;
    double highDepth = 0;        // corrected depths
    double lowDepth = 0;
    double rawHigh = 0;          // as read
    double rawLow = 0;
    std::string kind;            // the sounder message
    double soundVelocity = 0;    // applied
    double draft = 0;            // applied
    int fixQuality = 0;
    double rtkAntennaHeight = 0;
    double manualTide = 0;
    double rtkTide = 0;
};

// The 18 comma-separated fields of a row and its line end.
std::string CoordinatesRow(const SurveyRow& row);
// Easting, northing and elevation (manual tide - depth), 2 decimals each, and the line end.
std::string XyzRow(double easting, double northing, double manualTide, double highDepth);

// The k-th fallback name of a file: base + "_" + k + extension ("a.csv" -> "a_1.csv").
std::string FallbackName(const std::string& fileName, int k);

// Opens the coordinates file for appending: the main name, else the first of
// its 99 fallback names that opens. `openedName` receives the name; an
// unopened file when none opens.
plat::TextFile OpenCoordinatesFile(const std::string& mainName, std::string& openedName);

// Appends text to the file, creating it with the header first when it is empty.
// False when the file cannot be opened.
bool AppendWithHeader(const std::string& fileName, std::string_view header, std::string_view text);

} // namespace nav
