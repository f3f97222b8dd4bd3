#include "app/VarnekNumericKeypad.h"
#include "app/VarnekSimpleKeyboard.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

plat::SpeedButton* keyWithCaption(const std::vector<plat::SpeedButton*>& keys, const QString& caption)
{
    for (plat::SpeedButton* k : keys)
        if (k->text() == caption)
            return k;
    return nullptr;
}

// Clicks the keys named by captions on the keypad, as the operator does.
void press(TVarnekNumericKeypad& pad, const QStringList& captions)
{
    for (const QString& c : captions)
        keyWithCaption(pad.keys(), c)->click();
}

// The orange frame shows whole on all four sides, and every key lies inside it.
void expectOrangeFrame(QWidget& panel)
{
    const QImage image = panel.grab().toImage();
    const QColor orange(255, 165, 0);
    const int midX = panel.width() / 2, midY = panel.height() / 2;
    for (int d : {0, 1, 2}) {
        EXPECT_EQ(image.pixelColor(d, midY), orange) << "left " << d;
        EXPECT_EQ(image.pixelColor(midX, d), orange) << "top " << d;
    }
    EXPECT_EQ(image.pixelColor(panel.width() - 2, panel.height() - 2), orange);
    EXPECT_EQ(image.pixelColor(panel.width() - 2, midY), orange);
    EXPECT_EQ(image.pixelColor(midX, panel.height() - 2), orange) << "bottom";
    EXPECT_EQ(image.pixelColor(3, midY), QColor(Qt::black)); // the panel inside the frame
    const QRect inside = panel.rect().adjusted(3, 3, -3, -3);
    for (const QWidget* key : panel.findChildren<QWidget*>())
        EXPECT_TRUE(inside.contains(key->geometry())) << key->metaObject()->className() << " at "
                                                      << key->geometry().bottom();
}

} // namespace

TEST(NumericKeypad, KeyLayout)
{
    QWidget owner;
    TVarnekNumericKeypad pad(&owner);
    EXPECT_EQ(pad.width(), 170);
    const QStringList captions = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "Back", "0", "Enter"};
    ASSERT_EQ(pad.keys().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        plat::SpeedButton* key = pad.keys()[i];
        EXPECT_EQ(key->text(), captions[i]);
        EXPECT_EQ(key->geometry(), QRect(5 + 55 * (i % 3), 5 + 50 * (i / 3), 50, 45)) << i;
        EXPECT_EQ(key->tag(), i);
        EXPECT_TRUE(key->font().bold());
        EXPECT_FALSE(key->isFlat());
    }
    expectOrangeFrame(pad);
}

TEST(NumericKeypad, KeysEditTheTarget)
{
    struct Case {
        QString start;
        QStringList keys;
        QString result;
    };
    const Case cases[] = {
        {"", {"Back"}, ""},
        {"", {"1", "2", "Back"}, "1"},
        {"12.", {"5", "0"}, "12.50"},
        {"\xC5\x9F", {"Back"}, ""}, // a whole character, also of several bytes
    };
    for (const Case& c : cases) {
        QWidget owner;
        TVarnekNumericKeypad pad(&owner);
        plat::Edit edit(&owner);
        owner.show();
        edit.setText(c.start);
        pad.Target = &edit;
        press(pad, c.keys);
        EXPECT_EQ(edit.text(), c.result) << c.keys.join(' ').toStdString();
    }
}

TEST(NumericKeypad, EnterHidesWithoutTypingAndOtherTargetsStayUnchanged)
{
    QWidget owner;
    TVarnekNumericKeypad pad(&owner);
    plat::Edit edit(&owner);
    edit.setText("7");
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    pad.Target = &edit;
    owner.show();
    pad.show();
    press(pad, {"Enter"});
    EXPECT_FALSE(pad.isVisible());
    EXPECT_EQ(edit.text(), "7");
    press(pad, {"9"}); // the target stays after Enter
    EXPECT_EQ(edit.text(), "79");
    EXPECT_EQ(changes, 1); // the program's change runs the edit's handler

    plat::Label label("5", &owner);
    pad.Target = &label;
    press(pad, {"1", "Back"});
    EXPECT_EQ(label.text(), "5");

    plat::ComboBox combo(&owner);
    combo.setEditable(true);
    combo.show(); // made after its window was shown
    pad.Target = &combo;
    press(pad, {"4", "2"});
    EXPECT_EQ(combo.text(), "42");
}

