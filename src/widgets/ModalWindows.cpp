#include "widgets/ModalWindows.h"

#include "widgets/ScreenRoom.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace plat {
namespace {

const char* const kFilterName = "ovxWholeWhenModal";

// Puts the window it watches whole on its screen whenever it shows modally.
class WholeWhenModal final : public QObject {
public:
    explicit WholeWhenModal(QObject* window) : QObject(window) { setObjectName(kFilterName); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && window->isModal())
            keepWholeOnScreen(*window);
        return false;
    }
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
    // For its run the dialog belongs to the window in use, which may be a tool
    // window while the dialog's owner is the main window: a window manager puts a
    // dialog of another window than the one in use below that one.
    dialog.winId();
    QPointer<QWindow> handle = dialog.windowHandle();
    QPointer<QWindow> owner = handle->transientParent();
    const QWidget* inUse = QApplication::activeWindow();
    if (inUse && inUse != &dialog && inUse->isVisible() && inUse->windowHandle())
        handle->setTransientParent(inUse->windowHandle());
    const int result = dialog.exec();
    if (handle)
        handle->setTransientParent(owner);
    if (!onTop)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    return result;
}

} // namespace plat
