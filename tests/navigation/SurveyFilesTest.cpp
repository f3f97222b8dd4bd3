/*
 * Tests the survey output files: the coordinates CSV header and rows, the XYZ row, numbered
 * fallback names, opening a coordinates file through its fallbacks, appending with a header only
 * to a new file, and the geodesy session log. The helpers split a text on one character, make the
 * shared test folder under the data root, and read a whole file's bytes. Nothing deletes the files
 * written here before a test, so the exact byte checks expect them to be absent when the test
 * starts. Lines passed with "\n" are expected on disk with "\r\n".
 */
#include "navigation/GeodesyLog.h"
#include "navigation/SurveyFiles.h"
#include "platform/IniFile.h"
#include "support/TestDirs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

using namespace nav;

namespace {

std::vector<std::string> split(const std::string& s, char by)
{
    // Starting with one empty piece makes an empty text give one empty field and a trailing
    // separator give an empty last field, e.g. "a,,b," splits into "a", "", "b", "".
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == by)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::string folder()
{
    const std::string f = testsupport::TestDirs::dataRoot() + "/files/";
    // mkpath creates any missing parent folders, and the returned path ends in a slash so file
    // names can be appended directly.
    QDir().mkpath(QString::fromStdString(f));
    return f;
}

QByteArray bytes(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    // A file that cannot be opened reads as an empty array, so a missing file compares equal to
    // empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CoordinatesCsv, HeaderHasEighteenColumns)
{
    const std::string header = kCoordinatesHeader;
    ASSERT_EQ(header.back(), '\n');
    // The final line feed is cut off first; otherwise the split would add a nineteenth, empty
    // field.
    const auto columns = split(header.substr(0, header.size() - 1), ',');
    EXPECT_EQ(columns.size(), 18u);
    EXPECT_EQ(columns[14], "GPS");
    // The leading space belongs to the column name and must be kept.
    EXPECT_EQ(columns[15], " RTK Antenna Height");
}

TEST(CoordinatesCsv, RowFields)
{
    SurveyRow r;
    r.written = QDateTime(QDate(2024, 5, 7), QTime(10, 15, 2, 7));
    r.latitude = 52.850156666666;
    r.longitude = -5.313620000001;
    r.easting = 654321.125;
    r.northing = 5860000.004;
    r.highDepth = 10.7;
    r.lowDepth = 0;
    r.rawHigh = 10.2;
    r.rawLow = 0;
    r.kind = "NMEA DPT";
    r.soundVelocity = 1480;
    r.draft = 0.5;
    r.fixQuality = 4;
    r.rtkAntennaHeight = 592.3;
    r.manualTide = 1.25;
    r.rtkTide = 590.8;
    // The row is built from every field set above; the expected texts show which fields get two
    // decimals and which are printed as they are.
    const std::string row = CoordinatesRow(r);
    ASSERT_EQ(row.back(), '\n');
    const auto f = split(row.substr(0, row.size() - 1), ',');
    ASSERT_EQ(f.size(), 18u);
    // The date, a space, then the time as hours, minutes, seconds and three-digit milliseconds, so
    // 7 ms appears as "007".
    EXPECT_EQ(f[0], "2024-05-07 101502007");
    EXPECT_NEAR(std::stod(f[1]), r.latitude, 0.6e-10);
    // Latitude and longitude carry ten decimals; the 0.6e-10 tolerance allows for rounding in the
    // tenth place.
    EXPECT_EQ(f[1].substr(f[1].find('.') + 1).size(), 10u);
    EXPECT_NEAR(std::stod(f[2]), r.longitude, 0.6e-10);
    // Easting 654321.125 and northing 5860000.004 are rounded to two decimals, giving "654321.13"
    // and "5860000.00".
    EXPECT_EQ(f[3], "654321.13");
    EXPECT_EQ(f[4], "5860000.00");
    // The expected -9.45 equals the manual tide 1.25 minus the high depth 10.7.
    EXPECT_EQ(f[5], "-9.45");
    EXPECT_EQ(f[6], "1.25");
    EXPECT_EQ(f[7], "10.70");
    EXPECT_EQ(f[8], "0.00");
    // The raw depths are printed without fixed decimals ("10.2", "0"), unlike the corrected depths
    // in fields 7 and 8.
    EXPECT_EQ(f[9], "10.2");
    EXPECT_EQ(f[10], "0");
    EXPECT_EQ(f[11], "NMEA DPT");
    EXPECT_EQ(f[12], "1480.00");
    EXPECT_EQ(f[13], "0.50");
    EXPECT_EQ(f[14], "4");
    EXPECT_EQ(f[15], "592.30");
    EXPECT_EQ(f[16], "1.25");
    EXPECT_EQ(f[17], "590.80");
    // The XYZ row repeats the easting, northing and -9.45 value of the CSV row with the same
    // rounding.
    EXPECT_EQ(XyzRow(654321.125, 5860000.004, 1.25, 10.7), "654321.13,5860000.00,-9.45\n");
}

TEST(CoordinatesCsv, FallbackNames)
{
    // The number goes before the extension of the file name, as "_1".
    EXPECT_EQ(FallbackName("/a/LOG/2024-05-07 Coordinates.csv", 1), "/a/LOG/2024-05-07 Coordinates_1.csv");
    // The dot in the folder "a.b" is not taken as an extension, so the suffix goes at the end of
    // the name.
    EXPECT_EQ(FallbackName("/a.b/c", 99), "/a.b/c_99");
}

TEST(CoordinatesCsv, OpensTheFirstFallbackThatOpens)
{
    const std::string main = folder() + "c.csv";
    // A folder of the main name and of the first fallback: neither opens as a file.
    QDir().mkpath(QString::fromStdString(main));
    // Folders with the main name and the "_1" name cannot be opened as files, so both attempts
    // must fail.
    QDir().mkpath(QString::fromStdString(FallbackName(main, 1)));
    std::string opened;
    // The name that actually opened is passed back through the second argument.
    plat::TextFile f = OpenCoordinatesFile(main, opened);
    EXPECT_TRUE(f.isOpen());
    // With the first two names blocked, the "_2" name is the one opened and reported.
    EXPECT_EQ(opened, FallbackName(main, 2));
    std::string none;
    // The parent folder "missing" is not created, so nothing opens and the reported name stays
    // empty.
    EXPECT_FALSE(OpenCoordinatesFile(folder() + "missing/c.csv", none).isOpen());
    EXPECT_EQ(none, "");
}

TEST(CoordinatesCsv, HeaderOnlyInANewFile)
{
    const std::string name = folder() + "x.csv";
    ASSERT_TRUE(AppendWithHeader(name, "H\n", "1\n"));
    // The file now exists, so the second call writes only its line and no second header.
    ASSERT_TRUE(AppendWithHeader(name, "H\n", "2\n"));
    // The header appears once, and each "\n" was written as "\r\n".
    EXPECT_EQ(bytes(name), QByteArray("H\r\n1\r\n2\r\n"));
    // A file in a folder that does not exist cannot be created, so the call returns false.
    EXPECT_FALSE(AppendWithHeader(folder() + "no/x.csv", "H\n", "1\n"));
}

TEST(GeodesyLog, OneHeaderAndABlockPerSession)
{
    const std::string ini = folder() + "g.ini";
    {
        // The writing object lives only inside this block; the block is then read through a new
        // IniFile on the same path.
        plat::IniFile s(ini);
        s.writeString("GEODETIC_PARAMETERS", "SemiMajorAxis", "6378388");
        s.writeString("GEODETIC_PARAMETERS", "InverseFlattening", "0.003367");
        s.writeString("GEODETIC_PARAMETERS", "X_Rotation", "1");
        s.writeString("GEODETIC_PARAMETERS", "Y_Rotation", "2");
        s.writeString("GEODETIC_PARAMETERS", "Z_Rotation", "3");
        s.writeBool("GEODETIC_PARAMETERS", "Use Projection", true);
        s.writeString("GEODETIC_PARAMETERS", "eLCCFN", "100");
    }
    const QDateTime at(QDate(2024, 5, 7), QTime(10, 15, 2, 7));
    // The block is built from the settings and the time alone, without touching the log file.
    const std::string block = GeodesyLogBlock(plat::IniFile(ini), at);
    const auto lines = split(block, '\n');
    ASSERT_EQ(lines.size(), 27u); // 26 lines and the empty rest after the last line end
    // The session line carries only the time, as hours, minutes, seconds and milliseconds.
    EXPECT_EQ(lines[0], "=== SESSION START: 101502007 ===");
    EXPECT_EQ(lines[3], "Semi-Major Axis: 6378388");
    EXPECT_EQ(lines[4], "Inverse Flattening: 0.003367");
    // No key was written for this setting; it comes out as "No".
    EXPECT_EQ(lines[8], "Use DTP: No");
    EXPECT_EQ(lines[9], "X/Y/Z Rotation: 1, 2, 3");
    EXPECT_EQ(lines[14], "Use TM: Yes");
    // Only the FN value was stored, so FE is shown empty.
    EXPECT_EQ(lines[22], "FE: , FN: 100");
    EXPECT_EQ(lines[24], std::string(40, '-'));

    const std::string log = folder() + "2024-05-07 Geodesy.txt";
    // The first append creates the file and writes the dated header before the block; the second
    // append adds only the block.
    ASSERT_TRUE(AppendGeodesyLog(log, "2024-05-07", block));
    ASSERT_TRUE(AppendGeodesyLog(log, "2024-05-07", block));
    // The expected file is one header and both blocks, with every line feed turned into "\r\n".
    const QByteArray expected = QByteArray::fromStdString(GeodesyLogHeader("2024-05-07") + block + block)
                                    .replace("\n", "\r\n");
    EXPECT_EQ(bytes(log), expected);
    EXPECT_EQ(GeodesyLogHeader("2024-05-07"), "GEODETIC PARAMETERS LOG - 2024-05-07\n" + std::string(40, '=') + "\n\n");
}

TEST(GeodesyLog, WhatIsInTheLogIsNeverRewritten)
{
    const std::string log = folder() + "kept Geodesy.txt";
    // Bytes a read-and-write-back would change: bare line feeds, no final line end.
    const QByteArray earlier("GEODETIC PARAMETERS LOG - d\nold block\nno end");
    {
        QFile f(QString::fromStdString(log));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The earlier content has bare line feeds and no final line end.
        f.write(earlier);
    }
    ASSERT_TRUE(AppendGeodesyLog(log, "d", "block 2\n"));
    // The earlier bytes stay exactly as they were: no header is added to an existing file, no line
    // end is put before the new block, and only the new text gets "\r\n".
    EXPECT_EQ(bytes(log), earlier + "block 2\r\n");
    // The folder "gone" does not exist, so the append fails and returns false.
    EXPECT_FALSE(AppendGeodesyLog(folder() + "gone/x.txt", "d", "block 2\n"));
}
