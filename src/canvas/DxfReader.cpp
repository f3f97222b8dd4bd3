// Lines and groups of an ASCII DXF file.
#include "canvas/DxfReader.h"

#include "platform/Format.h"

DxfReader::DxfReader(std::string_view bytes) : m_data(bytes)
{
    // m_start keeps the mark's length, so Rewind also lands after it.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        m_start = 3;
    m_pos = m_start;
}

bool DxfReader::NextLine(std::string_view& line)
{
    if (m_pos >= m_data.size())
        return false;
    size_t end = m_data.find('\n', m_pos);
    // A last line without a line feed is still returned; data ending in a line feed gives no empty
    // last line, since m_pos then equals the size.
    if (end == std::string_view::npos)
        end = m_data.size();
    line = m_data.substr(m_pos, end - m_pos);
    m_pos = end + 1;
    // Trimming both ends turns "  10\r" into "10", so CR LF and LF files read alike.
    const auto isTrimmed = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && isTrimmed(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isTrimmed(line.back()))
        line.remove_suffix(1);
    return true;
}

bool DxfReader::NextGroup(int& code, std::string_view& value)
{
    std::string_view codeLine;
    // A code line with no value line after it ends reading as if the data had ended.
    if (!NextLine(codeLine) || !NextLine(value))
        return false;
    code = DxfCode(codeLine);
    return true;
}

bool DxfReader::FindSection(std::string_view name)
{
    Rewind();
    std::string_view previous, line;
    bool havePrevious = false;
    while (NextLine(line)) {
        // The two lines are matched as neighbours, not as a group; the code line after them is
        // read but not checked.
        if (havePrevious && previous == "0" && line == "SECTION") {
            std::string_view codeLine, sectionName;
            if (!NextLine(codeLine) || !NextLine(sectionName))
                return false;
            if (sectionName == name)
                return true;
            // The name line must not count as a "0" before the next SECTION.
            havePrevious = false;
            continue;
        }
        previous = line;
        havePrevious = true;
    }
    return false;
}

bool DxfReader::SkipToNextEntry(std::string_view& nextType)
{
    int code = 0;
    std::string_view value;
    while (NextGroup(code, value))
        if (code == 0) {
            nextType = value;
            return true;
        }
    return false;
}

int DxfCode(std::string_view line)
{
    size_t i = 0;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-'))
        negative = line[i++] == '-';
    long long v = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        v = v * 10 + (line[i] - '0');
        // For example, "-5" gives -5, "12ab" gives 12 and "x" gives 0; a number past 0x7FFFFFFF
        // also gives 0.
        if (v > 0x7FFFFFFF)
            return 0;
    }
    return int(negative ? -v : v);
}

double DxfReal(std::string_view value) { return plat::strToFloatDef(value, 0.0); }

int DxfInt(std::string_view value) { return plat::strToIntDef(value, 0); }
