/*
 * Selects drawing shapes that fall inside a closed outline, and reads the route polyline.
 * PointInPolygon is an even-odd ray-crossing test. Each selection function clears the selection,
 * tests each shape by points that suit its type, adds the hits and then requests one repaint.
 */
#include "canvas/PolygonSelection.h"

#include "canvas/Drawing.h"

#include <algorithm>

bool PointInPolygon(double x, double y, const std::vector<TPolyVertex>& polygon)
{
    const size_t n = polygon.size();
    if (n == 0)
        return false;
    bool inside = false;
    // j trails i and starts at the last vertex, so the closing edge is tested too. The (yi > y) !=
    // (yj > y) check skips horizontal edges, so yj - yi is never zero in the division. For the
    // square (0,0), (2,0), (2,2), (0,2) and the point (1,1), only the edge at x = 2 lies to the
    // right, giving one crossing, which means inside.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = polygon[i].X, yi = polygon[i].Y;
        const double xj = polygon[j].X, yj = polygon[j].Y;
        if ((yi > y) != (yj > y) && x < (y - yi) * (xj - xi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

std::vector<TWorldPoint> GetRoutePoints(const TVDrawing& drawing)
{
    const int route = drawing.LayerByName(kRouteLayerName);
    const int select = drawing.LayerByName(kSelectPolyLayerName);
    // When neither layer exists, a polyline on any layer qualifies.
    const bool anyLayer = route < 0 && select < 0;
    const auto& shapes = drawing.Shapes();
    // Walking from the back returns the last-listed qualifying polyline; polylines with fewer than
    // 2 vertices are passed over.
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
        const auto* poly = dynamic_cast<const TVPolyline*>(it->get());
        if (!poly || poly->Vertices.size() < 2)
            continue;
        if (!anyLayer && poly->Layer != route && poly->Layer != select)
            continue;
        std::vector<TWorldPoint> points;
        points.reserve(poly->Vertices.size());
        for (const TPolyVertex& v : poly->Vertices)
            points.push_back({v.X, v.Y});
        return points;
    }
    return {};
}

namespace {

bool AnyVertexInside(const TVPolyline& poly, const std::vector<TPolyVertex>& polygon)
{
    return std::any_of(poly.Vertices.begin(), poly.Vertices.end(),
                       [&](const TPolyVertex& v) { return PointInPolygon(v.X, v.Y, polygon); });
}

bool BoxCentreInside(const TVShape& s, const std::vector<TPolyVertex>& polygon)
{
    return PointInPolygon((s.MinX + s.MaxX) / 2, (s.MinY + s.MaxY) / 2, polygon);
}

// Whether a shape lies inside the outline by the points that characterise its type.
bool ShapeInside(const TVShape& s, const std::vector<TPolyVertex>& polygon)
{
    auto in = [&](double x, double y) { return PointInPolygon(x, y, polygon); };
    if (auto* p = dynamic_cast<const TVPoint*>(&s))
        return in(p->X, p->Y);
    if (auto* t = dynamic_cast<const TVText*>(&s))
        return in(t->X, t->Y);
    if (auto* c = dynamic_cast<const TVCircle*>(&s))
        return in(c->CX, c->CY);
    if (auto* e = dynamic_cast<const TVEllipse*>(&s))
        return in((e->X1 + e->X2) / 2, (e->Y1 + e->Y2) / 2);
    if (auto* l = dynamic_cast<const TVLine*>(&s))
        return in(l->X1, l->Y1) || in(l->X2, l->Y2);
    if (auto* pl = dynamic_cast<const TVPolyline*>(&s))
        return AnyVertexInside(*pl, polygon);
    if (auto* r = dynamic_cast<const TVRectangle*>(&s))
        return in(r->X1, r->Y1) || in(r->X2, r->Y2) || in(r->X1, r->Y2) || in(r->X2, r->Y1) ||
               in((r->X1 + r->X2) / 2, (r->Y1 + r->Y2) / 2);
    if (auto* a = dynamic_cast<const TVArc*>(&s))
        return in(a->X1, a->Y1) || in(a->X3, a->Y3) || in(a->X2, a->Y2);
    // Shape types not listed here are never selected.
    return false;
}

// The coarser test used for the shapes of chosen layers.
bool LayerShapeInside(const TVShape& s, const std::vector<TPolyVertex>& polygon)
{
    if (auto* p = dynamic_cast<const TVPoint*>(&s))
        return PointInPolygon(p->X, p->Y, polygon);
    if (auto* l = dynamic_cast<const TVLine*>(&s))
        return PointInPolygon(l->X1, l->Y1, polygon) || PointInPolygon(l->X2, l->Y2, polygon);
    if (auto* pl = dynamic_cast<const TVPolyline*>(&s))
        return AnyVertexInside(*pl, polygon);
    // Other types are judged by their bounding-box centre alone.
    return BoxCentreInside(s, polygon);
}

} // namespace

void SelectShapesInPolygon(TVDrawing& drawing, const std::vector<TPolyVertex>& polygon)
{
    drawing.ClearSelection();
    // The old selection is cleared even when the outline has fewer than 3 vertices. That early
    // return also skips the repaint request.
    if (polygon.size() < 3)
        return;
    const int selectLayer = drawing.LayerByName(kSelectPolyLayerName);
    for (const auto& s : drawing.Shapes()) {
        // Shapes on the select-polygon layer are never selected by this call.
        if (selectLayer >= 0 && s->Layer == selectLayer)
            continue;
        if (ShapeInside(*s, polygon))
            drawing.AddToSelection(*s);
    }
    drawing.Changed(TVDrawing::Repaint::Invalidate);
}

void SelectLayerShapesInPolygon(TVDrawing& drawing, const std::vector<TPolyVertex>& polygon,
                                const std::vector<int>& layerIds)
{
    drawing.ClearSelection();
    if (polygon.size() < 3 || layerIds.empty())
        return;
    for (const auto& s : drawing.Shapes()) {
        // Only shapes on a listed layer are tested; the select-polygon layer is not excluded here.
        if (std::find(layerIds.begin(), layerIds.end(), s->Layer) == layerIds.end())
            continue;
        if (LayerShapeInside(*s, polygon))
            drawing.AddToSelection(*s);
    }
    drawing.Changed(TVDrawing::Repaint::Invalidate);
}
