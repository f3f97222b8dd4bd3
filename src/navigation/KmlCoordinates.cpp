// Points of KML coordinates texts.
#include "navigation/KmlCoordinates.h"

#include "navigation/KmlCharacterData.h"
#include "platform/Format.h"

namespace nav {

// Each pass skips a run of separators, takes the text up to the next separator as one token and
// moves i past it; separators at the end leave an empty token, which has no comma and is skipped.
void readKmlCoordinates(std::string_view text, std::vector<KmlPoint>& points)
{
    const auto isSeparator = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
        size_t end = i;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        const std::string_view token = trimKmlBlanks(text.substr(i, end - i));
        i = end;
        const size_t comma1 = token.find(',');
        if (comma1 == std::string_view::npos)
            continue;
        const std::string_view rest = token.substr(comma1 + 1);
        const size_t comma2 = rest.find(',');
        KmlPoint p;
        p.Lon = plat::strToFloatDef(token.substr(0, comma1), 0.0);
        p.Lat = plat::strToFloatDef(rest.substr(0, comma2), 0.0);
        // For "10.5,59.9" comma1 is 4, rest is "59.9" with no second comma, so Alt stays 0 and the
        // point is kept.
        p.Alt = comma2 == std::string_view::npos ? 0.0 : plat::strToFloatDef(rest.substr(comma2 + 1), 0.0);
        if (p.Lon != 0.0 || p.Lat != 0.0)
            points.push_back(p);
    }
}

} // namespace nav
