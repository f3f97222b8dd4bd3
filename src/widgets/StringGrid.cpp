/*
 * Maps the program's grid indexes onto a QTableWidget: grid row 0 is the horizontal header and
 * grid row r is table row r - 1. prepareItems gives every cell an item and sets its flags and
 * shading from m_fixedCols, and it must run again after every change to the columns, rows or fixed
 * columns. m_filling is raised around the program's own changes to items, so OnSetEditText only
 * reports edits made by the operator.
 */
#include "widgets/StringGrid.h"

#include <QHeaderView>
#include <algorithm>

namespace plat {

// One data row and five columns, so rowCount() starts at 2.
StringGrid::StringGrid(QWidget* parent) : QTableWidget(1, 5, parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    prepareItems();
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged also fires for setText, setFlags and setBackground done by the program;
        // m_filling filters those out.
        if (m_filling || !OnSetEditText)
            return;
        // item->row() + 1 turns the table row back into a grid row.
        OnSetEditText(item->column(), item->row() + 1, item->text());
    });
}

void StringGrid::setColCount(int count)
{
    // Kept at one column at least.
    setColumnCount(std::max(count, 1));
    prepareItems();
}

void StringGrid::setRowCount(int count)
{
    // The count includes the header row: setRowCount(10) leaves 9 data rows, and 0 or 1 still
    // leave 1.
    QTableWidget::setRowCount(std::max(count, 2) - 1);
    prepareItems();
}

void StringGrid::setFixedCols(int count)
{
    m_fixedCols = std::max(count, 0);
    prepareItems();
}

// Every cell gets an item, so that the fixed columns can be marked read-only and
// the header shows empty captions instead of column numbers.
void StringGrid::prepareItems()
{
    m_filling = true;
    for (int c = 0; c < columnCount(); ++c) {
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
        for (int r = 0; r < QTableWidget::rowCount(); ++r) {
            QTableWidgetItem* it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            const bool fixed = c < m_fixedCols;
            it->setFlags(fixed ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable)
                               : (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable));
            // An empty brush on editable cells gives back the view's normal background, also for a
            // column that is no longer fixed.
            it->setBackground(fixed ? palette().button() : QBrush());
        }
    }
    m_filling = false;
}

QTableWidgetItem* StringGrid::itemAt(int col, int dataRow)
{
    // Takes a table row, not a grid row; anything out of range gives nullptr, so setCell ignores
    // such cells.
    if (col < 0 || col >= columnCount() || dataRow < 0 || dataRow >= QTableWidget::rowCount())
        return nullptr;
    return item(dataRow, col);
}

QString StringGrid::cell(int col, int row) const
{
    // Grid row 0 reads the header caption that prepareItems created.
    if (row == 0) {
        const QTableWidgetItem* h = horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* it = item(row - 1, col);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    if (row == 0) {
        if (QTableWidgetItem* h = horizontalHeaderItem(col))
            h->setText(text);
        return;
    }
    QTableWidgetItem* it = itemAt(col, row - 1);
    if (!it)
        return;
    // The guard keeps OnSetEditText silent for this change.
    m_filling = true;
    it->setText(text);
    m_filling = false;
}

int StringGrid::row() const
{
    // With no current cell (currentRow() is -1) this still reports data row 1.
    return std::max(currentRow(), 0) + 1;
}

void StringGrid::setRow(int row)
{
    // The column is moved off the fixed columns; with no current column (-1) it goes to the first
    // editable one.
    setCurrentCell(row - 1, std::max(currentColumn(), m_fixedCols));
}

GridRect StringGrid::selection() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return {col(), row(), col(), row()};
    const QTableWidgetSelectionRange& r = ranges.first();
    return {r.leftColumn(), r.topRow() + 1, r.rightColumn(), r.bottomRow() + 1};
}

void StringGrid::setEditorAlwaysShown(bool on)
{
    // AllEditTriggers includes CurrentChanged, which opens the editor as soon as a cell becomes
    // current.
    setEditTriggers(on ? QAbstractItemView::AllEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
}

void StringGrid::setRangeSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ContiguousSelection
                        : QAbstractItemView::SingleSelection);
}

} // namespace plat
