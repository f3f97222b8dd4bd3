#pragma once
// Reading the number boxes the program reads while it runs (plat::NumberBox): a
// text that cannot be read never gives a number typed on the way to it, and the
// operator is told which box, by its name as shown, in the language in use.
#include <QString>

class QLineEdit;

namespace app {
class ReportOnce;
}

// The number in the box. While its text cannot be read: the number of the box's
// last finished entry, or `last` before any, and `reports` tells the operator once
// (the cause is the box's object name) until the text can be read again.
double ReadNumberBox(const QLineEdit* box, double last, app::ReportOnce& reports);

// The text the program goes by: the box's own while it can stand, else its last
// finished entry's; the box's own text when it has no number box or nothing is in
// force. Nothing is told: the box is red in front of the operator.
QString TextInForce(const QLineEdit* box);
int WholeInForce(const QLineEdit* box, int def);
double NumberInForce(const QLineEdit* box, double def);

// As TextInForce: the text the program goes by: the box's own while it can stand, else its last
// finished entry's (a value stored by hand that is no number: the design value),
// and `reports` tells the operator once, as ReadNumberBox does. The box's own text
// when it has no number box or nothing is in force.
QString TextInForce(const QLineEdit* box, app::ReportOnce& reports);

// The message for a box whose text cannot be read: its name as shown (English
// captions are shown in the language in use) and the text used meanwhile. The text
// itself is in the box, which shows it, and may change with every key while it is
// typed.
QString UnreadableNumberMessage(const QString& shownName, bool whole, const QString& used);
QString UnreadableNumberMessage(const char* caption, bool whole, const QString& used);
