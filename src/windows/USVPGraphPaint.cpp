// The graph editor's painting: grid and axes, the profile and the lasso.
#include "windows/USVPGraph.h"

#include "platform/Format.h"
#include "widgets/QtColor.h"

#include <QPainter>
#include <QPolygon>

namespace {

// Text with its top-left corner at (x, y).
void textOut(QPainter& painter, int x, int y, const QString& text)
{
    // QPainter::drawText takes the baseline point, so adding the font's ascent moves the text down
    // until its top edge sits at y.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

QString whole(double x)
{
    // Formats with no decimals, for the grid labels under the velocity axis and beside the depth
    // axis.
    return QString::fromStdString(plat::formatFixed(x, 0));
}

} // namespace

void TfSVPGraph::PaintBox1Paint(QPainter& painter)
{
    // The layers are painted in order, each over the one before: background, grid and axes,
    // profile, lasso. The plot is computed once and shared by the first two.
    painter.fillRect(PaintBox1->rect(), Qt::white);
    const svp::SvpPlot plot = Plot();
    DrawAxes(painter, plot);
    DrawPoints(painter, plot);
    DrawLasso(painter);
}

void TfSVPGraph::DrawAxes(QPainter& painter, const svp::SvpPlot& plot)
{
    const int h = PaintBox1->height();
    const int w = PaintBox1->width();
    const QPen gridPen(plat::toQColor(clSilver), 1, Qt::DotLine);
    const QPen textPen(Qt::black);
    for (const svp::GridLine& line : svp::SvGridLines(plot)) {
        painter.setPen(gridPen);
        painter.drawLine(line.pixel, plot.top(), line.pixel, plot.bottom());
        painter.setPen(textPen);
        // The label starts 15 pixels left of its line so it sits roughly centred under it, and 5
        // pixels below the top of the bottom margin.
        textOut(painter, line.pixel - 15, h - svp::kMarginBottom + 5, whole(line.value));
    }
    for (const svp::GridLine& line : svp::DepthGridLines(plot)) {
        painter.setPen(gridPen);
        painter.drawLine(plot.left(), line.pixel, plot.right(), line.pixel);
        painter.setPen(textPen);
        textOut(painter, 5, line.pixel - 6, whole(line.value) + "m");
    }
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    painter.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());
    QFont bold = painter.font();
    bold.setBold(true);
    // save/restore puts the regular font back after the bold axis title.
    painter.save();
    painter.setFont(bold);
    textOut(painter, w / 2 - 30, h - 18, "SV (m/s)");
    painter.restore();
}

void TfSVPGraph::DrawPoints(QPainter& painter, const svp::SvpPlot& plot)
{
    // The profile is joined in the order of Points and is not sorted by depth.
    QPolygon profile;
    for (const svp::TSVPPoint& p : Points)
        profile << QPoint(plot.x(p.SV), plot.y(p.Depth));
    painter.setPen(QPen(plat::toQColor(clBlue), 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(profile);
    for (size_t i = 0; i < Points.size(); ++i) {
        TColor fill = clBlue;
        TColor outline = clNavy;
        // Selection wins over dragging, so a selected point being dragged stays red.
        if (Points[i].Selected) {
            fill = clRed;
            outline = clMaroon;
        } else if (int(i) == DragIndex) {
            fill = clLime;
            outline = clGreen;
        }
        painter.setPen(plat::toQColor(outline));
        painter.setBrush(plat::toQColor(fill));
        // The 9x9 square centred on the point is trimmed to 8x8 because a 1-pixel outline adds a
        // pixel on the right and bottom edges, so the marker covers 9 pixels.
        painter.drawEllipse(QRect(profile[int(i)] - QPoint(4, 4), QSize(9, 9)).adjusted(0, 0, -1, -1));
    }
    painter.setBrush(Qt::NoBrush);
}

void TfSVPGraph::DrawLasso(QPainter& painter)
{
    // A single vertex makes no line.
    if (Lasso.size() < 2)
        return;
    QPolygon outline(int(Lasso.size()));
    for (size_t i = 0; i < Lasso.size(); ++i)
        outline[int(i)] = Lasso[i];
    // While the lasso is active, its first vertex is appended again so the loop shows as closed.
    // For example, 3 vertices become 4 and give 3 segments.
    if (LassoActive)
        outline << Lasso.front();
    painter.setPen(QPen(plat::toQColor(clRed), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(outline);
}
