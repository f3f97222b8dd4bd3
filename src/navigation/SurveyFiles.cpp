/*
 * Builds the text of the coordinates and XYZ survey rows and appends it to the CSV files that
 * receive them. OpenCoordinatesFile tries the main name first and then numbered names made by
 * FallbackName. AppendWithHeader writes the header only when the file it opened is still empty. In
 * both row kinds, the elevation is the manual tide minus the depth.
 */
#include "navigation/SurveyFiles.h"

#include "platform/CodePage.h"
#include "platform/DateTimeFormat.h"
#include "platform/Format.h"

namespace nav {

const char* const kCoordinatesHeader =
    "Date,Lat,Lon,Easting,Northing,Elevation (Hi),Elevation (Lo),True Depth (Hi),True Depth (Lo),"
    "Raw Depth (Hi),Raw Depth (Lo),Message Format,Sound Velocity,Transducer Draft,GPS, RTK Antenna Height,"
    "Manual Tide,RTK Tide\n";
const char* const kXyzHeader = "Easting,Northing,Elevation\n";

namespace {

// Two-decimal fixed formatting shared by most of the columns.
std::string f2(double v) { return plat::formatFixed(v, 2); }

} // namespace

std::string CoordinatesRow(const SurveyRow& r)
{
    // The date column comes first and every later field is preceded by a comma, so the row has 18
    // fields and no trailing comma before its line end.
    std::string s = plat::dateTimeToStr(r.written);
    // The field order must match kCoordinatesHeader. The two elevation columns are derived: with a
    // manual tide of 1.50 and a high depth of 12.30, Elevation (Hi) is written as -10.80.
    for (const std::string& field :
         {plat::formatFixed(r.latitude, 10), plat::formatFixed(r.longitude, 10), f2(r.easting), f2(r.northing),
          f2(r.manualTide - r.highDepth), f2(r.manualTide - r.lowDepth), f2(r.highDepth), f2(r.lowDepth),
          plat::floatToStr(r.rawHigh), plat::floatToStr(r.rawLow), r.kind, f2(r.soundVelocity), f2(r.draft),
          std::to_string(r.fixQuality), f2(r.rtkAntennaHeight), f2(r.manualTide), f2(r.rtkTide)}) {
        s += ',';
        s += field;
    }
    s += '\n';
    return s;
}

std::string XyzRow(double easting, double northing, double manualTide, double highDepth)
{
    return f2(easting) + "," + f2(northing) + "," + f2(manualTide - highDepth) + "\n";
}

std::string FallbackName(const std::string& fileName, int k)
{
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t dot = fileName.find_last_of('.');
    // The extension starts at the last dot only when that dot lies after the last slash. For
    // "dir.v2/log" the dot is in a directory name, so the suffix goes at the end: k 3 gives
    // "dir.v2/log_3".
    const std::size_t cut = (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? fileName.size()
                                                                                                      : dot;
    return fileName.substr(0, cut) + "_" + std::to_string(k) + fileName.substr(cut);
}

plat::TextFile OpenCoordinatesFile(const std::string& mainName, std::string& openedName)
{
    plat::TextFile file;
    // Up to 100 names are tried: k 0 is the main name, and k 1 to 99 are its fallbacks "a_1.csv"
    // to "a_99.csv".
    for (int k = 0; k <= 99; ++k) {
        const std::string name = k == 0 ? mainName : FallbackName(mainName, k);
        if (file.open(plat::fromAnsi(name), plat::TextFile::Mode::Append)) {
            openedName = name;
            return file;
        }
    }
    // When no name opens, the name is emptied and the default-constructed, unopened file is
    // returned.
    openedName.clear();
    return file;
}

bool AppendWithHeader(const std::string& fileName, std::string_view header, std::string_view text)
{
    plat::TextFile file(plat::fromAnsi(fileName), plat::TextFile::Mode::Append);
    if (!file.isOpen())
        return false;
    // A zero from seekEnd marks an empty file, so a file that exists but is empty still gets its
    // header, and a file that already has content does not get a second one.
    if (file.seekEnd() == 0)
        file.write(header);
    file.write(text);
    return true;
}

} // namespace nav
