#pragma once
// Finding the scan format of a sound-velocity file from its header line: the
// first line naming a sound-velocity column ("SV" or "VELOCITY") and a pressure or
// depth column ("PRESSURE" or "DEPTH"), without regard to case.
#include <QString>
#include <QStringList>
#include <string>

namespace svp {

struct FormatDetection {
    enum class Status {
        NoData,   // the source list is empty
        NoHeader, // no header line, or it lacks one of the two columns
        Found,
    };
    Status status = Status::NoData;
    int headerLine = -1;     // from 0
    char delimiter = ',';    // the first of ",", TAB, ";" in the header
    int svColumn = -1;       // from 0
    int pressureColumn = -1; // from 0
    std::string format;      // e.g. "%*[^,],%lf,%lf"
    bool svFirst = true;     // the sound-velocity column comes first
};

// The header is cut at the delimiter into fields (empty fields count, a
// delimiter at the very end starts none); a later matching field replaces an
// earlier one. The format skips the fields before the first of the two columns
// and those between them, and reads both numbers.
FormatDetection DetectFormat(const QStringList& source);

// The report shown for a found format, in English or Turkish.
QString DetectionReport(const FormatDetection& found, bool english);

} // namespace svp
