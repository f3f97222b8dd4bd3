/*
 * Makes a window ask the window manager again to keep it above the others each time it is shown. A
 * filter object, owned by the widget, watches the widget for Show and then watches its native
 * window for the Expose that follows. The m_pending flag links the two events, so the request goes
 * out once per showing and only after the window is really on screen.
 */
#include "widgets/StayOnTop.h"

#include "widgets/X11Windows.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace plat {
namespace {

class OnTopAfterShowing final : public QObject {
public:
    // The filter is the widget's child, so it is deleted together with the widget.
    explicit OnTopAfterShowing(QWidget& window) : QObject(&window), m_window(&window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_pending = true;
            QWindow* handle = m_window->windowHandle();
            // The native window may only exist from the first showing, or be replaced later; the
            // filter is installed on each new handle just once.
            if (handle && handle != m_handle) {
                m_handle = handle;
                handle->installEventFilter(this);
            }
        } else if (watched == m_handle && event->type() == QEvent::Expose && m_pending && m_handle->isExposed()) {
            m_pending = false;
            askToStayOnTop();
        }
        return false;
    }

private:
    void askToStayOnTop()
    {
        // The flag is checked at the time of each showing, so a window that later drops the
        // stay-on-top hint makes no requests.
        if (m_handle->flags().testFlag(Qt::WindowStaysOnTopHint))
            x11::askToStayAbove(*m_handle);
    }

    QWidget* m_window;
    QPointer<QWindow> m_handle;
    bool m_pending = false;
};

} // namespace

void keepOnTopAfterEachShowing(QWidget& window)
{
    new OnTopAfterShowing(window);
}

} // namespace plat
