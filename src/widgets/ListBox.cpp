/*
 * A single-selection list whose OnClick fires only for operator actions: a left-button release
 * over an item, or a key press that changes the current row.
 */
#include "widgets/ListBox.h"

#include <QMouseEvent>

namespace plat {

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QStringList ListBox::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << item(i)->text();
    return list;
}

void ListBox::setItems(const QStringList& items)
{
    clear();
    addItems(items);
    // Clears the current row so nothing is selected after a refill.
    setCurrentRow(-1);
}

void ListBox::setItemIndex(int index)
{
    setCurrentRow(index >= 0 && index < count() ? index : -1);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    // Base handling runs first so the selection is current when OnClick runs; a release over empty
    // space does not click.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) && OnClick)
        OnClick();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    // A key that leaves the row unchanged, such as Down on the last row, runs no OnClick.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && OnClick)
        OnClick();
}

} // namespace plat
