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
    watchWindowOf(Target);
    followOwner();
    show();
    raise();
}

QWidget* OnScreenPanel::shownTarget() const
{
    return Target && Target->isVisible() ? Target.data() : nullptr;
}

void OnScreenPanel::followOwner()
{
    if (const QWidget* owner = parentWidget())
        move(owner->mapToGlobal(m_place));
}

void OnScreenPanel::watchWindowOf(QWidget* target)
{
    QWidget* window = target ? target->window() : nullptr;
    if (window == m_targetWindow)
        return;
    // The owner is watched for the panel's whole life.
    if (m_targetWindow && m_targetWindow != parentWidget())
        m_targetWindow->removeEventFilter(this);
    m_targetWindow = window;
    if (window && window != parentWidget())
        window->installEventFilter(this);
}

void OnScreenPanel::showEvent(QShowEvent* event)
{
    watchWindowOf(Target);
    Panel::showEvent(event);
}

bool OnScreenPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && isVisible()
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followOwner();
    // A window that is minimized stays visible; one that is hidden is gone.
    if (watched == m_targetWindow && event->type() == QEvent::Hide && !m_targetWindow->isVisible())
        hide();
    return Panel::eventFilter(watched, event);
}

} // namespace plat
