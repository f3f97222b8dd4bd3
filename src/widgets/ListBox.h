#pragma once
// A list of texts of which one at most is selected. OnClick runs when the
// operator selects an item with the mouse (also the item already selected) or
// moves the selection with the keys; setting the items or the selection from
// the program runs nothing.
#include <QListWidget>
#include <QStringList>
#include <functional>

namespace plat {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    std::function<void()> OnClick;

    // Replaces the items; nothing is selected afterwards.
    void setItems(const QStringList& items);
    QStringList items() const;
    // The selected item's index, -1 when none is selected.
    int itemIndex() const;
    // Selects the item; -1 or an index outside the list clears the selection.
    void setItemIndex(int index);
    // The selected item's text, empty when none is selected.
    QString selectedText() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace plat
