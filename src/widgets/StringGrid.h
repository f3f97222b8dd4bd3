#pragma once
// A grid of texts indexed as the program expects: cell(col, row) with row 0 the
// fixed header row (shown as the grid's header, so it never scrolls away) and the
// data rows from 1; rowCount() counts the header row and is never less than 2.
// The first fixedCols() columns are shaded and cannot be edited.
#include <QTableWidget>
#include <functional>

namespace plat {

struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Runs after the operator changed a cell's text (never for setCell).
    std::function<void(int col, int row, const QString& text)> OnSetEditText;

    int colCount() const { return columnCount(); }
    void setColCount(int count);
    int rowCount() const { return QTableWidget::rowCount() + 1; }
    void setRowCount(int count);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int count);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    int colWidth(int col) const { return columnWidth(col); }
    void setColWidth(int col, int width) { setColumnWidth(col, width); }

    // The current data row (1 .. rowCount()-1) and column.
    int row() const;
    void setRow(int row);
    int col() const { return currentColumn(); }
    // The selected cells in grid indexes (the current cell when nothing is selected).
    GridRect selection() const;

    // Options: the cell editor opens at once on the current cell; several cells can
    // be selected as one rectangle.
    void setEditorAlwaysShown(bool on);
    void setRangeSelect(bool on);

private:
    void prepareItems();
    QTableWidgetItem* itemAt(int col, int dataRow);

    int m_fixedCols = 0;
    bool m_filling = false;
};

} // namespace plat
