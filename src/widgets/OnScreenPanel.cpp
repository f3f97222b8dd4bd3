#include "widgets/OnScreenPanel.h"

#include <QEvent>

namespace plat {

OnScreenPanel::OnScreenPanel(QWidget* owner)
    : Panel(owner)
{
    // A tool window of the owner's: a window manager keeps it above the owner and
    // hides it with the owner. It is never given the keyboard, so a click on it
    // does not take the keyboard from the window the operator types into.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    if (owner)
        owner->installEventFilter(this);
}

void OnScreenPanel::showOver(QPoint placeInOwner)
{
    m_place = placeInOwner;
    followOwner();
    show();
    raise();
}

void OnScreenPanel::followOwner()
{
    if (const QWidget* owner = parentWidget())
        move(owner->mapToGlobal(m_place));
}

bool OnScreenPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && isVisible()
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followOwner();
    return Panel::eventFilter(watched, event);
}

} // namespace plat
