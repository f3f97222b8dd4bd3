/*
 * Checks the ColorBox. A colour the program sets selects its named item, or the custom item for
 * any other value, without calling OnChange. An operator's pick calls OnChange once. Reaching the
 * custom item asks PickCustomColor with the current colour and keeps the old colour when no answer
 * comes. The Box fixture counts changes and dialog calls and answers the dialog from its answer
 * field.
 */
#include "widgets/ColorBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using plat::ColorBox;

namespace {

// Sends press and release straight to the widget, so no shown window or focus is needed.
void pressKey(QWidget* w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A colour box whose custom-colour dialog answers from the test.
struct Box : testing::Test {
    ColorBox box;
    int changes = 0;
    int asked = 0;
    std::optional<TColor> answer;
    // -1 until the dialog has been asked.
    TColor askedWith = -1;
    Box()
    {
        box.OnChange = [this] { ++changes; };
        box.PickCustomColor = [this](TColor current) {
            ++asked;
            askedWith = current;
            // std::nullopt stands for a cancelled dialog.
            return answer;
        };
    }
};

} // namespace

TEST_F(Box, ProgramSetsNamedAndCustomColoursWithoutChangeEvents)
{
    struct Case {
        TColor colour;
        const char* shown;
    };
    const Case cases[] = {{clSilver, "Silver"}, {clNavy, "Navy"},      {clRed, "Red"},
                          {clBlack, "Black"},   {clMoneyGreen, "Money Green"}, {clMedGray, "Medium Gray"},
                          {0x123456, "Custom..."}, {-16777201, "Custom..."}};
    for (const Case& c : cases) {
        box.setSelected(c.colour);
        EXPECT_EQ(box.selected(), c.colour) << c.shown;
        EXPECT_EQ(box.currentText(), c.shown) << c.colour;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(asked, 0);
}

TEST_F(Box, OperatorPickRunsTheChangeHandler)
{
    box.setSelected(clNavy);
    pressKey(&box, Qt::Key_Down); // the next colour of the list
    // Purple follows Navy in the box's list.
    EXPECT_EQ(box.selected(), clPurple);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(asked, 0);
}

TEST_F(Box, CustomItemAsksForAColourAndKeepsTheOldOneWhenCancelled)
{
    box.setSelected(clBlack); // item 1, just below the custom item
    answer = std::nullopt;
    // Up from item 1 lands on the custom item, which asks for a colour before anything is
    // selected.
    pressKey(&box, Qt::Key_Up);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedWith, clBlack);
    EXPECT_EQ(box.selected(), clBlack);
    EXPECT_EQ(box.currentText(), "Black");
    EXPECT_EQ(changes, 0);

    answer = 0x00A1B2C3;
    pressKey(&box, Qt::Key_Up);
    EXPECT_EQ(box.selected(), 0x00A1B2C3);
    EXPECT_EQ(box.currentIndex(), ColorBox::kCustomItem);
    EXPECT_EQ(changes, 1);

    // A custom answer that is a named colour selects the named item.
    box.setSelected(clBlack);
    answer = clRed;
    pressKey(&box, Qt::Key_Up);
    EXPECT_EQ(box.currentText(), "Red");
    EXPECT_EQ(changes, 2);
}
