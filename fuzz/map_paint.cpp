// Painting a loaded drawing: a project text read into the map control, then the back
// buffer (background, grid, shapes) and the control's paint (rubber band, overlays,
// scale bar) drawn into an image on the offscreen platform, in the file's world window
// and again after zooming to the extents. The file decides the coordinates, so shapes
// far outside the window, huge and tiny windows and flat windows all reach the painter.
//
// Input: a byte for the grid (bit 0 shown, bit 1 spacing chosen by the program, bits 2
// to 4 the fixed spacing 10^(n-3)), then a project text.
//
// Checked: besides the sanitizers, that the back buffer and the painted image keep the
// control's size, that no more shapes are drawn than the drawing holds, that the corners
// of every shape map to pixels inside the guard band, and that zooming
// to the extents of shapes leaves a window of positive width and height.
#include "FuzzApplication.h"
#include "canvas/CanvasPainter.h"
#include "canvas/ProjectFile.h"
#include "canvas/ShapeRenderer.h"
#include "canvas/VarnekCanvas.h"
#include "canvas/ViewTransform.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

TVarnekCanvas* g_canvas = nullptr;

void paintOnce(TVarnekCanvas& c)
{
    c.BufferDirty = true;
    const QImage& buffer = c.BackBuffer();
    FUZZ_CHECK(buffer.width() == kWidth && buffer.height() == kHeight, "the back buffer lost the control's size");
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    c.Paint(painter);
    painter.end();

    // The shapes alone, as the buffer draws them, to see the count.
    QImage shapes(kWidth, kHeight, QImage::Format_RGB32);
    shapes.fill(Qt::white);
    QPainter p(&shapes);
    CanvasPainter canvas(p, &shapes);
    const ViewTransform view = c.View();
    const RenderStats stats = RenderShapes(canvas, c, view);
    FUZZ_CHECK(stats.drawn >= 0 && size_t(stats.drawn) <= c.Shapes().size(), "more shapes drawn than held");
    FUZZ_CHECK(stats.texts <= stats.drawn, "more texts than shapes drawn");

    // Any world position, however far out or not a number, maps into the guard band.
    const int guard = int(kPixelGuard);
    for (const auto& s : c.Shapes())
        for (const double x : {s->MinX, s->MaxX})
            for (const double y : {s->MinY, s->MaxY}) {
                int px = 0, py = 0;
                view.WorldToScreen(x, y, px, py);
                FUZZ_CHECK(px >= -guard && px <= guard && py >= -guard && py <= guard, "a pixel outside the guard band");
            }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startApplication();
    g_canvas = new TVarnekCanvas;
    g_canvas->resize(kWidth, kHeight);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const uint8_t grid = in.byte();
    const std::string_view text = in.rest();

    TVarnekCanvas& c = *g_canvas;
    c.ResetDrawing();
    c.WorldLeft = 0;
    c.WorldRight = 1000;
    c.WorldBottom = 0;
    c.WorldTop = 1000;
    c.GridVisible = grid & 1;
    c.GridAutoScale = grid & 2;
    c.GridSpacingX = c.GridSpacingY = std::pow(10.0, ((grid >> 2) & 7) - 3);

    canvas::ReadProjectText(c, text);
    paintOnce(c);

    c.ZoomExtents();
    if (!c.Shapes().empty())
        FUZZ_CHECK(c.WorldRight > c.WorldLeft && c.WorldTop > c.WorldBottom, "zooming to the extents gave no window");
    paintOnce(c);
    return 0;
}
