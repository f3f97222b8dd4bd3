/*
 * Keeps at most one override cursor. The arrow pops every override on the stack, and any other
 * shape replaces the current override or pushes the first one.
 */
#include "canvas/ScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>

void SetScreenCursor(Qt::CursorShape shape)
{
    if (shape == Qt::ArrowCursor) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}
