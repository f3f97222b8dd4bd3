// XYZ grid import: the file read onto a layer as cells or points coloured by depth, and
// the point reader, grid test and colour ramp it is built on.
//
// Input: a byte choosing the colour range (0: from the points, else a fixed range), then
// the text of the file.
//
// Checked: the import adds one shape per point read on the layer asked for and reports
// success exactly when there were points; no more points than lines; every point read
// is finite (nan, inf and out-of-range numbers are no point); grid steps found
// are positive and finite; ramp colours are valid colours.
#include "FuzzApplication.h"
#include "canvas/XyzGridImport.h"

#include <algorithm>
#include <cmath>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const uint8_t range = in.byte();
    const std::string_view text = in.rest();
    const std::vector<TXyzPoint> points = ReadXyzPoints(text);

    // The file first, as the program reads it.
    const QString path = QString::fromStdString(fuzz::writeScratchFile("grid.xyz", text));
    TVDrawing drawing;
    const int layer = drawing.AddLayer(QStringLiteral("Grid"));
    const double zmin = range == 0 ? 0 : -double(range);
    const double zmax = range == 0 ? 0 : double(range);
    int zooms = 0;
    const bool ok = LoadXYZGrid(drawing, path, layer, zmin, zmax, [&] { ++zooms; });
    FUZZ_CHECK(ok == !points.empty(), "success does not match the points read");
    FUZZ_CHECK(drawing.Shapes().size() == points.size(), "not one shape per point");
    FUZZ_CHECK(zooms == (ok ? 1 : 0), "zoom not called once for a successful import");
    for (const auto& s : drawing.Shapes())
        FUZZ_CHECK(s->Layer == layer, "a shape outside the layer asked for");

    const size_t lines = size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    FUZZ_CHECK(points.size() <= lines, "more points than lines");
    for (const TXyzPoint& p : points)
        FUZZ_CHECK(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z), "a point that is not finite");
    double sx = 0, sy = 0;
    if (FindXyzGridSteps(points, sx, sy))
        FUZZ_CHECK(std::isfinite(sx) && sx > 0 && std::isfinite(sy) && sy > 0, "grid steps not positive");
    for (const TXyzPoint& p : points) {
        const TColor c = GridRampColor(p.Z, zmin, zmax);
        FUZZ_CHECK(c >= 0 && c <= 0xFFFFFF, "a ramp colour out of range");
    }
    return 0;
}
