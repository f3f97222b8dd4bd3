/*
 * Watches a line edit's text, turning the box red while its text cannot stand and recording the
 * last finished entry. Each text change checks the text again and repaints the box; a change made
 * while the edit has no focus, or an editingFinished signal, records the number and the text
 * together, which textInForce falls back on.
 */
#include "widgets/NumberBox.h"

#include "platform/CodePage.h"
#include "platform/Format.h"

#include <QLineEdit>

namespace plat {

NumberBox::NumberBox(QLineEdit* box, const char* caption, Kind kind, Empty empty)
    : QObject(box), m_box(box), m_caption(caption), m_kind(kind), m_empty(empty)
{
    setObjectName("NumberBox");
    connect(box, &QLineEdit::textChanged, this, [this] { textChanged(); });
    connect(box, &QLineEdit::editingFinished, this, [this] { finishEntry(); });
    // Repaints for the starting text; finishEntry then records it as the first finished entry,
    // even while the edit has focus.
    textChanged();
    finishEntry();
}

NumberBox* NumberBox::of(const QLineEdit* box)
{
    return box ? box->findChild<NumberBox*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

std::optional<double> NumberBox::value() const
{
    const std::string text = toAnsi(m_box->text());
    if (m_kind == Kind::Whole) {
        const std::optional<int> whole = tryStrToInt(text);
        return whole ? std::optional<double>(*whole) : std::nullopt;
    }
    return tryStrToFloat(text);
}

bool NumberBox::acceptable() const
{
    // A text of spaces alone also counts as empty, since it is trimmed first.
    return value().has_value() || (m_empty == Empty::NotSet && m_box->text().trimmed().isEmpty());
}

std::optional<QString> NumberBox::textInForce() const
{
    return acceptable() ? std::optional<QString>(m_box->text()) : m_finishedText;
}

void NumberBox::textChanged()
{
    const bool readable = acceptable();
    showUnreadable(!readable);
    // The program's text, not the operator's typing (nor what the program puts in
    // as part of it, like the keypad's keys).
    if (readable && !m_box->hasFocus())
        finishEntry();
}

void NumberBox::finishEntry()
{
    if (!acceptable())
        return;
    // An empty "not set" entry records no number but does record its empty text, so finishedText
    // is set while finished is not.
    m_finished = value();
    m_finishedText = m_box->text();
}

void NumberBox::showUnreadable(bool unreadable)
{
    // The palette is saved only on the switch to red, so the red palette is never saved as the
    // box's own.
    if (unreadable == m_marked)
        return;
    m_marked = unreadable;
    if (unreadable) {
        m_hadOwnPalette = m_box->testAttribute(Qt::WA_SetPalette);
        m_ownPalette = m_box->palette();
        QPalette red = m_box->palette();
        red.setColor(QPalette::Base, unreadableBase());
        red.setColor(QPalette::Text, unreadableText());
        m_box->setPalette(red);
    } else {
        // Back to what the window and the style give it.
        m_box->setPalette(m_hadOwnPalette ? m_ownPalette : QPalette());
    }
}

} // namespace plat
