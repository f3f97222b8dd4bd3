#include "widgets/OnScreenPanel.h"

#include "widgets/ScreenRoom.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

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

void OnScreenPanel::showOver(Qt::Alignment edges, int margin)
{
    m_edges = edges;
    m_margin = margin;
    watchWindowOf(Target);
    followOwner();
    show();
    raise();
}

QPoint OnScreenPanel::placeInOwner() const
{
    const QSize room = parentWidget() ? parentWidget()->size() : QSize();
    QPoint at(m_margin, m_margin);
    if (m_edges & Qt::AlignRight)
        at.setX(room.width() - width() - m_margin);
    else if (m_edges & Qt::AlignHCenter)
        at.setX((room.width() - width()) / 2);
    if (m_edges & Qt::AlignBottom)
        at.setY(room.height() - height() - m_margin);
    return at;
}

QWidget* OnScreenPanel::shownTarget() const
{
    return Target && Target->isVisible() ? Target.data() : nullptr;
}

void OnScreenPanel::followOwner()
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    QPoint at = owner->mapToGlobal(placeInOwner());
    // A frameless panel cannot be dragged back: it never stands partly off the screen,
    // whatever part of the owner does.
    if (const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen())
        at = insideRoom(at, size(), screen->availableGeometry());
    move(at);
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
    const QEvent::Type type = event->type();
    if (watched == parentWidget() && isVisible()
        && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange))
        followOwner();
    // A window that is minimized stays visible; one that is hidden is gone.
    if (watched == m_targetWindow && type == QEvent::Hide && !m_targetWindow->isVisible())
        hide();
    return Panel::eventFilter(watched, event);
}

} // namespace plat
