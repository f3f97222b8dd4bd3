#pragma once
// Telling the operator through the message window.
#include <QString>

// Adds the text as a line to the message window's memo and shows the window;
// nothing while the message window does not exist yet.
void ShowInMessageWindow(const QString& text);
