#pragma once
// The operator's number boxes (plat::NumberBox) when a window stores them or is
// left: a text that is not a number never reaches the settings or the program.
//
// A confirmation (a save, an update, a connect) that stores the boxes of a part of
// its window asks RefuseUnreadableNumbers first; leaving the window (its close
// button, the close box, Esc) asks PutBackUnreadableNumbers. Only boxes the
// operator can change count: a box disabled (a locked tab) keeps what it holds.
#include <QList>
#include <QString>

class QLineEdit;
class QWidget;

// The box as the operator finds it, in the language shown: its tab, its group
// and its caption ("Godetic Parameters > TM Parameters > Central Meridian").
QString ShownBoxName(const QLineEdit* box);
// The same for any control, with its English caption.
QString ShownControlName(const QWidget* control, const char* caption);

// The first box of `scope` whose text cannot stand stops the confirmation: the
// operator is told which box (by its name as shown), that "." separates the
// decimals and that nothing was stored; its tab comes to the front and it gets
// the focus with its text selected. True when refused.
bool RefuseUnreadableNumbers(QWidget* scope);
// Whether RefuseUnreadableNumbers would refuse, asked before a control shows the
// confirmation as done (a check box ticked is cleared before the message shows).
bool HasUnreadableNumbers(QWidget* scope);
bool RefuseUnreadableNumbers(const QList<QWidget*>& scopes);

// Leaving the window: each box of `scope` whose text cannot stand gets the text
// in force back (its last finished entry: the stored or design value, or the
// last number the operator left it with) and the operator is told, in one
// message, which boxes were put back. A box with no text in force stops the
// leaving as RefuseUnreadableNumbers does. True when the window may go.
bool PutBackUnreadableNumbers(QWidget* scope);
