/*
 * Draws a chart layout computed elsewhere into an off-screen image and shows it in a frameless
 * window that the operator drags to move and resizes from its border. Qt's show, close, paint and
 * mouse events are forwarded to the Form* handlers. A showing reads DataWidth and Interval from
 * the settings and passes the interval to the navigation window's echogram timer. A close writes
 * both back only if the window was shown in this run. ShowChart paints a fresh image at the
 * current size, and paintEvent copies it onto the window only while that size still matches.
 */
#include "windows/uCanvas.h"

#include "platform/IniFile.h"
#include "platform/Timer.h"
#include "values/Shared.h"
#include "widgets/Fonts.h"
#include "widgets/StayOnTop.h"
#include "windows/FormPlacement.h"
#include "windows/Forms.h"
#include "windows/unavigation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// Content margin in pixels on every side of the window.
const int kBorder = 1;

// TColor keeps red in the low byte, green in the next and blue in the third, so 0x0000FF gives
// full red and 0xFF0000 full blue.
QColor rgb(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Paints in this order: background, columns, profile, grid lines with labels, then the optional
// depth readout; anything painted later covers what was painted before it.
void paintChart(QPainter& p, const nav::ChartLayout& chart, int W, int H)
{
    p.fillRect(0, 0, W, H, rgb(0xFFF8F0));
    for (const nav::ChartColumn& c : chart.Columns) {
        // Each column is filled from the top of the chart down to its Y and gets a red line at
        // that Y; a column with X1 equal to X0 draws nothing.
        p.fillRect(c.X0, 0, c.X1 - c.X0, c.Y, rgb(0xFFB464));
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(c.X0, c.Y, c.X1, c.Y);
    }
    p.setPen(QPen(Qt::black, 2));
    for (const nav::ChartSegment& s : chart.Profile)
        p.drawLine(s.X0, s.Y0, s.X1, s.Y1);

    QFont font = p.font();
    font.setPointSize(9);
    font.setBold(true);
    p.setFont(font);
    for (const nav::ChartGridLine& g : chart.Grid) {
        p.setPen(QPen(rgb(0x808080), 1, Qt::DotLine));
        p.drawLine(0, g.Y, W, g.Y);
        p.setPen(Qt::black);
        // The ascent is added to the y coordinate so that the top of the label sits 2 pixels below
        // its grid line.
        p.drawText(3, g.Y + 2 + p.fontMetrics().ascent(), QString::fromStdString(g.Label));
    }
    // Without the depth display both the depth line and the yellow box are skipped.
    if (!chart.ShowDepth)
        return;
    if (chart.DepthLine) {
        p.setPen(QPen(Qt::black, 1));
        // The vertical line runs 40 pixels from the right edge and stops at H - 28, just above the
        // box, which starts at H - 26.
        p.drawLine(W - 40, chart.DepthLineY, W - 40, H - 28);
    }
    // A QRect built from two corner points includes both of them, so the box is 77 by 25 pixels.
    p.fillRect(QRect(QPoint(W - 78, H - 26), QPoint(W - 2, H - 2)), Qt::yellow);
    font.setPointSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(W - 75, H - 24 + p.fontMetrics().ascent(), QString::fromStdString(chart.DepthText));
}

} // namespace

TfWaterfal::TfWaterfal(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Sets the shared fWaterfal pointer to this instance.
    fWaterfal = this;
    setObjectName("fWaterfal");
    TrackFormShowing(this);
    setWindowTitle("Acoustic Waterfall");
    setFont(plat::makeFont("Tahoma", 8));
    setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    setMouseTracking(true);
    // Shown by the program at a depth: the window in use keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The echogram's timer may show it again just after the full map hid it.
    plat::keepOnTopAfterEachShowing(*this);
    resize(388, 147);
}

void TfWaterfal::FormShow()
{
    {
        const plat::IniFile ini(GetIniFileName());
        // The clamp calls keep hand-edited or out-of-range stored values within the limits before
        // they are used.
        DataWidth = nav::ClampDataWidth(ini.readInteger("ECHOGRAM", "DataWidth", 50));
        Interval = nav::ClampEchogramInterval(ini.readInteger("ECHOGRAM", "Interval", 100));
    }
    // The navigation window and its echogram timer are both checked, so a showing works even while
    // either one is absent.
    if (FNav && FNav->tEchogram)
        FNav->tEchogram->setInterval(Interval);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, rgb(WaterfallBackgroundColor()));
    setPalette(pal);
    setAutoFillBackground(true);
    LoadFormPlacement(this, true);
}

