/*
 * Checks the plat control wrappers around Qt widgets. Each test hangs a Counter's handler on an
 * OnChange or OnClick hook and drives the control either through its program setters or through
 * synthetic keys and click(). It then compares the count, separating changes made by the program
 * from those made by the operator. Some controls run their hook for both kinds of change; the
 * combo box runs it only for the operator. The last tests check that captions stay plain text and
 * which codes mouse buttons and modifiers get.
 */
#include "widgets/Controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace plat;

namespace {
// Counts how often a handler ran.
struct Counter {
    int n = 0;
    // The lambda captures this, so the Counter must stay where it is while a control holds the
    // handler; a copy would leave the handler counting into the original.
    std::function<void()> handler() { return [this] { ++n; }; }
};

// Sends a press and a matching release straight to the widget; text carries the character a line
// edit inserts, and an empty text inserts nothing.
void typeKey(QWidget* w, Qt::Key key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}
} // namespace

TEST(Controls, EditRunsOnChangeWhenTheProgramChangesItsText)
{
    Edit e;
    Counter c;
    e.OnChange = c.handler();
    e.setText("15");
    EXPECT_EQ(c.n, 1);
    e.setText("15"); // the same text: no change
    EXPECT_EQ(c.n, 1);
    typeKey(&e, Qt::Key_1, "1"); // the operator types
    EXPECT_EQ(e.text(), "151");
    EXPECT_EQ(c.n, 2);
}

TEST(Controls, CheckBoxRunsOnClickOnlyWhenItsStateChanges)
{
    CheckBox b("Lock");
    Counter c;
    b.OnClick = c.handler();
    b.setChecked(false);
    EXPECT_EQ(c.n, 0);
    b.setChecked(true);
    b.setChecked(true);
    EXPECT_EQ(c.n, 1);
    b.click(); // operator click on an enabled box
    EXPECT_FALSE(b.isChecked());
    EXPECT_EQ(c.n, 2);
}

TEST(Controls, RadioButtonRunsOnClickWhenChecked)
{
    QWidget parent;
    // Sharing one parent makes Qt's auto-exclusive radio buttons uncheck each other.
    RadioButton a("Auto", &parent), m("Manual", &parent);
    Counter ca, cm;
    a.OnClick = ca.handler();
    m.OnClick = cm.handler();
    a.setChecked(true);
    m.setChecked(true); // unchecks a, which runs nothing
    EXPECT_FALSE(a.isChecked());
    EXPECT_EQ(ca.n, 1);
    EXPECT_EQ(cm.n, 1);
}

TEST(Controls, ComboBoxRunsOnChangeOnlyForTheOperator)
{
    ComboBox box;
    box.addItems({"4800", "9600", "115200"});
    Counter c;
    box.OnChange = c.handler();
    // Selecting by index or by text from the program runs no OnChange; setText picks the item
    // whose text matches, here index 2.
    box.setItemIndex(1);
    box.setText("115200");
    EXPECT_EQ(box.itemIndex(), 2);
    EXPECT_EQ(c.n, 0);

    box.setText("COM7"); // no item: shows nothing
    EXPECT_EQ(box.itemIndex(), -1);
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(c.n, 0);

    box.setItemIndex(0);
    typeKey(&box, Qt::Key_Down); // the operator picks the next item
    EXPECT_EQ(box.text(), "9600");
    EXPECT_EQ(c.n, 1);
}

TEST(Controls, EditableComboBoxKeepsAnyTextAndSeesTyping)
{
    ComboBox box;
    box.setEditable(true);
    box.addItems({"COM1", "COM2"});
    Counter c;
    box.OnChange = c.handler();
    box.setText("/dev/pts/7");
    EXPECT_EQ(box.text(), "/dev/pts/7");
    EXPECT_EQ(box.itemIndex(), -1);
    box.setText("COM2");
    EXPECT_EQ(box.itemIndex(), 1);
    EXPECT_EQ(c.n, 0);
    typeKey(box.lineEdit(), Qt::Key_3, "3");
    EXPECT_EQ(box.text(), "COM23");
    EXPECT_EQ(c.n, 1);
    EXPECT_EQ(box.count(), 2); // typing adds no item
}

TEST(Controls, ClickByTheProgramRunsTheHandlerOfADisabledButton)
{
    Button b("Start");
    SpeedButton s("7");
    ToolButton t("Realtime");
    Counter cb, cs, ct;
    b.OnClick = cb.handler();
    s.OnClick = cs.handler();
    t.OnClick = ct.handler();
    // QAbstractButton::click does nothing on a disabled button, so no counter may move until the
    // program's Click() is used.
    for (QAbstractButton* w : std::initializer_list<QAbstractButton*>{&b, &s, &t}) {
        w->setEnabled(false);
        w->click(); // what the operator can do: nothing
    }
    EXPECT_EQ(cb.n + cs.n + ct.n, 0);
    b.Click();
    s.Click();
    t.Click();
    EXPECT_EQ(cb.n, 1);
    EXPECT_EQ(cs.n, 1);
    EXPECT_EQ(ct.n, 1);
}

TEST(Controls, ToolButtonDownStateIsTheProgramsOnly)
{
    ToolButton t("Realtime");
    Counter c;
    t.OnClick = c.handler();
    t.click();
    EXPECT_EQ(c.n, 1);
    // An operator click runs OnClick but never toggles downState; only setDownState changes it,
    // and a later click leaves it set.
    EXPECT_FALSE(t.downState());
    t.setDownState(true);
    t.click();
    EXPECT_EQ(c.n, 2);
    EXPECT_TRUE(t.downState());
}

TEST(Controls, DisabledTabSheetDisablesItsControlsButNotItsTab)
{
    PageControl pages;
    TabSheet* ports = pages.addSheet("Ports");
    TabSheet* monitor = pages.addSheet("I/O Port Monitor");
    auto* edit = new Edit(ports);
    ports->setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(pages.isTabEnabled(0));
    pages.setActivePage(monitor);
    // Disabling the sheet disables only its contents, so its tab can still be selected and
    // activePage follows the current index.
    pages.setCurrentIndex(0);
    EXPECT_EQ(pages.activePage(), ports);
    ports->setCaption("Portlar");
    EXPECT_EQ(pages.tabText(0), "Portlar");
    EXPECT_EQ(ports->caption(), "Portlar");
}

TEST(Controls, CaptionsArePlainText)
{
    // The angle brackets could otherwise let Qt's automatic format detection take the caption as a
    // markup tag.
    Label l("<New Profile>");
    EXPECT_EQ(l.textFormat(), Qt::PlainText);
    LabeledEdit le("Mount point");
    EXPECT_EQ(le.label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(le.labelText(), "Mount point");
}

TEST(MouseCodes, ButtonsAndShiftKeys)
{
    // Buttons get 1, 2 and 4; modifier codes combine, Shift with Alt giving 5 and Control alone 2.
    EXPECT_EQ(mouseButtonCode(Qt::LeftButton), 1);
    EXPECT_EQ(mouseButtonCode(Qt::RightButton), 2);
    EXPECT_EQ(mouseButtonCode(Qt::MiddleButton), 4);
    EXPECT_EQ(shiftCode(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(shiftCode(Qt::ControlModifier), 2);
}
