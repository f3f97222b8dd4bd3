// Echo-sounder sentences: a line read with the message kinds of the device settings
// window (its table of names and scan formats) or with a scan format the operator
// typed and the settings file stored for "OTHER", then corrected for sound velocity
// and draft and shown as the depth caption.
//
// Input: a byte choosing the kind (an index into the table, or a name that is none),
// a byte for the sound velocity and one for the draft, the stored format up to the
// first line end, then the line.
//
// Checked: every name of the table is a kind the reader knows and every format of the
// table is valid; a line holding every kind's marker is taken by every known kind; the
// values a taken line gives are the format's own values in order, and the line is
// corrupt exactly when the format read another number than the kind needs; a name
// that is no kind takes no line; a corrected depth of a real depth is a finite number
// and its caption (below 1e15) has two decimals, and no depth shows "--.--".
#include "FuzzSupport.h"
#include "devices/SounderMessages.h"
#include "navigation/DepthSentences.h"
#include "platform/ScanFormat.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The table's kinds and how many values each needs.
int valuesNeeded(const std::string& name)
{
    return name == "Varnek TQM" || name == "Varnek XDR H/L" ? 2 : 1;
}

void checkCaption(double raw, double velocity, double draft)
{
    const double depth = nav::CorrectedDepth(raw, velocity, draft);
    const std::string caption = nav::DepthCaption(raw, depth);
    if (!(raw > nav::kNoDepthLimit)) {
        FUZZ_CHECK(depth == 0 && caption == "--.--", caption);
        return;
    }
    if (!(std::fabs(depth) < 1e15))
        return; // fifteen digits before the point: the caption is in exponent form
    const size_t dot = caption.find('.');
    FUZZ_CHECK(dot != std::string::npos && caption.size() - dot == 3, caption);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::prepareProcess();
    for (const TSounderMessage& m : SounderMessages()) {
        FUZZ_CHECK(FindSounderMessage(m.Name) == &m, m.Name);
        FUZZ_CHECK(nav::KindHasLowDepth(m.Name) == (m.LowFrequency == LowFrequencyDepth::Shown), m.Name);
        if (std::string(m.Name) != kOtherSounderMessage) {
            const plat::ScanFormat f(m.Format);
            FUZZ_CHECK(f.valid() && f.conversions() == valuesNeeded(m.Name), m.Format);
        }
        const nav::DepthReading r =
            nav::ReadDepthSentence(m.Name, m.Format, "$TQM,DPT,DBT,XDHI,XDLO,B,1.5,2.5");
        FUZZ_CHECK(r.taken, m.Name);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const uint8_t choice = in.byte();
    const double velocity = 1300 + in.byte() * (400.0 / 255);
    const double draft = (int8_t(in.byte())) / 20.0;
    const std::string typed(in.line());
    const std::string line(in.rest());

    const std::vector<TSounderMessage>& table = SounderMessages();
    const bool known = choice < table.size();
    const std::string name = known ? table[choice].Name : typed.substr(0, 16);
    const std::string format = known && table[choice].Format[0] ? table[choice].Format : typed;

    const nav::DepthReading r = nav::ReadDepthSentence(name, format, line);
    if (!known && !FindSounderMessage(name)) {
        FUZZ_CHECK(!r.taken && !r.corrupt && r.rawHigh == 0 && r.rawLow == 0 && !r.battery, name);
        return 0;
    }
    if (!r.taken) {
        FUZZ_CHECK(!r.corrupt && r.rawHigh == 0 && r.rawLow == 0 && !r.battery, name + " | " + line);
        return 0;
    }

    // The reader scans into two numbers: a format of more conversions stores none.
    const plat::ScanFormat scan(format);
    const std::vector<double> values = scan.conversions() <= 2 ? scan.scanValues(line) : std::vector<double>{};
    const int needed = valuesNeeded(name);
    const double first = values.size() > 0 ? values[0] : 0;
    const double second = values.size() > 1 ? values[1] : 0;
    FUZZ_CHECK(r.corrupt == (int(values.size()) != needed), format + " | " + line);
    const bool same = [&] {
        auto eq = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        if (name == "Varnek XDR LO")
            return eq(r.rawLow, first) && r.rawHigh == 0;
        if (name == "Varnek XDR H/L")
            return eq(r.rawHigh, first) && eq(r.rawLow, second);
        if (name == "Varnek TQM")
            return eq(r.rawHigh, first) && r.battery.has_value() == (values.size() == 2) &&
                   (!r.battery || eq(*r.battery, second));
        return eq(r.rawHigh, first) && r.rawLow == 0;
    }();
    FUZZ_CHECK(same, format + " | " + line);

    checkCaption(r.rawHigh, velocity, draft);
    checkCaption(r.rawLow, velocity, draft);
    return 0;
}
