// Construction, hit tests, bounds and transformations of the shapes.
#include "canvas/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Holds the cosine and sine worked out once, so rotating many vertices reuses them. apply turns a
// point counter-clockwise about (cx, cy). Example: 90 degrees about (0, 0) takes (1, 0) to (0, 1),
// up to rounding.
struct Rotation {
    double c, s, cx, cy;
    Rotation(double angleDeg, double cx_, double cy_)
        : c(std::cos(angleDeg * kPi / 180.0)), s(std::sin(angleDeg * kPi / 180.0)), cx(cx_), cy(cy_)
    {
    }
    void apply(double& x, double& y) const
    {
        const double dx = x - cx;
        const double dy = y - cy;
        x = cx + dx * c - dy * s;
        y = cy + dx * s + dy * c;
    }
};

// Scales the offset from the centre (cx, cy). Example: sx = 2 about cx = 10 takes x = 15 to 20. A
// negative factor mirrors the point across the centre.
void scalePoint(double& x, double& y, double sx, double sy, double cx, double cy)
{
    x = cx + sx * (x - cx);
    y = cy + sy * (y - cy);
}

void boxOf(TVShape& s, double x1, double y1, double x2, double y2)
{
    // Orders the two corners, so Min never exceeds Max whichever corner was given first.
    s.MinX = std::min(x1, x2);
    s.MaxX = std::max(x1, x2);
    s.MinY = std::min(y1, y2);
    s.MaxY = std::max(y1, y2);
}

} // namespace

double DistanceToSegment(double x, double y, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double len2 = dx * dx + dy * dy;
    // Without this check a segment of zero length would divide by zero below.
    if (len2 == 0)
        return std::hypot(x - x1, y - y1);
    // t is where the foot of the perpendicular falls along the segment, 0 at the first end and 1
    // at the second. Example: segment (0,0)-(10,0) and point (15,3) give t = 1.5, clamped to 1, so
    // the distance is hypot(5, 3), about 5.83.
    double t = ((x - x1) * dx + (y - y1) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (x1 + t * dx), y - (y1 + t * dy));
}

// ---- TVPoint

TVPoint::TVPoint(double x, double y, int32_t layer) : X(x), Y(y)
{
    // Each constructor and each mutator ends with UpdateBounds, so MinX..MaxY always follow the
    // geometry that the renderer's culling reads.
    Layer = layer;
    ShapeType = skPoint;
    UpdateBounds();
}

bool TVPoint::HitTest(double x, double y, double tolerance) const
{
    // The hit area is a disc of radius tolerance around the point; Extent plays no part.
    return std::hypot(x - X, y - Y) <= tolerance;
}

void TVPoint::UpdateBounds()
{
    // The box spans Extent world units on each side of the point, 3 by default.
    MinX = X - Extent;
    MaxX = X + Extent;
    MinY = Y - Extent;
    MaxY = Y + Extent;
}

void TVPoint::Move(double dx, double dy)
{
    X += dx;
    Y += dy;
    UpdateBounds();
}

void TVPoint::Scale(double sx, double sy, double cx, double cy)
{
    scalePoint(X, Y, sx, sy, cx, cy);
    UpdateBounds();
}

void TVPoint::Rotate(double angle, double cx, double cy)
{
    Rotation(angle, cx, cy).apply(X, Y);
    UpdateBounds();
}

// ---- TVLine

TVLine::TVLine(double x1, double y1, double x2, double y2, int32_t layer) : X1(x1), Y1(y1), X2(x2), Y2(y2)
{
    Layer = layer;
    ShapeType = skLine;
    UpdateBounds();
}

bool TVLine::HitTest(double x, double y, double tolerance) const
{
    return DistanceToSegment(x, y, X1, Y1, X2, Y2) <= tolerance;
}

void TVLine::UpdateBounds() { boxOf(*this, X1, Y1, X2, Y2); }

void TVLine::Move(double dx, double dy)
{
    X1 += dx;
    Y1 += dy;
    X2 += dx;
    Y2 += dy;
    UpdateBounds();
}

void TVLine::Scale(double sx, double sy, double cx, double cy)
{
    scalePoint(X1, Y1, sx, sy, cx, cy);
    scalePoint(X2, Y2, sx, sy, cx, cy);
    UpdateBounds();
}

void TVLine::Rotate(double angle, double cx, double cy)
{
    const Rotation r(angle, cx, cy);
    r.apply(X1, Y1);
    r.apply(X2, Y2);
    UpdateBounds();
}

// ---- TVCircle

TVCircle::TVCircle(double cx, double cy, double radius, int32_t layer) : CX(cx), CY(cy), Radius(radius)
{
    Layer = layer;
    ShapeType = skCircle;
    UpdateBounds();
}

bool TVCircle::HitTest(double x, double y, double tolerance) const
{
    // Only a band around the circumference hits, not the inside. Example: Radius 10 and tolerance
    // 1 hit at distances 9 to 11, but the centre misses.
    return std::fabs(std::hypot(x - CX, y - CY) - Radius) <= tolerance;
}

