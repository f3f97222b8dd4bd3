/*
 * Tests a string grid over a Qt table whose grid row 0 is the header, so grid row r is table row
 * r-1. Cells are addressed by column and then row. Only edits the operator commits through the
 * table model reach OnSetEditText; setCell does not.
 */
#include "widgets/StringGrid.h"

#include <gtest/gtest.h>

using plat::StringGrid;

TEST(StringGrid, HeaderRowIsRowZeroAndRowCountIncludesIt)
{
    StringGrid g;
    g.setColCount(3);
    g.setRowCount(0);
    // Zero is raised to two: the header row plus one data row.
    EXPECT_EQ(g.rowCount(), 2); // never less than one data row
    g.setRowCount(4);
    EXPECT_EQ(g.rowCount(), 4);
    g.setCell(0, 0, "Key");
    g.setCell(2, 0, "tr");
    g.setCell(1, 3, "Open");
    EXPECT_EQ(g.cell(0, 0), "Key");
    EXPECT_EQ(g.cell(2, 0), "tr");
    EXPECT_EQ(g.cell(1, 3), "Open");
    EXPECT_EQ(g.cell(1, 1), "");
    EXPECT_EQ(g.cell(1, 9), ""); // outside: empty
    // A count of 3 keeps grid rows 0 to 2, so the text in row 3 is dropped.
    g.setRowCount(3);           // shrinking drops the last row
    EXPECT_EQ(g.cell(1, 3), "");
}

TEST(StringGrid, OnlyOperatorEditsRunOnSetEditTextAndFixedColumnsAreReadOnly)
{
    StringGrid g;
    g.setColCount(3);
    g.setRowCount(3);
    g.setFixedCols(1);
    std::vector<std::tuple<int, int, QString>> edits;
    g.OnSetEditText = [&](int c, int r, const QString& t) { edits.emplace_back(c, r, t); };
    g.setCell(2, 1, "Aç");
    EXPECT_TRUE(edits.empty());
    // What the cell editor does when the operator commits a text.
    g.model()->setData(g.model()->index(1, 2), "Kaydet");
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0], std::make_tuple(2, 2, QString("Kaydet")));
    EXPECT_EQ(g.cell(2, 2), "Kaydet");
    EXPECT_FALSE(g.item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(g.item(0, 1)->flags() & Qt::ItemIsEditable);
    g.setRowCount(5); // new rows follow the same rule
    EXPECT_FALSE(g.item(3, 0)->flags() & Qt::ItemIsEditable);
}

TEST(StringGrid, CurrentRowAndSelectionInGridIndexes)
{
    StringGrid g;
    g.setColCount(3);
    g.setRowCount(6);
    g.setRangeSelect(true);
    g.setRow(3);
    EXPECT_EQ(g.row(), 3);
    // Table rows 1 to 3 become grid rows 2 to 4, and columns are not shifted.
    g.setRangeSelected(QTableWidgetSelectionRange(1, 0, 3, 1), true);
    const plat::GridRect r = g.selection();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 1);
    EXPECT_EQ(r.bottom, 4);
}
