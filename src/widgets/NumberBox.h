#pragma once
// A number box: an edit whose text is a decimal number, "." the decimal separator
// in every language, or a whole number. Attached to the edit, it shows at the box
// whether its text can stand: a text that cannot turns the box red, with black
// text, the same in every style, until it can stand again. A box whose empty text
// means "not set" (a projection's parameters before they are entered) is not red
// while empty; in every other box an empty text is no number.
//
// It also keeps the box's last finished entry: the last text that could stand
// that the program put into the box while the box did not have the keyboard
// focus (loading the settings, the design value), or that the operator left the
// box with or confirmed with Enter. That is the value in force while the text
// cannot stand, never a number the operator passed on the way to a text that
// cannot ("2" of "2,5").
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>
#include <optional>

class QLineEdit;

namespace plat {

class NumberBox : public QObject {
    Q_OBJECT
public:
    enum class Kind { Decimal, Whole };
    enum class Empty { NoNumber, NotSet };

    // Becomes a child of the edit; `caption` names the box to the operator, in
    // English, as its label shows it. The edit's text at this moment is its first
    // finished entry.
    NumberBox(QLineEdit* box, const char* caption, Kind kind = Kind::Decimal, Empty empty = Empty::NoNumber);
    // The number box of an edit; nullptr when it has none.
    static NumberBox* of(const QLineEdit* box);

    QLineEdit* box() const { return m_box; }
    const char* caption() const { return m_caption; }
    Kind kind() const { return m_kind; }
    // The number of the text; nothing when it cannot be read (or is empty).
    std::optional<double> value() const;
    // Whether the text can stand: a number, or empty in a box where that means "not set".
    bool acceptable() const;
    // The number of the last finished entry; nothing before the first or when it
    // was "not set".
    std::optional<double> finished() const { return m_finished; }
    // The text of the last finished entry; nothing before the first.
    std::optional<QString> finishedText() const { return m_finishedText; }
    // The text the program goes by: the box's own while it can stand, else the
    // last finished entry's; nothing when there is neither.
    std::optional<QString> textInForce() const;

    // The colours of a box whose text cannot stand.
    static QColor unreadableBase() { return QColor(0xFF, 0x70, 0x70); }
    static QColor unreadableText() { return QColor(Qt::black); }

private:
    void textChanged();
    void finishEntry();
    void showUnreadable(bool unreadable);

    QLineEdit* m_box;
    const char* m_caption;
    Kind m_kind;
    Empty m_empty;
    std::optional<double> m_finished;
    std::optional<QString> m_finishedText;
    bool m_marked = false;
    bool m_hadOwnPalette = false;
    QPalette m_ownPalette; // the box's own palette before it was marked
};

} // namespace plat
