#pragma once
// A number box that the program reads while it runs (an alarm depth, an offset):
// an edit whose text is a decimal number, "." the decimal separator, or a whole
// number. Attached to the edit, it shows at the box whether its text can be read:
// a text that cannot be read turns the box red, with black text, the same in
// every style, until it can be read again.
//
// It also keeps the number of the box's last finished entry: the last readable
// text that the program put into the box while the box did not have the keyboard
// focus (loading the settings), or that the operator left the box with or
// confirmed with Enter. A reader uses it while the text cannot be read, never a
// number the operator passed on the way to a text that cannot be read ("2" of
// "2,5").
#include <QColor>
#include <QObject>
#include <QPalette>
#include <optional>

class QLineEdit;

namespace plat {

class NumberBox : public QObject {
    Q_OBJECT
public:
    enum class Kind { Decimal, Whole };

    // Becomes a child of the edit; `caption` names the box to the operator, in
    // English. The edit's text at this moment is its first finished entry.
    NumberBox(QLineEdit* box, const char* caption, Kind kind = Kind::Decimal);
    // The number box of an edit; nullptr when it has none.
    static NumberBox* of(const QLineEdit* box);

    QLineEdit* box() const { return m_box; }
    const char* caption() const { return m_caption; }
    Kind kind() const { return m_kind; }
    // The number of the text; nothing when it cannot be read.
    std::optional<double> value() const;
    // The number of the last finished entry; nothing before the first.
    std::optional<double> finished() const { return m_finished; }

    // The colours of a box whose text cannot be read.
    static QColor unreadableBase() { return QColor(0xFF, 0x70, 0x70); }
    static QColor unreadableText() { return QColor(Qt::black); }

private:
    void textChanged();
    void finishEntry();
    void showUnreadable(bool unreadable);

    QLineEdit* m_box;
    const char* m_caption;
    Kind m_kind;
    std::optional<double> m_finished;
    bool m_marked = false;
    bool m_hadOwnPalette = false;
    QPalette m_ownPalette; // the box's own palette before it was marked
};

} // namespace plat
