#pragma once
// tests/data/geodesy/grid-positions.txt: WGS 84 points and the grid positions the conversion
// gave them before it was made faster, under three device settings, with those settings.
#include "navigation/GridGeographic.h"
#include "support/TestData.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct GridPosition {
    std::string setting;
    std::string latitude, longitude; // as written
    double easting = 0, northing = 0;
};

// "ed50-tm35": a local datum with seven parameters and Transverse Mercator zone 35;
// "wgs84-tm35": WGS 84 and the same zone; "ed50-lcc2sp": the local datum with Lambert on two
// parallels.
inline std::map<std::string, TGeodesyTexts> gridPositionSettings()
{
    TGeodesyTexts ed50;
    ed50.SMA = "6378388.0";
    ed50.IF = "0.003367003367003";
    ed50.PPM = "-1.5";
    ed50.RX = "0.2";
    ed50.RY = "-0.1";
    ed50.RZ = "0.3";
    ed50.SX = "-84.1";
    ed50.SY = "-101.8";
    ed50.SZ = "-129.7";
    ed50.CM = "27";
    ed50.RL = "0";
    ed50.SF = "0.9996";
    ed50.FE = "500000";
    ed50.FN = "0";
    TGeodesyTexts wgs84 = ed50;
    wgs84.SMA = "6378137.0";
    wgs84.IF = "0.0033528106647474";
    wgs84.PPM = wgs84.RX = wgs84.RY = wgs84.RZ = wgs84.SX = wgs84.SY = wgs84.SZ = "0";
    TGeodesyTexts lambert = ed50;
    lambert.UseLambert = true;
    lambert.LCCSP1 = "37";
    lambert.LCCSP2 = "41";
    lambert.LCCCP = "39";
    lambert.LCCM = "27";
    lambert.LCCFE = "500000";
    lambert.LCCFN = "1000000";
    return {{"ed50-tm35", ed50}, {"wgs84-tm35", wgs84}, {"ed50-lcc2sp", lambert}};
}

// The points of the file in its order; those of one setting when it is named.
inline std::vector<GridPosition> gridPositions(const std::string& setting = {})
{
    std::istringstream lines(readTestData("geodesy/grid-positions.txt"));
    std::vector<GridPosition> out;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        GridPosition p;
        std::string easting, northing;
        fields >> p.setting >> p.latitude >> p.longitude >> easting >> northing;
        p.easting = std::strtod(easting.c_str(), nullptr);
        p.northing = std::strtod(northing.c_str(), nullptr);
        if (setting.empty() || p.setting == setting)
            out.push_back(p);
    }
    return out;
}

} // namespace testsupport
