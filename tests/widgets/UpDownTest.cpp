/*
 * Tests arrows attached to an edit. Each step reads the edit's number, clamps it to the range,
 * moves it by the increment and writes the result back through the edit so its change handler
 * runs. A text that is no number steps from the last value stepped to.
 */
#include "widgets/Controls.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// The parent owns the edit and the arrows and deletes them with itself; the edit is placed before
// the arrows are created beside it.
struct Arrows : testing::Test {
    QWidget parent;
    plat::Edit* edit = new plat::Edit(&parent);
    plat::UpDown* arrows;
    QStringList seen; // the edit's text at each change handler
    Arrows()
    {
        edit->setGeometry(10, 10, 40, 21);
        arrows = new plat::UpDown(edit, &parent);
        edit->OnChange = [this] { seen << edit->text(); };
    }
};

} // namespace

TEST_F(Arrows, StepFromTheEditsNumberWithinTheRange)
{
    arrows->setRange(0, 5000);
    arrows->setIncrement(50);
    struct Case {
        const char* text;
        int direction;
        const char* result;
    };
    // 7000 is first clamped to 5000 and then steps down to 4950, and -30 is clamped to 0 and then
    // steps up to 50.
    const Case cases[] = {{"500", +1, "550"}, {"500", -1, "450"}, {"20", -1, "0"},   {"0", -1, "0"},
                          {"4990", +1, "5000"}, {"5000", +1, "5000"}, {"7000", -1, "4950"}, {"-30", +1, "50"}};
    for (const Case& c : cases) {
        edit->setText(c.text);
        seen.clear();
        c.direction > 0 ? arrows->stepUp() : arrows->stepDown();
        EXPECT_EQ(edit->text(), c.result) << c.text << " " << c.direction;
        // Only a step that changes the text must call the handler, once, with the new text.
        if (QString(c.text) != c.result) {
            EXPECT_EQ(seen, QStringList{c.result}) << "the edit's change handler runs";
        }
    }
}

TEST_F(Arrows, TextThatIsNoNumberStepsFromTheLastPosition)
{
    arrows->setRange(0, 15);
    edit->setText("3");
    arrows->stepUp();
    edit->setText("x");
    // The first step made 4 from 3; "x" is no number, so this step goes from 4 to 5, and the empty
    // text then steps down from 5 to 4.
    arrows->stepUp();
    EXPECT_EQ(edit->text(), "5");
    edit->setText("");
    arrows->stepDown();
    EXPECT_EQ(edit->text(), "4");
}

TEST_F(Arrows, ButtonsAndKeysStep)
{
    arrows->setRange(0, 15);
    edit->setText("2");
    arrows->upButton()->click();
    EXPECT_EQ(edit->text(), "3");
    arrows->downButton()->click();
    arrows->downButton()->click();
    EXPECT_EQ(edit->text(), "1");
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(edit, &up);
    EXPECT_EQ(edit->text(), "2");
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(edit, &down);
    EXPECT_EQ(edit->text(), "1");
}

TEST_F(Arrows, SitBesideTheEdit)
{
    EXPECT_EQ(arrows->geometry().left(), edit->geometry().right() + 1);
    EXPECT_EQ(arrows->geometry().top(), edit->geometry().top());
    EXPECT_EQ(arrows->height(), edit->height());
}
