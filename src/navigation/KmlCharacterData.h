#pragma once
// The character data of a KML element, such as a placemark's name.
#include <string>
#include <string_view>

namespace nav {

// The text without the blanks and control characters (the bytes up to ' ') at its ends.
std::string_view trimKmlBlanks(std::string_view text);

// Character data with its entity references (&amp; &lt; &gt; &quot; &apos;) and numeric
// character references decoded into the system code page; a CDATA section gives its content as
// it is. References the reader does not know stay as written.
std::string decodeKmlCharacterData(std::string_view text);

} // namespace nav
