#include "widgets/WindowShowing.h"

#include <QWidget>

namespace plat {

void showAsked(QWidget& window)
{
    // A minimized window counts as shown: showing it alone leaves it minimized.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void showWithoutActivating(QWidget& window)
{
    const bool quiet = window.testAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_ShowWithoutActivating, true);
    window.show();
    window.setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

} // namespace plat
