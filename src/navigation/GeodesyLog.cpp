/*
 * Writes the day's geodesy log. GeodesyLogBlock reads the GEODETIC_PARAMETERS section of the
 * settings file into a fixed list of labelled lines. AppendGeodesyLog adds that block to the file
 * through AppendWithHeader, with the GeodesyLogHeader text used for a new or empty file. The
 * caller builds the block and passes it in, so the settings are read when the block is built, not
 * when it is written.
 */
#include "navigation/GeodesyLog.h"

#include "navigation/SurveyFiles.h"
#include "platform/CodePage.h"
#include "platform/DateTimeFormat.h"
#include "platform/IniFile.h"

namespace nav {

namespace {

const char* const kSection = "GEODETIC_PARAMETERS";

} // namespace

std::string GeodesyLogBlock(const plat::IniFile& ini, const QDateTime& now)
{
    // A missing key reads as empty text, leaving its label with nothing after it. Missing flags
    // read as false and show "No". Texts are converted to the system code page by toAnsi.
    auto text = [&](const char* key) { return plat::toAnsi(ini.readString(kSection, key, "")); };
    auto flag = [&](const char* key) { return std::string(ini.readBool(kSection, key, false) ? "Yes" : "No"); };
    const std::string lines[] = {
        "=== SESSION START: " + plat::timeToStr(now.time()) + " ===",
        "",
        "--- ELLIPSOID ---",
        "Semi-Major Axis: " + text("SemiMajorAxis"),
        "Inverse Flattening: " + text("InverseFlattening"),
        "",
        "--- DATUM TRANSFORMATION ---",
        "Name of Datum: " + text("Name of Datum"),
        "Use DTP: " + flag("Use DTP"),
        "X/Y/Z Rotation: " + text("X_Rotation") + ", " + text("Y_Rotation") + ", " + text("Z_Rotation"),
        "X/Y/Z Shift: " + text("X_Shift") + ", " + text("Y_Shift") + ", " + text("Z_Shift"),
        "Scale PPM: " + text("Scale_PPM"),
        "",
        "--- TRANSVERSE MERCATOR ---",
        "Use TM: " + flag("Use Projection"),
        "CM: " + text("Central_Meridian") + ", Ref Lat: " + text("Reference_Latitude") + ", SF: "
            + text("Scale_Factor"),
        "FE: " + text("False_Easting") + ", FN: " + text("False_Northing"),
        "",
        "--- LAMBERT CONFORMAL CONIC ---",
        "Use LCC: " + flag("cbUseLCCProjection"),
        "SP1: " + text("eLCCSP1") + ", SP2: " + text("eLCCSP2"),
        "CP: " + text("eLCCCP") + ", CM: " + text("eLCCM"),
        "FE: " + text("eLCCFE") + ", FN: " + text("eLCCFN"),
        "",
        std::string(40, '-'),
        "",
    };
    std::string block;
    for (const std::string& line : lines)
        block += line + "\n";
    return block;
}

std::string GeodesyLogHeader(const std::string& date)
{
    return "GEODETIC PARAMETERS LOG - " + date + "\n" + std::string(40, '=') + "\n\n";
}

bool AppendGeodesyLog(const std::string& fileName, const std::string& date, const std::string& block)
{
    return AppendWithHeader(fileName, GeodesyLogHeader(date), block);
}

} // namespace nav