TEST(SimpleKeyboard, KeyLayout)
{
    QWidget owner;
    TVarnekSimpleKeyboard kb(&owner);
    EXPECT_EQ(kb.width(), 420);
    struct Row {
        QString keys;
        int left, top;
    };
    const Row rows[] = {{"1234567890", 3, 3}, {"QWERTYUIOP", 3, 44}, {"ASDFGHJKL", 22, 85}, {"ZXCVBNM", 54, 126}};
    std::size_t n = 0;
    for (const Row& row : rows) {
        for (int k = 0; k < row.keys.size(); ++k, ++n) {
            ASSERT_LT(n, kb.keys().size());
            EXPECT_EQ(kb.keys()[n]->text(), row.keys.mid(k, 1));
            EXPECT_EQ(kb.keys()[n]->geometry(), QRect(row.left + 41 * k, row.top, 38, 38)) << n;
        }
    }
    EXPECT_EQ(kb.keys().size(), 36u);
    EXPECT_EQ(kb.shiftKey()->geometry(), QRect(3, 126, 48, 38));
    EXPECT_EQ(kb.backKey()->geometry(), QRect(341, 126, 53, 38));
    EXPECT_EQ(kb.spaceKey()->geometry(), QRect(44, 167, 250, 38));
    EXPECT_EQ(kb.enterKey()->geometry(), QRect(297, 167, 80, 38));
    EXPECT_TRUE(kb.enterKey()->font().bold());
    EXPECT_EQ(kb.shiftKey()->text(), "Shift");
    expectOrangeFrame(kb);
}

TEST(SimpleKeyboard, CaseStates)
{
    QWidget owner;
    TVarnekSimpleKeyboard kb(&owner);
    plat::Edit edit(&owner);
    owner.show();
    kb.Target = &edit;
    auto key = [&](const char* c) { keyWithCaption(kb.keys(), c)->click(); };

    key("Q");
    EXPECT_EQ(edit.text(), "Q");
    kb.shiftKey()->click();
    EXPECT_TRUE(kb.ShiftActive);
    key("W");
    EXPECT_EQ(edit.text(), "QW");
    EXPECT_FALSE(kb.ShiftActive);
    EXPECT_EQ(kb.keys()[10]->text(), "q");
    EXPECT_EQ(kb.keys()[0]->text(), "1"); // digits are never recased
    key("e");
    key("1");
    EXPECT_EQ(edit.text(), "QWe1");

    kb.shiftKey()->click();
    kb.shiftKey()->click();
    EXPECT_FALSE(kb.ShiftActive);
    EXPECT_EQ(kb.keys()[35]->text(), "m");
    EXPECT_EQ(kb.enterKey()->text(), "Enter");
}

TEST(SimpleKeyboard, BackSpaceEnterAndNoTarget)
{
    QWidget owner;
    TVarnekSimpleKeyboard kb(&owner);
    plat::Edit edit(&owner);
    owner.show();
    // Without a target the keys do nothing, but Shift still switches.
    keyWithCaption(kb.keys(), "A")->click();
    kb.backKey()->click();
    kb.spaceKey()->click();
    kb.shiftKey()->click();
    EXPECT_TRUE(kb.ShiftActive);
    EXPECT_EQ(edit.text(), "");

    kb.Target = &edit;
    edit.setText("Ada");
    kb.spaceKey()->click();
    keyWithCaption(kb.keys(), "B")->click();
    EXPECT_EQ(edit.text(), "Ada B");
    kb.backKey()->click();
    kb.backKey()->click();
    EXPECT_EQ(edit.text(), "Ada");
    kb.show();
    kb.enterKey()->click();
    EXPECT_FALSE(kb.isVisible());
    EXPECT_EQ(edit.text(), "Ada");
}

// A panel left up types only into a box that is shown: it hides with the window of
// its box (the values there may be in use once that window is gone), a key that
// still reaches it changes nothing, and the box stays its target for when its
// window is shown again.
TEST(OnScreenPanels, TypeOnlyIntoABoxOfAShownWindowAndHideWithIt)
{
    QWidget owner;
    QWidget form; // a window of its own, as the boxes' window is
    plat::Edit box(&form);
    box.setText("0");
    owner.show();
    form.show();
    TVarnekNumericKeypad pad(&owner);
    TVarnekSimpleKeyboard kb(&owner);
    pad.Target = &box;
    kb.Target = &box;
    pad.show();
    kb.show();
    press(pad, {"5"});
    keyWithCaption(kb.keys(), "A")->click();
    EXPECT_EQ(box.text(), "05A");

    form.hide();
    EXPECT_FALSE(pad.isVisible());
    EXPECT_FALSE(kb.isVisible());
    press(pad, {"5", "Back"});
    keyWithCaption(kb.keys(), "B")->click();
    kb.spaceKey()->click();
    kb.backKey()->click();
    EXPECT_EQ(box.text(), "05A");
    EXPECT_EQ(pad.Target, &box);
    EXPECT_EQ(kb.Target, &box);

    form.show();
    EXPECT_FALSE(pad.isVisible()) << "shown again only for a box clicked";
    press(pad, {"Back"});
    EXPECT_EQ(box.text(), "05");
}
