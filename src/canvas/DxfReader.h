#pragma once
// The group structure of an ASCII DXF file held in memory: trimmed lines, code and value pairs,
// section search. Positions are offsets into the bytes, so a pass over the file never copies it.
#include <cstddef>
#include <string_view>

class DxfReader {
public:
    // Reading starts after a UTF-8 byte-order mark, when there is one.
    explicit DxfReader(std::string_view bytes);

    // The next line, split at a line feed and trimmed of blanks, tabs and carriage returns at
    // both ends; false at the end of the data.
    bool NextLine(std::string_view& line);
    // The next group: a code line read as an integer (its leading digits with an optional sign;
    // 0 when there are none) and the value line after it. False at the end of the data.
    bool NextGroup(int& code, std::string_view& value);
    // Back to the first line.
    void Rewind() { m_pos = m_start; }

    // From the first line: finds the lines "0", "SECTION", any line, and the name; reading goes
    // on after the name. False when the data ends first.
    bool FindSection(std::string_view name);
    // Reads groups up to the next group of code 0 and gives its value, the type of the next entry
    // or entity. False when the data ends first.
    bool SkipToNextEntry(std::string_view& nextType);

private:
    std::string_view m_data;
    size_t m_start = 0;
    size_t m_pos = 0;
};

// The integer of a code line: leading digits with an optional sign; 0 without digits.
int DxfCode(std::string_view line);
// A value read as a real with "." as the decimal separator; 0 when it is not a number.
double DxfReal(std::string_view value);
// A value read as an integer; 0 when it is not a number.
int DxfInt(std::string_view value);
