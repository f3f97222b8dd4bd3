#include "widgets/ListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

using plat::ListBox;

namespace {

struct ListBoxTest : testing::Test {
    ListBox box;
    int clicks = 0;
    ListBoxTest()
    {
        box.resize(150, 200);
        box.setItems({"Windows", "Aqua", "Light"});
        box.OnClick = [this] { ++clicks; };
        box.show();
    }
    void pressAt(QPoint p)
    {
        QWidget* area = box.viewport();
        QMouseEvent press(QEvent::MouseButtonPress, p, area->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(area, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, area->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(area, &release);
    }
    void pressItem(int index) { pressAt(box.visualItemRect(box.item(index)).center()); }
    void key(Qt::Key k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
    }
};

} // namespace

TEST_F(ListBoxTest, TheProgramFillsAndSelectsWithoutRunningOnClick)
{
    EXPECT_EQ(box.items(), QStringList({"Windows", "Aqua", "Light"}));
    EXPECT_EQ(box.itemIndex(), -1);
    EXPECT_EQ(box.selectedText(), "");

    box.setItemIndex(2);
    EXPECT_EQ(box.itemIndex(), 2);
    EXPECT_EQ(box.selectedText(), "Light");
    box.setItemIndex(7);
    EXPECT_EQ(box.itemIndex(), -1) << "an index outside the list clears the selection";
    box.setItemIndex(1);
    box.setItems({"Dark"});
    EXPECT_EQ(box.itemIndex(), -1) << "new items start unselected";
    EXPECT_EQ(clicks, 0);
}

TEST_F(ListBoxTest, AMouseClickOnAnItemSelectsItAndRunsOnClickEvenWhenAlreadySelected)
{
    pressItem(1);
    EXPECT_EQ(box.itemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    pressItem(1);
    EXPECT_EQ(box.itemIndex(), 1);
    EXPECT_EQ(clicks, 2);

    const QRect last = box.visualItemRect(box.item(2));
    pressAt({last.center().x(), last.bottom() + 40}); // below the items
    EXPECT_EQ(clicks, 2);
}

TEST_F(ListBoxTest, KeysThatMoveTheSelectionRunOnClick)
{
    box.setItemIndex(1);
    box.setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(box.itemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    key(Qt::Key_Down); // already at the last item
    EXPECT_EQ(box.itemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    key(Qt::Key_Home);
    EXPECT_EQ(box.selectedText(), "Windows");
    EXPECT_EQ(clicks, 2);
}
