// The map control's satellite map: the tile layer with its caches.
#include "canvas/MapTileLayer.h"
#include "canvas/VarnekCanvas.h"
#include "values/Shared.h"

void TVarnekCanvas::ClearTileCache()
{
    // Only the memory cache is emptied; Redraw marks the back buffer dirty, so the next paint
    // takes its tiles from the disk cache or the tile service again.
    m_mapTiles->Tiles.ClearMemory();
    Redraw();
}

void TVarnekCanvas::SetMapCacheFolder(const QString& folder) { m_mapTiles->Tiles.SetCacheFolder(folder); }

void TVarnekCanvas::SetMapProjection(const TMapProjection& projection)
{
    m_mapTiles->Projection = projection;
    Redraw();
}

QImage TVarnekCanvas::GetTile(int zoom, int x, int y)
{
    // Each direct request gets a fresh budget of PaintDownloadMs, shared with no paint, so one
    // call may block on downloads up to that long.
    TDownloadBudget budget(m_mapTiles->Tiles.Limits().PaintDownloadMs);
    return m_mapTiles->Tiles.GetTile(zoom, x, y, budget);
}

void TVarnekCanvas::DrawMapTiles(QPainter& painter, const ViewTransform& view)
{
    if (!MapEnabled)
        return;
    m_mapTiles->Draw(painter, view, {VesselLatitude, VesselLongitude, VesselEasting, VesselNorthing});
}
