#pragma once
// The operator at a number box (plat::NumberBox): typing over its text with the
// focus in it, and whether the box shows red.
#include "widgets/NumberBox.h"

#include <QLineEdit>
#include <QPalette>
#include <QTest>

namespace numbertest {

inline bool markedRed(const QLineEdit* box)
{
    return box->palette().color(QPalette::Base) == plat::NumberBox::unreadableBase();
}

// The box's text selected and typed over key by key; the box keeps the focus, so
// the text is no finished entry until the operator leaves the box.
inline void typeOver(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
}

} // namespace numbertest