void TfWaterfal::FormCloseQuery()
{
    // The values are read at a showing: a window not shown in this run holds only
    // the defaults, which are no one's choice.
    if (ShownInThisRun(this)) {
        plat::IniFile ini(GetIniFileName());
        ini.writeInteger("ECHOGRAM", "DataWidth", DataWidth);
        ini.writeInteger("ECHOGRAM", "Interval", Interval);
    }
    // The placement is saved on every close, also when the echogram values above are not written.
    SaveFormPlacement(this);
}

// Corner codes combine two edges. Any code outside 10 to 17 gives no edges, which FormMouseDown
// takes as a press inside the window.
Qt::Edges TfWaterfal::EdgesFor(int hitCode)
{
    switch (hitCode) {
    case 13:
        return Qt::TopEdge | Qt::LeftEdge;
    case 14:
        return Qt::TopEdge | Qt::RightEdge;
    case 16:
        return Qt::BottomEdge | Qt::LeftEdge;
    case 17:
        return Qt::BottomEdge | Qt::RightEdge;
    case 10:
        return Qt::LeftEdge;
    case 11:
        return Qt::RightEdge;
    case 12:
        return Qt::TopEdge;
    case 15:
        return Qt::BottomEdge;
    default:
        return {};
    }
}

void TfWaterfal::FormMouseDown(int button, int x, int y)
{
    // Only a left press, passed as 1, starts a resize or a move.
    if (button != 1)
        return;
    // A press on the border hands the resize to the window system and sets no MovingWindow, so the
    // mouse moves that follow do not drag the window.
    const Qt::Edges edges = EdgesFor(nav::WaterfallHitCode(x, y, width(), height()));
    if (edges) {
        // Before a native window exists the handle is null and the border press does nothing.
        if (windowHandle())
            windowHandle()->startSystemResize(edges);
        return;
    }
    // The anchor stays in client coordinates. Because the window moves with the pointer, the
    // pointer comes back to the anchor after each move. For example, with the anchor at (10,5) and
    // the pointer at (14,5), the window moves 4 pixels right.
    MovingWindow = true;
    DragStartX = x;
    DragStartY = y;
}

void TfWaterfal::FormMouseMove(int x, int y)
{
    if (MovingWindow) {
        move(pos().x() + x - DragStartX, pos().y() + y - DragStartY);
        return;
    }
    // The cursor shapes follow the same codes as EdgesFor: 13 and 17 are opposite corners and
    // share one diagonal, and 14 and 16 share the other.
    switch (nav::WaterfallHitCode(x, y, width(), height())) {
    case 13:
    case 17:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case 14:
    case 16:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case 10:
    case 11:
        setCursor(Qt::SizeHorCursor);
        break;
    case 12:
    case 15:
        setCursor(Qt::SizeVerCursor);
        break;
    default:
        unsetCursor();
    }
}

void TfWaterfal::FormMouseUp(int button, int, int)
{
    // A release ends the drag and stores the new position; a release after a border resize, or of
    // another button, does nothing here.
    if (button != 1 || !MovingWindow)
        return;
    MovingWindow = false;
    SaveFormPlacement(this);
}

void TfWaterfal::ShowChart(const nav::ChartLayout& chart)
{
    // A new image is made at each call, sized to the window as it is at that moment.
    m_chart = QImage(width(), height(), QImage::Format_RGB32);
    QPainter p(&m_chart);
    paintChart(p, chart, width(), height());
    p.end();
    update();
}

void TfWaterfal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfWaterfal::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    QDialog::closeEvent(event);
}

void TfWaterfal::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // After a resize the old image no longer matches the window size, so only the background is
    // painted until ShowChart runs again.
    if (m_chart.size() == size()) {
        QPainter p(this);
        p.drawImage(0, 0, m_chart);
    }
}

void TfWaterfal::mousePressEvent(QMouseEvent* event)
{
    // Any button other than the left one is passed as 0, which FormMouseDown ignores; positions
    // are truncated to whole pixels.
    FormMouseDown(event->button() == Qt::LeftButton ? 1 : 0, int(event->position().x()), int(event->position().y()));
}

void TfWaterfal::mouseMoveEvent(QMouseEvent* event)
{
    FormMouseMove(int(event->position().x()), int(event->position().y()));
}

void TfWaterfal::mouseReleaseEvent(QMouseEvent* event)
{
    FormMouseUp(event->button() == Qt::LeftButton ? 1 : 0, int(event->position().x()), int(event->position().y()));
}
