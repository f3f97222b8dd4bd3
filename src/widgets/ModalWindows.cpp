#include "widgets/ModalWindows.h"

#include "widgets/ScreenRoom.h"

#include <QDialog>
#include <QEvent>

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
    const int result = dialog.exec();
    if (!onTop)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    return result;
}

} // namespace plat
