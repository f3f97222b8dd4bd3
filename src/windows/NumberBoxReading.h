#pragma once
// Reading the number boxes the program reads while it runs (plat::NumberBox): a
// text that cannot be read never gives a number typed on the way to it, and the
// operator is told which box, by its caption, in the language in use.
#include <QString>

class QLineEdit;

namespace app {
class ReportOnce;
}

// The number in the box. While its text cannot be read: the number of the box's
// last finished entry, or `last` before any, and `reports` tells the operator once
// (the cause is the box's object name) until the text can be read again.
double ReadNumberBox(const QLineEdit* box, double last, app::ReportOnce& reports);

// The message for a box whose text cannot be read: its caption (English, shown in
// the language in use) and the number used meanwhile. The text itself is in the box,
// which shows it, and may change with every key while it is typed.
QString UnreadableNumberMessage(const char* caption, bool whole, const QString& used);
