/*
 * Adds the line first, so the window appears already holding it.
 */
#include "windows/MessageWindowLine.h"

#include "windows/Forms.h"
#include "windows/UMsg.h"

void ShowInMessageWindow(const QString& text)
{
    if (!FMsg)
        return;
    FMsg->Msg->addLine(text);
    FMsg->show();
}
