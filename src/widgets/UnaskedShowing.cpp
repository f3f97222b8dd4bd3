/*
 * Shows a window without activating it and puts the widget's own attribute back afterwards, so
 * only this one showing is quiet.
 */
#include "widgets/UnaskedShowing.h"

#include <QWidget>

namespace plat {

void showWithoutActivating(QWidget& window)
{
    const bool quiet = window.testAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_ShowWithoutActivating, true);
    window.show();
    // Restoring the earlier value keeps a window that was already set to show quietly that way.
    window.setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

} // namespace plat
