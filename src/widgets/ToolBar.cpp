#include "widgets/ToolBar.h"

#include "widgets/QtColor.h"

#include <QEvent>

namespace plat {

namespace {

// The rules of a bar of a colour of its own, drawn plain in that colour, and of its buttons.
QString buttonRules(const QColor& bar)
{
    const QColor text = textColorOn(bar);
    // Moving away from the text keeps the text readable on the shades of the states.
    const QColor away = text == QColor(Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
    const QColor hover = blend(bar, away, 0.15);
    const QColor down = blend(bar, away, 0.3);
    const QColor edge = blend(bar, away, 0.5);
    return QStringLiteral("QToolBar { background: %5; border: none; }"
                          "QToolButton { color: %1; background: transparent; border: 1px solid transparent;"
                          " border-radius: 2px; padding: 3px; }"
                          "QToolButton:hover { background: %2; border-color: %4; }"
                          "QToolButton:checked, QToolButton:pressed { background: %3; border-color: %4; }")
        .arg(text.name(), hover.name(), down.name(), edge.name(), bar.name());
}

} // namespace

ToolBar::ToolBar(QWidget* parent) : QToolBar(parent) {}

void ToolBar::setColor(TColor color)
{
    m_color = color;
    m_colored = true;
    applyColor();
}

void ToolBar::applyColor()
{
    const QColor back = toQColor(m_color);
    // The rules first: taking rules away gives back the palette the bar had before them.
    setStyleSheet(isSystemColor(m_color) ? QString() : buttonRules(back));
    QPalette p; // only the background is the bar's own
    p.setColor(QPalette::Window, back);
    setPalette(p);
    setAutoFillBackground(true);
}

void ToolBar::changeEvent(QEvent* event)
{
    QToolBar::changeEvent(event);
    // A new visual style: a system colour is the new style's.
    if (event->type() == QEvent::PaletteChange && m_colored && isSystemColor(m_color)
        && palette().color(QPalette::Window) != toQColor(m_color))
        applyColor();
}

} // namespace plat
