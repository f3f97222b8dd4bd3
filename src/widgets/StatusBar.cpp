/*
 * Draws a row of panels and turns mouse buttons into click callbacks. Each panel keeps its text,
 * its width and an optional function that makes the text; every change to the panels calls
 * update(), and paintEvent lays them out left to right from their widths. showText is the one
 * place a text is stored, so a repaint happens only when a text really changes. The mouse handlers
 * share m_clickPos and m_afterDoubleClick, so that the release that ends a double click does not
 * also count as a click.
 */
#include "widgets/StatusBar.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>
#include <qdrawutil.h>

namespace plat {

namespace {
// Inset on the left only; the right side of the text area is inset by 2 in paintEvent.
const int kTextMargin = 4; // blank pixels left of a panel's text
}

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    // Fixed vertical policy: the bar keeps the height from sizeHint and only grows in width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int StatusBar::addPanel(int width, const QString& text)
{
    // The new panel has no make function, so remakePanelTexts leaves it alone until makePanelText
    // is called for it.
    m_panels.push_back({text, width, nullptr});
    updateGeometry();
    update();
    return panelCount() - 1;
}

QString StatusBar::panelText(int index) const
{
    return valid(index) ? m_panels[size_t(index)].text : QString();
}

void StatusBar::setPanelText(int index, const QString& text)
{
    if (!valid(index))
        return;
    // The function is dropped first, so a later remakePanelTexts cannot overwrite this plain text.
    m_panels[size_t(index)].make = nullptr;
    showText(index, text);
}

void StatusBar::makePanelText(int index, std::function<QString()> make)
{
    if (!valid(index) || !make)
        return;
    m_panels[size_t(index)].make = std::move(make);
    // The function is called once here as well, so the panel shows its text without waiting for
    // the next remake.
    showText(index, m_panels[size_t(index)].make());
}

void StatusBar::remakePanelTexts()
{
    for (int i = 0; i < panelCount(); ++i) {
        if (m_panels[size_t(i)].make)
            showText(i, m_panels[size_t(i)].make());
    }
}

void StatusBar::showText(int index, const QString& text)
{
    // An unchanged text causes no repaint, which keeps frequent remakes cheap.
    if (m_panels[size_t(index)].text == text)
        return;
    m_panels[size_t(index)].text = text;
    update();
}

int StatusBar::panelWidth(int index) const
{
    return valid(index) ? m_panels[size_t(index)].width : 0;
}

void StatusBar::setPanelWidth(int index, int width)
{
    if (!valid(index) || m_panels[size_t(index)].width == width)
        return;
    m_panels[size_t(index)].width = width;
    update();
}

int StatusBar::panelLeft(int index) const
{
    int left = 0;
    for (int i = 0; i < index && i < panelCount(); ++i)
        left += m_panels[size_t(i)].width;
    return left;
}

int StatusBar::panelAt(int x) const
{
    // With widths 50 and 80, x = 60 passes the first sum (50) and stops at 130, giving panel 1; x
    // = 200 passes every sum and falls through to the last panel.
    if (x < 0 || m_panels.empty())
        return -1;
    int left = 0;
    for (int i = 0; i < panelCount(); ++i) {
        left += m_panels[size_t(i)].width;
        if (x < left)
            return i;
    }
    return panelCount() - 1;
}

int StatusBar::textWidth(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text);
}

QSize StatusBar::sizeHint() const
{
    // panelLeft(panelCount()) is the sum of all the widths; 8 pixels of height leave room for the
    // sunken frame around the text.
    return {panelLeft(panelCount()), fontMetrics().height() + 8};
}

QSize StatusBar::minimumSizeHint() const
{
    return {0, fontMetrics().height() + 8};
}

void StatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    int left = 0;
    for (int i = 0; i < panelCount(); ++i) {
        const Panel& panel = m_panels[size_t(i)];
        const bool last = i == panelCount() - 1;
        // Only the last panel is stretched, and only when the bar is wider than the sum of the
        // widths; it is never drawn narrower than its own width.
        const int w = last ? std::max(panel.width, width() - left) : panel.width;
        // Two pixels narrower than the slot, so neighbouring frames leave a gap between them.
        const QRect r(left, 1, w - 2, height() - 2);
        qDrawShadePanel(&p, r, palette(), true, 1);
        const QRect textRect = r.adjusted(kTextMargin, 0, -2, 0);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(panel.text, Qt::ElideRight, textRect.width()));
        // The panel's own width is added rather than w, so the next panel starts where panelLeft
        // says it does.
        left += panel.width;
    }
}

void StatusBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_clickPos = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void StatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A double click sends press, release, double click and release; this skips the last release,
    // so OnClick runs once and OnDblClick once.
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    m_clickPos = event->position().toPoint();
    // A release outside the bar (after dragging away) still updates clickPos, but it is not a
    // click.
    if (rect().contains(m_clickPos) && OnClick)
        OnClick();
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_afterDoubleClick = true;
    m_clickPos = event->position().toPoint();
    if (OnDblClick)
        OnDblClick();
}

} // namespace plat
