#pragma once
// A list of text items, one selectable. OnClick runs when the operator clicks
// an item or moves the selection with the keys, never when the program selects
// one (setItemIndex) or changes the items.
#include <QListWidget>
#include <QStringList>
#include <functional>

namespace plat {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    std::function<void()> OnClick;

    QStringList items() const;
    // Replaces the items; nothing is selected afterwards.
    void setItems(const QStringList& items);
    // The selected row, -1 for none.
    int itemIndex() const { return currentRow(); }
    // Selects a row; an index outside the items selects nothing.
    void setItemIndex(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace plat
