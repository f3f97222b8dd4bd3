/*
 * An Edit whose OnExit runs on focus loss within its window; a static flag silences every exit
 * while ReturnFocus pulls the focus back.
 */
#include "widgets/MaskEdit.h"

#include <QFocusEvent>

namespace plat {

bool MaskEdit::s_returningFocus = false;

MaskEdit::MaskEdit(QWidget* parent) : Edit(parent) {}

void MaskEdit::ReturnFocus()
{
    // The flag is shared by every MaskEdit, so the control losing focus during setFocus skips its
    // OnExit.
    s_returningFocus = true;
    setFocus(Qt::OtherFocusReason);
    s_returningFocus = false;
}

void MaskEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event); // the exit rule below replaces Edit's
    const Qt::FocusReason reason = event->reason();
    if (s_returningFocus || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (OnExit)
        OnExit();
}

} // namespace plat
