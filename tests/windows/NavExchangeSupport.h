#pragma once
// Helpers for the export and import tests of the main window: survey geodesy settings, the
// files in the test's folder and GDAL's ogrinfo as an independent reader of KML and KMZ.
#include "NavTestSupport.h"

#include "windows/DeviceGeodesy.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <vector>

namespace navtest {

// A real survey set-up: GRS 80 with no transformation (a WGS 84-aligned frame) and the
// 3-degree Transverse Mercator zone about 30 degrees east.
inline TGeodesyTexts surveyGeodesy()
{
    TGeodesyTexts t;
    t.SMA = "6378137.0";
    t.IF = "0.003352810681182";
    t.PPM = t.RX = t.RY = t.RZ = t.SX = t.SY = t.SZ = "0";
    t.CM = "30";
    t.RL = "0";
    t.SF = "1";
    t.FE = "500000";
    t.FN = "0";
    return t;
}

inline QString testFile(const QString& name)
{
    return QString::fromStdString(testsupport::TestDirs::root()) + "/" + name;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The lines of a file written with CR LF line ends, after its UTF-8 byte-order mark.
inline std::vector<std::string> crlfLines(const QString& path)
{
    QByteArray bytes = bytesOf(path);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    bytes.remove(0, 3);
    std::vector<std::string> lines;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
        lines.push_back(line.chopped(1).toStdString());
    }
    return lines;
}

// One feature as ogrinfo lists it: its name and the numbers of its geometry (x y z ...).
struct OgrFeature {
    QString name;
    QString geometry; // "POINT", "LINESTRING" ...
    std::vector<double> numbers;
};

struct OgrListing {
    bool ran = false;
    QString output;
    int featureCount = -1;
    std::vector<OgrFeature> features;
};

inline QString ogrinfoProgram() { return QStandardPaths::findExecutable("ogrinfo"); }

inline OgrListing ogrinfo(const QString& path)
{
    OgrListing listing;
    QProcess p;
    p.start(ogrinfoProgram(), {"-ro", "-al", path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return listing;
    listing.ran = true;
    listing.output = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression count("Feature Count: (\\d+)");
    if (const auto m = count.match(listing.output); m.hasMatch())
        listing.featureCount = m.captured(1).toInt();
    static const QRegularExpression name("^  Name \\(String\\) = (.*)$");
    static const QRegularExpression geometry("^  ([A-Z]+)(?: Z)? \\((.*)\\)$");
    for (const QString& line : listing.output.split('\n')) {
        if (line.startsWith("OGRFeature("))
            listing.features.emplace_back();
        if (listing.features.empty())
            continue;
        if (const auto m = name.match(line); m.hasMatch())
            listing.features.back().name = m.captured(1);
        if (const auto m = geometry.match(line); m.hasMatch()) {
            listing.features.back().geometry = m.captured(1);
            QString numbers = m.captured(2);
            numbers.replace(',', ' ');
            for (const QString& n : numbers.split(' ', Qt::SkipEmptyParts))
                listing.features.back().numbers.push_back(n.toDouble());
        }
    }
    return listing;
}

} // namespace navtest
