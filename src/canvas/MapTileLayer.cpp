/*
 * Draws the satellite map tiles under the drawing for one paint. Draw checks the fix, takes the
 * reference once and picks a zoom from the view width. It turns the view's corner grid points into
 * WGS84 through GridToGeographic with the Projection texts, then asks CoverView for a tile range.
 * DrawRange places each tile corner back on the grid by a linear approximation about the reference
 * and paints the tiles the store returns. m_tileZoom and the reference persist between paints.
 */
#include "canvas/MapTileLayer.h"

#include "geodesy/GeodesyTexts.h"
#include "geodesy/NumberScan.h"
#include "platform/Format.h"
#include "widgets/Fonts.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Follows the local set in DatumString, in the same field order; kWgs84Ellipsoid likewise follows
// the local pair in EllipsoidPair.
constexpr const char* kWgs84Set = "6378137.0  0.0033528106647474  0.0  0.0  0.0  0.0  0.0  0.0  0.0";
constexpr const char* kWgs84Ellipsoid = "6378137.0 0.0033528106647474";
// Metres per degree of latitude in the local approximation.
constexpr double kMetresPerDegree = 111320.0;

// Joins the texts with single spaces. An empty first text adds nothing, while a later empty text
// leaves a doubled space, e.g. {"a", "", "b"} gives "a  b".
template <std::size_t N>
std::string joined(const std::array<std::string, N>& texts)
{
    std::string out;
    for (const std::string& t : texts)
        out += (out.empty() ? "" : " ") + t;
    return out;
}

void drawWaitingText(QPainter& painter, const QString& text)
{
    // Saving and restoring leaves the caller's font, pen and background mode as they were. The
    // large rectangle keeps long text from being clipped.
    painter.save();
    painter.setFont(plat::makeFont(QStringLiteral("Arial"), 12));
    painter.setPen(Qt::red);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(QRect(10, 10, 10000, 1000), Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

} // namespace

TMapProjection LocalGridProjection(const std::array<std::string, 9>& localSet,
                                   const std::array<std::string, 5>& tmParameters)
{
    TMapProjection p;
    p.DatumString = joined(localSet) + " " + kWgs84Set;
    p.EllipsoidPair = localSet[0] + " " + localSet[1] + " " + kWgs84Ellipsoid;
    p.TMParameters = joined(tmParameters);
    return p;
}

void TMapTileLayer::Draw(QPainter& painter, const ViewTransform& view, const TVesselFix& fix)
{
    // Latitude and longitude both exactly 0 mean no fix yet, so only the waiting text is drawn.
    if (fix.Latitude == 0 && fix.Longitude == 0) {
        drawWaitingText(painter, WaitingText);
        return;
    }
    if (!m_refTaken) {
        // The fix reaches the grid at the next navigation tick; until then it cannot
        // place the tiles.
        if (fix.Easting == 0 && fix.Northing == 0) {
            drawWaitingText(painter, WaitingText);
            return;
        }
        // The reference comes from the first fix that has grid coordinates and is never replaced
        // here, so tile placement stays anchored to it.
        m_ref = fix;
        m_refTaken = true;
    }
    // Views wider than kMaxTileViewWidth give no zoom and draw nothing, not even the waiting text.
    const std::optional<int> zoom = ZoomForViewWidth(view.ViewWidth());
    if (!zoom)
        return;
    m_tileZoom = *zoom;
    Corners c{};
    if (!ViewCorners(view, c))
        return;
    const TTileRange range = CoverView(c.North, c.West, c.South, c.East, m_tileZoom);
    // CoverView may lower the zoom to keep within kMaxViewTiles, so the stored zoom is the one
    // actually drawn.
    m_tileZoom = range.Zoom;
    DrawRange(painter, view, range);
}

bool TMapTileLayer::GridToWgs84(double easting, double northing, double& latitude, double& longitude) const
{
    // The point goes to the pipeline as text. The first two numbers scanned from its answer are
    // taken as latitude, then longitude. A short or non-finite answer fails the whole conversion.
    const std::string point = plat::floatToStr(easting) + " " + plat::floatToStr(northing);
    const std::string geographic =
        GridToGeographic(point, Projection.DatumString, Projection.TMParameters, Projection.EllipsoidPair);
    double v[2] = {0, 0};
    if (geodesy::scanNumbers(geographic, v, 2) != 2 || !std::isfinite(v[0]) || !std::isfinite(v[1]))
        return false;
    latitude = v[0];
    longitude = v[1];
    return true;
}

bool TMapTileLayer::ViewCorners(const ViewTransform& view, Corners& out) const
{
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    if (!GridToWgs84(view.Left, view.Top, lat1, lon1) || !GridToWgs84(view.Right, view.Bottom, lat2, lon2))
        return false;
    // Max and min make the result independent of which way the view's axes run: north is the
    // larger latitude and west the smaller longitude.
    out = {std::max(lat1, lat2), std::min(lon1, lon2), std::min(lat1, lat2), std::max(lon1, lon2)};
    return true;
}

void TMapTileLayer::DrawRange(QPainter& painter, const ViewTransform& view, const TTileRange& r)
{
    const int cols = r.X1 - r.X0 + 1;
    const int rows = r.Y1 - r.Y0 + 1;
    if (cols <= 0 || rows <= 0)
        return;
    // Pixels of the tile corners by the local approximation about the reference.
    const double metresPerDegreeEast = kMetresPerDegree * std::cos(m_ref.Latitude * std::numbers::pi / 180.0);
    // Corners are shared by neighbouring tiles, so adjacent tiles meet on the same pixels. Two
    // columns by one row need 3 × 2 = 6 corners. The last row and column of corners use tile
    // numbers one past X1 and Y1, the far edges of the range.
    std::vector<QPoint> corner(static_cast<std::size_t>((cols + 1) * (rows + 1)));
    const auto at = [&](int i, int j) -> QPoint& { return corner[static_cast<std::size_t>(j * (cols + 1) + i)]; };
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            double lat = 0, lon = 0;
            TileToLonLat(r.X0 + i, r.Y0 + j, r.Zoom, lat, lon);
            const double e = m_ref.Easting + metresPerDegreeEast * (lon - m_ref.Longitude);
            const double n = m_ref.Northing + kMetresPerDegree * (lat - m_ref.Latitude);
            int px = 0, py = 0;
            view.WorldToScreen(e, n, px, py);
            at(i, j) = QPoint(px, py);
        }
    // One budget object is passed to every GetTile call of this paint.
    TDownloadBudget budget(Tiles.Limits().PaintDownloadMs);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const QImage tile = Tiles.GetTile(r.Zoom, r.X0 + i, r.Y0 + j, budget);
            const QPoint a = at(i, j);
            const QPoint b = at(i + 1, j + 1);
            // A null tile, or one whose corners collapsed or flipped on screen, is skipped.
            if (!tile.isNull() && b.x() > a.x() && b.y() > a.y())
                painter.drawImage(QRect(a.x(), a.y(), b.x() - a.x(), b.y() - a.y()), tile);
        }
    painter.restore();
}
