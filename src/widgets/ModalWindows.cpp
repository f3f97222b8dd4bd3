#include "widgets/ModalWindows.h"

#include "widgets/ScreenRoom.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <memory>
#include <xcb/xcb.h>

namespace plat {
namespace {

const char* const kFilterName = "ovxWholeWhenModal";

// The root window of the X server, as a window of the program's own: a dialog
// transient for the root window is one of the whole window group (the convention
// for a modal box of the whole program). None on other window systems.
std::unique_ptr<QWindow> windowGroupOnX11()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return nullptr;
    return std::unique_ptr<QWindow>(QWindow::fromWinId(screen->root));
}

// Watches a box: whenever it shows modally it is put whole on its screen and
// belongs to the whole program, and to its owner again once it hides.
class WholeWhenModal final : public QObject {
public:
    explicit WholeWhenModal(QObject* window) : QObject(window) { setObjectName(kFilterName); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && window->isModal()) {
            keepWholeOnScreen(*window);
            belongToTheProgram(*window);
        } else if (event->type() == QEvent::Hide) {
            belongToTheOwner(*window);
        }
        return false;
    }

private:
    // Read by the window system when the box is shown, which follows this event.
    void belongToTheProgram(QWidget& box)
    {
        box.winId();
        QWindow* handle = box.windowHandle();
        if (!handle || m_belonging)
            return;
        m_owner = handle->transientParent();
        m_group = windowGroupOnX11();
        if (m_group) {
            handle->setTransientParent(m_group.get());
        } else {
            // A window manager gives the keyboard and the top to a dialog of the
            // window in use, not to one of another window.
            const QWidget* inUse = QApplication::activeWindow();
            if (inUse && inUse != &box && inUse->isVisible() && inUse->windowHandle())
                handle->setTransientParent(inUse->windowHandle());
        }
        m_belonging = true;
    }

    void belongToTheOwner(QWidget& box)
    {
        if (!m_belonging)
            return;
        if (QWindow* handle = box.windowHandle())
            handle->setTransientParent(m_owner);
        m_group.reset();
        m_belonging = false;
    }

    bool m_belonging = false;
    QPointer<QWindow> m_owner;
    std::unique_ptr<QWindow> m_group;
};

} // namespace

void keepAboveToolWindows(QWidget& box)
{
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (!box.findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly))
        box.installEventFilter(new WholeWhenModal(&box));
}

int execAboveToolWindows(QDialog& dialog)
{
    const bool onTop = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    keepAboveToolWindows(dialog);
    const int result = dialog.exec();
    if (!onTop)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    return result;
}

} // namespace plat
