#include "widgets/ModalWindows.h"

#include "widgets/ScreenRoom.h"
#include "widgets/X11Windows.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWindow>
#include <memory>

namespace plat {
namespace {

const char* const kFilterName = "ovxWholeWhenModal";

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
        m_group = x11::rootWindow(); // a box of the whole window group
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
