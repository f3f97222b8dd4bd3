#include "widgets/ModalWindows.h"

#include "widgets/ScreenRoom.h"
#include "widgets/WindowFrame.h"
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

// Watches a box: whenever it shows modally it is placed whole on its screen and
// belongs to the whole program, and to its owner again once it hides.
class WholeWhenModal final : public QObject {
public:
    explicit WholeWhenModal(QObject* window) : QObject(window) { setObjectName(kFilterName); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && window->isModal()) {
            m_placed = placeOverItsWindow(*window);
            if (m_placed) {
                // Centred again with the frame the box has been given, which may
                // differ from the one it was taken to get.
                whenFramed(*window, [box = QPointer<QWidget>(window)] {
                    const QWidget* over = box ? windowItBelongsTo(*box) : nullptr;
                    if (over)
                        centreOn(*box, *over);
                });
            }
            belongToTheProgram(*window);
        } else if (event->type() == QEvent::Hide) {
            if (m_placed) // no place of its own at the next showing either
                window->setAttribute(Qt::WA_Moved, false);
            m_placed = false;
            belongToTheOwner(*window);
        }
        return false;
    }

private:
    // A box the program has not placed itself opens centred over the window it
    // belongs to, whole on the screen, with every window manager and without one
    // (the place is then the box's for this showing: a dialog does not centre
    // itself over its owner again); true when it was placed so.
    static bool placeOverItsWindow(QWidget& box)
    {
        const QWidget* over = windowItBelongsTo(box);
        if (!over || box.testAttribute(Qt::WA_Moved)) {
            keepWholeOnScreen(box);
            return false;
        }
        centreOn(box, *over);
        return true;
    }

    // Its owner's window; for a box without one the window in use, else the
    // program's main window (a shown window that no other window owns).
    static const QWidget* windowItBelongsTo(const QWidget& box)
    {
        const auto shown = [&box](const QWidget* w) {
            return w && w != &box && w->isVisible() && !w->isMinimized();
        };
        if (const QWidget* owner = box.parentWidget() ? box.parentWidget()->window() : nullptr; shown(owner))
            return owner;
        if (const QWidget* inUse = QApplication::activeWindow(); shown(inUse))
            return inUse;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (shown(w) && !w->parentWidget() && w->windowType() == Qt::Window)
                return w;
        return nullptr;
    }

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
    bool m_placed = false; // placed over its window for this showing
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
