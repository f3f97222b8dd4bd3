#pragma once
// Services of the map for the main window's runlines and outline selection: the route
// polyline just drawn, and selecting shapes that lie inside an outline.
#include "canvas/CanvasTypes.h"

#include <vector>

class TVDrawing;

// Layer names the route and the selection outline are drawn on.
inline constexpr const char* kRouteLayerName = "Varnek_Route";
inline constexpr const char* kSelectPolyLayerName = "Varnek_SelectPoly";

// Even-odd rule over the edges of the outline; false for an empty outline.
bool PointInPolygon(double x, double y, const std::vector<TPolyVertex>& polygon);

// The vertices of the newest polyline (two vertices or more) on the route or selection
// layer; when neither layer exists, of the newest polyline anywhere. Empty when none.
std::vector<TWorldPoint> GetRoutePoints(const TVDrawing& drawing);

// Clears the selection, then selects every shape off the selection layer that has a
// characteristic point inside the outline (needs three vertices). The caller invalidates.
void SelectShapesInPolygon(TVDrawing& drawing, const std::vector<TPolyVertex>& polygon);

// The same for the shapes of the given layers only, testing points, line ends and
// polyline vertices, and the centre of the bounding box of every other shape.
void SelectLayerShapesInPolygon(TVDrawing& drawing, const std::vector<TPolyVertex>& polygon,
                                const std::vector<int>& layerIds);
