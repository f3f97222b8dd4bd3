/*
 * Reads and writes a keypad target's text by finding its line edit (a LabeledEdit's inner edit
 * first) or its combo box, and converts through the system code page each way.
 */
#include "app/KeypadTarget.h"

#include "platform/CodePage.h"
#include "widgets/Controls.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
QLineEdit* lineEditOf(QWidget* target)
{
    // LabeledEdit is checked first so the inner edit, not the wrapper, supplies the text.
    if (auto* labeled = qobject_cast<plat::LabeledEdit*>(target))
        return labeled->edit();
    return qobject_cast<QLineEdit*>(target);
}
} // namespace

std::string GetTargetText(QWidget* target)
{
    if (QLineEdit* edit = lineEditOf(target))
        return plat::toAnsi(edit->text());
    if (auto* box = qobject_cast<QComboBox*>(target))
        return plat::toAnsi(box->currentText());
    return {};
}

void SetTargetText(QWidget* target, const std::string& text)
{
    const QString value = plat::fromAnsi(text);
    if (QLineEdit* edit = lineEditOf(target)) {
        edit->setText(value);
    } else if (auto* combo = qobject_cast<plat::ComboBox*>(target)) {
        combo->setText(value);
    } else if (auto* box = qobject_cast<QComboBox*>(target)) {
        // A plain combo box selects the exactly matching item, or no item (index -1) when none
        // matches; an editable one then also shows the text.
        box->setCurrentIndex(box->findText(value, Qt::MatchExactly));
        if (box->isEditable())
            box->setEditText(value);
    }
}

std::string WithoutLastCharacter(const std::string& text)
{
    QString s = plat::fromAnsi(text);
    if (s.isEmpty())
        return text;
    // A trailing surrogate pair is chopped as a whole, so a character outside the Basic
    // Multilingual Plane loses both of its UTF-16 units.
    s.chop(s.size() >= 2 && s.back().isLowSurrogate() && s.at(s.size() - 2).isHighSurrogate() ? 2 : 1);
    return plat::toAnsi(s);
}
