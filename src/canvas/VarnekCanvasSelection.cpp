// The map control's route and outline-selection services.
#include "canvas/PolygonSelection.h"
#include "canvas/VarnekCanvas.h"

// Each member here forwards to the global function of the same name and passes the control itself,
// so that function reads and changes this control's shapes and state.
std::vector<TWorldPoint> TVarnekCanvas::GetRoutePoints() const { return ::GetRoutePoints(*this); }

bool TVarnekCanvas::PointInPolygon(double x, double y, const std::vector<TPolyVertex>& polygon) const
{
    return ::PointInPolygon(x, y, polygon);
}

// The outline is passed on unchanged, with no check of its vertex count.
void TVarnekCanvas::SelectShapesInPolygon(const std::vector<TPolyVertex>& polygon)
{
    ::SelectShapesInPolygon(*this, polygon);
}

// The layer ids are passed on as given, in their given order.
void TVarnekCanvas::SelectLayerShapesInPolygon(const std::vector<TPolyVertex>& polygon,
                                               const std::vector<int>& layerIds)
{
    ::SelectLayerShapesInPolygon(*this, polygon, layerIds);
}
