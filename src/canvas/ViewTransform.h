#pragma once
// The world window of the map and its mapping to pixels, as a small value type free of any
// widget. World Y grows north, pixel rows grow down.
#include <cmath>

struct TWorldBox {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

struct ViewTransform {
    double Left = 0, Right = 1000, Top = 1000, Bottom = 0;
    int WidthPx = 400, HeightPx = 300;

    double ViewWidth() const { return Right - Left; }
    double ViewHeight() const { return Top - Bottom; }

    // World to pixel as the view maps it (a zero window width or height counts as 1):
    // floor(W / (R - L) * (x - L) + 0.5).
    void WorldToScreen(double x, double y, int& px, int& py) const;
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
    void Pan(double dx, double dy);
    void CenterOn(double x, double y);
};

// The mapping shapes use to draw themselves: sx = W / (R - L), sy = H / (T - B), a point goes
// to floor((x - L) * sx + 0.5), floor((T - y) * sy + 0.5).
struct PixelMap {
    double Left, Top, Sx, Sy;
    PixelMap(double left, double right, double top, double bottom, int widthPx, int heightPx)
        : Left(left), Top(top), Sx(widthPx / (right - left)), Sy(heightPx / (top - bottom))
    {
    }
    int Col(double x) const { return static_cast<int>(std::floor((x - Left) * Sx + 0.5)); }
    int Row(double y) const { return static_cast<int>(std::floor((Top - y) * Sy + 0.5)); }
};
