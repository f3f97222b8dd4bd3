#pragma once
// The world window of the map and its mapping to pixels, as a small value type free of any
// widget. World Y grows north, pixel rows grow down.
#include <algorithm>
#include <cmath>

// Pixel coordinates stay within a guard band far outside any screen, so that a world position
// of any size (or a value that is not a number) converts to an int without overflow; what lies
// beyond the band is drawn at its edge, on the same side of the screen.
inline constexpr double kPixelGuard = 1 << 24;

// floor(v + 0.5) held in the guard band; a NaN goes to the band's low edge.
inline int ToPixel(double v)
{
    const double r = std::floor(v + 0.5);
    if (!(r > -kPixelGuard))
        return -static_cast<int>(kPixelGuard);
    return static_cast<int>(std::min(r, kPixelGuard));
}

// trunc(v) held in the guard band, for sizes and offsets in pixels.
inline int TruncPixel(double v)
{
    const double r = std::trunc(v);
    if (!(r > -kPixelGuard))
        return -static_cast<int>(kPixelGuard);
    return static_cast<int>(std::min(r, kPixelGuard));
}

struct TWorldBox {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

struct ViewTransform {
    double Left = 0, Right = 1000, Top = 1000, Bottom = 0;
    int WidthPx = 400, HeightPx = 300;

    double ViewWidth() const { return Right - Left; }
    double ViewHeight() const { return Top - Bottom; }

    // World to pixel as the view maps it (a zero window width or height counts as 1):
    // floor(W / (R - L) * (x - L) + 0.5), held in the guard band.
    void WorldToScreen(double x, double y, int& px, int& py) const;
    // One coordinate of that mapping, for lines that need only the column or the row.
    int ColumnOf(double x) const;
    int RowOf(double y) const;
    // Pixel to world (a client size of 0 or less counts as 1).
    void ScreenToWorld(double px, double py, double& x, double& y) const;

    // World units per pixel across (window width of 0 or less counts as 1).
    double UnitsPerPixel() const;

    // Fits the window to a box with a 5% margin and the client aspect; a missing or flat box
    // gives 0..1000 in both directions.
    void FitBox(const TWorldBox* box);
    // Zooms about a world point: factor 0.2 shows 80% of the width, -0.2 shows 120%.
    void ZoomAt(double factor, double x, double y);
    // Adapts the window to the client aspect after the client was resized.
    void AdaptToClient();
    // Takes the client to a new size at the units per pixel it has now in each direction,
    // about the window's centre. When the old or the new size has a side of 0 or less there
    // is no scale to keep: the window is adapted to the new client as after a resize.
    void ResizeKeepingScale(int widthPx, int heightPx);
    void Pan(double dx, double dy);
    void CenterOn(double x, double y);
};

// The mapping shapes use to draw themselves: sx = W / (R - L), sy = H / (T - B), a point goes
// to floor((x - L) * sx + 0.5), floor((T - y) * sy + 0.5), held in the guard band.
struct PixelMap {
    double Left, Top, Sx, Sy;
    PixelMap(double left, double right, double top, double bottom, int widthPx, int heightPx)
        : Left(left), Top(top), Sx(widthPx / (right - left)), Sy(heightPx / (top - bottom))
    {
    }
    int Col(double x) const { return ToPixel((x - Left) * Sx); }
    int Row(double y) const { return ToPixel((Top - y) * Sy); }
};