void TVCircle::UpdateBounds()
{
    MinX = CX - Radius;
    MaxX = CX + Radius;
    MinY = CY - Radius;
    MaxY = CY + Radius;
}

void TVCircle::Move(double dx, double dy)
{
    CX += dx;
    CY += dy;
    UpdateBounds();
}

void TVCircle::Scale(double sx, double sy, double cx, double cy)
{
    scalePoint(CX, CY, sx, sy, cx, cy);
    // The radius takes the mean of the two factors, so the shape stays a circle. Example: sx 2 and
    // sy 1 scale the radius by 1.5.
    Radius *= (sx + sy) / 2;
    UpdateBounds();
}

void TVCircle::Rotate(double angle, double cx, double cy)
{
    // Only the centre moves; the radius is unchanged by rotation.
    Rotation(angle, cx, cy).apply(CX, CY);
    UpdateBounds();
}

// ---- TVRectangle

TVRectangle::TVRectangle(double x1, double y1, double x2, double y2, int32_t layer, int32_t style, double z)
    : X1(x1), Y1(y1), X2(x2), Y2(y2), Z(z), Style(style)
{
    Layer = layer;
    ShapeType = style + 1;
    UpdateBounds();
}

bool TVRectangle::HitTest(double x, double y, double tolerance) const
{
    // The whole area inside the rectangle hits, widened by tolerance on every side, not just its
    // edges.
    return x >= std::min(X1, X2) - tolerance && x <= std::max(X1, X2) + tolerance &&
           y >= std::min(Y1, Y2) - tolerance && y <= std::max(Y1, Y2) + tolerance;
}

void TVRectangle::UpdateBounds() { boxOf(*this, X1, Y1, X2, Y2); }

void TVRectangle::Move(double dx, double dy)
{
    X1 += dx;
    Y1 += dy;
    X2 += dx;
    Y2 += dy;
    UpdateBounds();
}

void TVRectangle::Scale(double sx, double sy, double cx, double cy)
{
    scalePoint(X1, Y1, sx, sy, cx, cy);
    scalePoint(X2, Y2, sx, sy, cx, cy);
    UpdateBounds();
}

// A rectangle stays axis-aligned.
void TVRectangle::Rotate(double, double, double) { UpdateBounds(); }

// ---- TVEllipse

TVEllipse::TVEllipse(double x1, double y1, double x2, double y2, int32_t layer) : X1(x1), Y1(y1), X2(x2), Y2(y2)
{
    Layer = layer;
    ShapeType = skEllipse;
    UpdateBounds();
}

bool TVEllipse::HitTest(double x, double y, double tolerance) const
{
    // The semi-axes come from the corners. With either one zero the divisions below would fail, so
    // such an ellipse never hits.
    const double a = std::fabs(X2 - X1) / 2;
    const double b = std::fabs(Y2 - Y1) / 2;
    if (a == 0 || b == 0)
        return false;
    const double cx = (X1 + X2) / 2;
    const double cy = (Y1 + Y2) / 2;
    const double u = (x - cx) / a;
    const double v = (y - cy) / b;
    // On the outline u*u + v*v equals 1. The band is scaled by the shorter semi-axis. Example: a
    // 10, b 5 and tolerance 1 allow 0.2. The point (cx + 10, cy) gives 0 and hits; the centre
    // gives 1 and misses.
    return std::fabs(u * u + v * v - 1) <= tolerance / std::min(a, b);
}

void TVEllipse::UpdateBounds() { boxOf(*this, X1, Y1, X2, Y2); }

void TVEllipse::Move(double dx, double dy)
{
    X1 += dx;
    Y1 += dy;
    X2 += dx;
    Y2 += dy;
    UpdateBounds();
}

void TVEllipse::Scale(double sx, double sy, double cx, double cy)
{
    scalePoint(X1, Y1, sx, sy, cx, cy);
    scalePoint(X2, Y2, sx, sy, cx, cy);
    UpdateBounds();
}

// An ellipse stays axis-aligned.
void TVEllipse::Rotate(double, double, double) { UpdateBounds(); }

// ---- TVText

TVText::TVText(double x, double y, const QString& text, int32_t styleIndex, int32_t layer)
    : X(x), Y(y), Text(text), StyleIndex(styleIndex)
{
    Layer = layer;
    ShapeType = skText;
    Label = text;
    UpdateBounds();
}

bool TVText::HitTest(double x, double y, double tolerance) const
{
    const double n = Text.size();
    // The hit box runs right from the anchor, using tolerance as the size of one character.
    // Example: 5 characters with tolerance 2 give x in X..X+12 and y in Y-6..Y+2.
    return x >= X && x <= X + 0.8 * tolerance * n + 2 * tolerance && y >= Y - 3 * tolerance && y <= Y + tolerance;
}

void TVText::UpdateBounds()
{
    const double n = Text.size();
    // Size counts as world units here, and each character is taken as 0.6 Size wide plus one Size
    // of margin. Example: Size 10 and 4 characters give MinX X-10 and MaxX X+34. Angle does not
    // enter the box.
    MinX = X - Size;
    MinY = Y - Size;
    MaxX = X + 0.6 * Size * n + Size;
    MaxY = Y + Size;
}

