#pragma once
// The text of a KML "coordinates" element.
#include "navigation/KmlReader.h"

#include <string_view>
#include <vector>

namespace nav {

// Appends the points of a coordinates text: tokens "longitude,latitude[,altitude]" separated by
// blanks, line ends and TABs. A token without a comma is skipped, an unreadable number reads as
// 0, and a point at 0, 0 is dropped. Grid positions are left at 0.
void readKmlCoordinates(std::string_view text, std::vector<KmlPoint>& points);

} // namespace nav
