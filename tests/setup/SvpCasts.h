#pragma once
// The sound-velocity casts of tests/data/svp as the window holds a loaded file.
#include "platform/StringList.h"
#include "support/TestData.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

namespace testsupport {

inline QStringList castLines(const char* name)
{
    const std::string bytes = readTestData(std::string("svp/") + name);
    return plat::StringList::decode(QByteArray::fromStdString(bytes));
}

// The readings of cast-probe.txt read without the program's scanner: line index,
// sound velocity and pressure of every "<23 characters> <sv>,<pressure>" line.
struct CastReading {
    int line;
    double sv;
    double pressure;
};

inline std::vector<CastReading> probeReadings()
{
    static const QRegularExpression reading(R"(^\S{23} (-?[0-9.]+),(-?[0-9.]+)$)");
    std::vector<CastReading> result;
    const QStringList lines = castLines("cast-probe.txt");
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = reading.match(lines[i]);
        if (m.hasMatch())
            result.push_back({i, m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return result;
}

} // namespace testsupport