void TVText::Move(double dx, double dy)
{
    X += dx;
    Y += dy;
    UpdateBounds();
}

void TVText::Scale(double sx, double sy, double cx, double cy)
{
    // Only the anchor moves; Size and the text's width stay as they were.
    scalePoint(X, Y, sx, sy, cx, cy);
    UpdateBounds();
}

// A text keeps its anchor and turns its writing.
void TVText::Rotate(double angle, double, double)
{
    Angle += angle;
    UpdateBounds();
}

// ---- TVPolyline

TVPolyline::TVPolyline() { ShapeType = skPolyline; }

bool TVPolyline::HitTest(double x, double y, double tolerance) const
{
    if (Vertices.size() < 2)
        return false;
    for (size_t i = 0; i + 1 < Vertices.size(); ++i) {
        const TPolyVertex& a = Vertices[i];
        const TPolyVertex& b = Vertices[i + 1];
        // Consecutive pairs are tested, and a repeated vertex is skipped rather than measured as a
        // segment of zero length.
        if (a.X == b.X && a.Y == b.Y)
            continue;
        if (DistanceToSegment(x, y, a.X, a.Y, b.X, b.Y) <= tolerance)
            return true;
    }
    return false;
}

void TVPolyline::UpdateBounds()
{
    // With no vertices the previous box is left unchanged.
    if (Vertices.empty())
        return;
    MinX = MaxX = Vertices[0].X;
    MinY = MaxY = Vertices[0].Y;
    for (const TPolyVertex& v : Vertices) {
        MinX = std::min(MinX, v.X);
        MaxX = std::max(MaxX, v.X);
        MinY = std::min(MinY, v.Y);
        MaxY = std::max(MaxY, v.Y);
    }
}

void TVPolyline::Move(double dx, double dy)
{
    for (TPolyVertex& v : Vertices) {
        v.X += dx;
        v.Y += dy;
    }
    UpdateBounds();
}

void TVPolyline::Scale(double sx, double sy, double cx, double cy)
{
    for (TPolyVertex& v : Vertices)
        scalePoint(v.X, v.Y, sx, sy, cx, cy);
    UpdateBounds();
}

void TVPolyline::Rotate(double angle, double cx, double cy)
{
    const Rotation r(angle, cx, cy);
    for (TPolyVertex& v : Vertices)
        r.apply(v.X, v.Y);
    UpdateBounds();
}

void TVPolyline::AddVertex(double x, double y)
{
    // Every add recomputes the whole box, so building n vertices this way costs time proportional
    // to n squared.
    Vertices.push_back({x, y});
    UpdateBounds();
}

double TVPolyline::VertexX(int index) const
{
    return index >= 0 && index < static_cast<int>(Vertices.size()) ? Vertices[index].X : 0;
}

double TVPolyline::VertexY(int index) const
{
    return index >= 0 && index < static_cast<int>(Vertices.size()) ? Vertices[index].Y : 0;
}

void TVPolyline::SetVertex(int index, double x, double y)
{
    if (index < 0 || index >= static_cast<int>(Vertices.size()))
        return;
    Vertices[index] = {x, y};
    UpdateBounds();
}

// ---- TVArc

TVArc::TVArc(double x1, double y1, double x2, double y2, double x3, double y3, int32_t layer)
    : X1(x1), Y1(y1), X2(x2), Y2(y2), X3(x3), Y3(y3)
{
    Layer = layer;
    ShapeType = skArc3P;
    UpdateBounds();
}

bool TVArc::HitTest(double x, double y, double tolerance) const
{
    // A hit here is the box of the three points widened by tolerance, not the curve itself.
    return x >= MinX - tolerance && x <= MaxX + tolerance && y >= MinY - tolerance && y <= MaxY + tolerance;
}

void TVArc::UpdateBounds()
{
    // The box is taken over the three stored points X1..Y3.
    MinX = std::min({X1, X2, X3});
    MaxX = std::max({X1, X2, X3});
    MinY = std::min({Y1, Y2, Y3});
    MaxY = std::max({Y1, Y2, Y3});
}

void TVArc::Move(double dx, double dy)
{
    X1 += dx;
    Y1 += dy;
    X2 += dx;
    Y2 += dy;
    X3 += dx;
    Y3 += dy;
    UpdateBounds();
}

void TVArc::Scale(double sx, double sy, double cx, double cy)
{
    scalePoint(X1, Y1, sx, sy, cx, cy);
    scalePoint(X2, Y2, sx, sy, cx, cy);
    scalePoint(X3, Y3, sx, sy, cx, cy);
    UpdateBounds();
}

void TVArc::Rotate(double angle, double cx, double cy)
{
    // All three points turn together, so the arc keeps its shape.
    const Rotation r(angle, cx, cy);
    r.apply(X1, Y1);
    r.apply(X2, Y2);
    r.apply(X3, Y3);
    UpdateBounds();
}
