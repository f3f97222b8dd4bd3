/*
 * Checks plat::MaskEdit, an Edit without an input mask whose OnExit runs when the focus leaves it
 * for another control. One test feeds focus-out events by reason. The others use a shown, active
 * window so that real focus changes happen. They check that ReturnFocus inside OnExit brings the
 * focus back without running the exit of the control it was bound for.
 */
#include "widgets/MaskEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <gtest/gtest.h>

using plat::MaskEdit;

namespace {

void sendFocusOut(QWidget* w, Qt::FocusReason reason)
{
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &out);
}

// A shown, active window with two masked edits and a plain one.
struct Form {
    QWidget window;
    MaskEdit* a = new MaskEdit(&window);
    MaskEdit* b = new MaskEdit(&window);
    plat::Edit* c = new plat::Edit(&window);
    std::vector<std::string> exits;

    Form()
    {
        a->setObjectName("a");
        b->move(0, 30);
        c->move(0, 60);
        a->OnExit = [this] { exits.push_back("a"); };
        b->OnExit = [this] { exits.push_back("b"); };
        window.show();
        window.activateWindow();
        // Lets the show and activation events arrive before any test sets focus.
        QApplication::processEvents();
    }
};

} // namespace

TEST(MaskEdit, LeavingForAnotherControlIsAnExitLeavingTheWindowIsNot)
{
    MaskEdit e;
    int exits = 0;
    e.OnExit = [&] { ++exits; };
    // Focus lost to another window or to a popup is no exit; each reason that moves focus within
    // the window is one.
    const std::pair<Qt::FocusReason, int> cases[] = {
        {Qt::TabFocusReason, 1},          {Qt::BacktabFocusReason, 1},     {Qt::MouseFocusReason, 1},
        {Qt::OtherFocusReason, 1},        {Qt::ShortcutFocusReason, 1},    {Qt::ActiveWindowFocusReason, 0},
        {Qt::PopupFocusReason, 0},
    };
    for (const auto& [reason, counted] : cases) {
        const int before = exits;
        sendFocusOut(&e, reason);
        EXPECT_EQ(exits - before, counted) << int(reason);
    }
}

TEST(MaskEdit, IsAnEditForTheKeypads)
{
    MaskEdit e;
    EXPECT_NE(qobject_cast<plat::Edit*>(&e), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(&e), nullptr);
    EXPECT_TRUE(e.inputMask().isEmpty()) << "no mask: any text";
    e.setText("Ölçme 1,5 m");
    EXPECT_EQ(e.text(), QString::fromUtf8("Ölçme 1,5 m"));
}

// Two edits that both refuse their text: the focus goes back to the one left and
// does not pass to and fro.
TEST(MaskEdit, ReturningTheFocusRunsNoOtherExit)
{
    Form f;
    // Where the platform activates no window, setFocus moves no focus and nothing here could be
    // checked.
    if (QApplication::activeWindow() != &f.window)
        GTEST_SKIP() << "the platform gives the window no focus";
    f.a->OnExit = [&] {
        f.exits.push_back("a");
        f.a->ReturnFocus();
    };
    f.b->OnExit = [&] {
        f.exits.push_back("b");
        f.b->ReturnFocus();
    };
    f.a->setFocus(Qt::OtherFocusReason);
    f.b->setFocus(Qt::TabFocusReason);
    // b's OnExit never ran: a's ReturnFocus took the focus back as it left a.
    EXPECT_EQ(f.exits, std::vector<std::string>({"a"}));
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    // Without a refusal the focus moves on.
    f.a->OnExit = [&] { f.exits.push_back("a"); };
    f.c->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.exits, std::vector<std::string>({"a", "a"}));
    EXPECT_EQ(QApplication::focusWidget(), f.c);
}
