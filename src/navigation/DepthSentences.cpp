/*
 * Reads echo-sounder lines by message kind. The kind name picks a row of kKinds: the row's
 * substrings decide whether the line is taken, and its meaning decides which depth each scanned
 * value becomes. Raw depths are then corrected for sound velocity and draft, and captioned.
 * ReadDepthSentence and IsOtherMessagesDepthLine share the table, so a row added there changes
 * both.
 */
#include "navigation/DepthSentences.h"

#include "platform/Format.h"
#include "platform/ScanFormat.h"

namespace nav {

namespace {

enum class Meaning { High, HighBattery, Low, HighLow };

struct SounderKind {
    std::string_view kind;
    std::string_view contains1;
    std::string_view contains2; // empty: one test only
    Meaning meaning;
};

// The "OTHER" row has empty substrings, and find of an empty view returns 0, so takes() accepts
// every line for it.
const SounderKind kKinds[] = {
    {"Varnek TQM", "TQM", "", Meaning::HighBattery},
    {"NMEA DPT", "DPT", "", Meaning::High},
    {"NMEA DBT", "DBT", "", Meaning::High},
    {"Varnek XDR HI", "XDHI", "", Meaning::High},
    {"Varnek XDR LO", "XDHI", "XDLO", Meaning::Low},
    {"Varnek XDR H/L", "XDHI", "XDLO", Meaning::HighLow},
    {"ODC HI", ",B,", "", Meaning::High},
    {"OTHER", "", "", Meaning::High},
};

const SounderKind* kindOf(std::string_view kind)
{
    for (const SounderKind& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

bool takes(const SounderKind& k, std::string_view line)
{
    return line.find(k.contains1) != std::string_view::npos
           && (k.contains2.empty() || line.find(k.contains2) != std::string_view::npos);
}

int valuesNeeded(Meaning m) { return m == Meaning::HighBattery || m == Meaning::HighLow ? 2 : 1; }

} // namespace

DepthReading ReadDepthSentence(std::string_view kind, std::string_view format, std::string_view line)
{
    DepthReading r;
    const SounderKind* k = kindOf(kind);
    if (!k || !takes(*k, line))
        return r;
    r.taken = true;
    double first = 0;
    double second = 0;
    const int count = plat::scanFormat(line, format, {&first, &second});
    // Corrupt whenever the scan count differs from what the meaning needs, but the values read are
    // still stored. For example, "Varnek XDR H/L" with one value read sets rawHigh, leaves rawLow
    // 0 and is corrupt.
    r.corrupt = count != valuesNeeded(k->meaning);
    switch (k->meaning) {
    case Meaning::High:
        r.rawHigh = first;
        break;
    case Meaning::HighBattery:
        r.rawHigh = first;
        if (count == 2)
            r.battery = second;
        break;
    case Meaning::Low:
        r.rawLow = first;
        break;
    case Meaning::HighLow:
        r.rawHigh = first;
        r.rawLow = second;
        break;
    }
    return r;
}

bool IsOtherMessagesDepthLine(std::string_view kind, std::string_view line)
{
    // Skipping rows with an empty contains1 leaves "OTHER" out; without that, every line would
    // count as another kind's depth line.
    for (const SounderKind& k : kKinds)
        if (k.kind != kind && !k.contains1.empty() && takes(k, line))
            return true;
    return false;
}

bool KindHasLowDepth(std::string_view kind) { return kind == "Varnek XDR LO" || kind == "Varnek XDR H/L"; }

double CorrectedDepth(double raw, double velocity, double draft)
{
    if (raw <= kNoDepthLimit)
        return 0;
    // Example: raw 10 m, velocity 1470, draft 0.5 gives 10 x 1470 / 1500 + 0.5 = 9.8 + 0.5 = 10.3
    // m.
    return raw * velocity / 1500 + draft;
}

std::string DepthCaption(double raw, double depth)
{
    return raw <= kNoDepthLimit ? "--.--" : plat::formatFixed(depth, 2);
}

// A depth of 0 is what CorrectedDepth gives for no depth, so it never raises the alarm.
bool ShallowWater(double depth, double alarmDepth) { return depth != 0 && alarmDepth >= depth; }

} // namespace nav
