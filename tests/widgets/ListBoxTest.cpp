/*
 * Checks plat::ListBox. The fixture fills a sized list with three rows and counts OnClick. Program
 * calls to setItemIndex and setItems must run no OnClick. Mouse clicks and arrow keys that move
 * the row must run it, with itemIndex already showing the new row.
 */
#include "widgets/ListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

struct List : testing::Test {
    plat::ListBox list;
    int clicks = 0;
    List()
    {
        // The size gives the rows a visible rectangle, which clickRow needs to find a point to
        // press.
        list.resize(200, 150);
        list.OnClick = [this] { ++clicks; };
        list.setItems({"Echo [1.50, -2.00] (hidden)", "Bow [0.00, 5.00]", "Stern [0.00, -5.00]"});
    }
    void clickRow(int row)
    {
        const QPoint at = list.visualItemRect(list.item(row)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // Mouse events go to the viewport, the widget an item view reads clicks from.
        QApplication::sendEvent(list.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &release);
    }
};

} // namespace

TEST_F(List, ProgramChangesRunNoClick)
{
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(list.items().size(), 3);
    list.setItemIndex(2);
    EXPECT_EQ(list.itemIndex(), 2);
    // Any index outside 0..count-1 clears the selection to -1.
    for (int outside : {3, -1, 99}) {
        list.setItemIndex(outside);
        EXPECT_EQ(list.itemIndex(), -1) << outside;
    }
    list.setItemIndex(1);
    // Replacing the items also clears the selection.
    list.setItems({"A [0.00, 0.00]"});
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(list.items(), QStringList{"A [0.00, 0.00]"});
    EXPECT_EQ(clicks, 0);
}

TEST_F(List, OperatorClicksAndKeysRunOnClickWithTheNewRow)
{
    int rowSeen = -2;
    list.OnClick = [&] {
        ++clicks;
        rowSeen = list.itemIndex();
    };
    clickRow(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rowSeen, 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&list, &down);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(rowSeen, 2);
    QApplication::sendEvent(&list, &down); // already on the last row
    EXPECT_EQ(clicks, 2);
}
