/*
 * Converts between world coordinates and client pixels and moves, zooms or reshapes the world
 * window. The mappings count a zero window side or client size as 1 and pass pixel results through
 * ToPixel, so any world value lands in the guard band. FitBox, AdaptToClient and ZoomAt give the
 * window the client's aspect, ResizeKeepingScale keeps units per pixel across a resize, and Pan
 * and CenterOn move it at its size. Each change edits Left, Right, Top and Bottom in place.
 */
#include "canvas/ViewTransform.h"

#include <algorithm>

int ViewTransform::ColumnOf(double x) const
{
    const double w = Right - Left;
    // E.g. a window from 0 to 1000 over 400 px: x = 250 gives 400 / 1000 * 250 = 100.
    return ToPixel(WidthPx / (w == 0 ? 1 : w) * (x - Left));
}

int ViewTransform::RowOf(double y) const
{
    const double h = Top - Bottom;
    // Rows count down from Top: a window from 0 to 1000 over 300 px puts y = 1000 at row 0 and y =
    // 0 at row 300.
    return ToPixel(HeightPx / (h == 0 ? 1 : h) * (Top - y));
}

void ViewTransform::WorldToScreen(double x, double y, int& px, int& py) const
{
    px = ColumnOf(x);
    py = RowOf(y);
}

void ViewTransform::ScreenToWorld(double px, double py, double& x, double& y) const
{
    const double w = WidthPx <= 0 ? 1 : WidthPx;
    const double h = HeightPx <= 0 ? 1 : HeightPx;
    // The result is not rounded or limited, so a pixel outside the client gives a world point
    // outside the window.
    x = px * (Right - Left) / w + Left;
    y = Top - py * (Top - Bottom) / h;
}

double ViewTransform::UnitsPerPixel() const
{
    const double w = std::max(1, WidthPx);
    const double vw = Right - Left;
    return (vw <= 0 ? 1 : vw) / w;
}

void ViewTransform::FitBox(const TWorldBox* box)
{
    // A box flat in either direction gives no scale, so the default window is used.
    if (!box || box->MaxX - box->MinX == 0 || box->MaxY - box->MinY == 0) {
        Left = 0;
        Right = 1000;
        Bottom = 0;
        Top = 1000;
        return;
    }
    const double mx = (box->MaxX - box->MinX) * 0.05;
    const double my = (box->MaxY - box->MinY) * 0.05;
    Left = box->MinX - mx;
    Right = box->MaxX + mx;
    Bottom = box->MinY - my;
    Top = box->MaxY + my;

    // a is the client's width over height. The window side that is short for that aspect is
    // widened about the centre. E.g. a square of 110 after the margin in a 400x300 client: 1 <=
    // 1.333, so the width becomes 146.7.
    const double a = static_cast<double>(WidthPx) / (HeightPx <= 0 ? 1 : HeightPx);
    double vh = Top - Bottom;
    if (vh <= 0)
        vh = 1;
    if ((Right - Left) / vh > a) {
        const double cy = (Top + Bottom) / 2;
        const double nh = (Right - Left) / a;
        Bottom = cy - nh / 2;
        Top = cy + nh / 2;
    } else {
        const double cx = (Left + Right) / 2;
        const double nw = (Top - Bottom) * a;
        Left = cx - nw / 2;
        Right = cx + nw / 2;
    }
}

void ViewTransform::ZoomAt(double factor, double x, double y)
{
    // k is the new width as a fraction of the old: factor 0.2 gives 0.8. A factor of 1 or more
    // gives k = 0.1, and k is capped at 10, so any factor below -9 zooms out tenfold.
    double k = 1 - factor;
    if (k <= 0)
        k = 0.1;
    k = std::min(k, 10.0);
    double oldW = Right - Left;
    if (oldW <= 0)
        oldW = 1;
    double oldH = Top - Bottom;
    if (oldH <= 0)
        oldH = 1;
    const double newW = k * oldW;
    // rx and ry are the point's relative place in the window and are kept, so the point stays
    // where it was. The height comes from the new width and the client aspect, so a window of
    // another shape is reshaped as well.
    const double rx = (x - Left) / oldW;
    const double ry = (y - Bottom) / oldH;
    const double aspect = static_cast<double>(WidthPx) / (HeightPx <= 0 ? 1 : HeightPx);
    const double newH = newW / aspect;
    Left = x - newW * rx;
    Right = x + newW * (1 - rx);
    Bottom = y - newH * ry;
    Top = y + newH * (1 - ry);
}

void ViewTransform::AdaptToClient()
{
    if (WidthPx <= 0 || HeightPx <= 0)
        return;
    const double a = static_cast<double>(WidthPx) / HeightPx;
    double vh = Top - Bottom;
    if (vh <= 0)
        vh = 1;
    // The same widening as in FitBox, but with no change when the client has a side of 0 or less.
    if ((Right - Left) / vh > a) {
        const double cy = (Top + Bottom) / 2;
        const double half = (Right - Left) / a / 2;
        Top = cy + half;
        Bottom = cy - half;
    } else {
        const double cx = (Left + Right) / 2;
        const double half = (Top - Bottom) * a / 2;
        Left = cx - half;
        Right = cx + half;
    }
}

void ViewTransform::ResizeKeepingScale(int widthPx, int heightPx)
{
    // Only positive old and new sizes give a units-per-pixel to carry over.
    const bool scaled = WidthPx > 0 && HeightPx > 0 && widthPx > 0 && heightPx > 0;
    if (scaled) {
        const double cx = (Left + Right) / 2;
        const double cy = (Top + Bottom) / 2;
        // E.g. a window 1000 wide over 400 px, resized to 800 px: half width = 1000 / 400 * 800 /
        // 2 = 1000, so the window grows to 2000 about its centre.
        const double halfW = (Right - Left) / WidthPx * widthPx / 2;
        const double halfH = (Top - Bottom) / HeightPx * heightPx / 2;
        Left = cx - halfW;
        Right = cx + halfW;
        Bottom = cy - halfH;
        Top = cy + halfH;
    }
    // The new size is stored first because AdaptToClient reads it.
    WidthPx = widthPx;
    HeightPx = heightPx;
    if (!scaled)
        AdaptToClient();
}

void ViewTransform::Pan(double dx, double dy)
{
    Left += dx;
    Right += dx;
    Top += dy;
    Bottom += dy;
}

void ViewTransform::CenterOn(double x, double y)
{
    // Width and height are kept, so only the centre moves and the scale stays.
    const double w = Right - Left;
    const double h = Top - Bottom;
    Left = x - w / 2;
    Right = x + w / 2;
    Bottom = y - h / 2;
    Top = y + h / 2;
}
