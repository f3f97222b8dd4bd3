/*
 * Checks the message-box service, where Dialogs::get() returns the instance in force and each of
 * its methods maps the button pressed to an Answer. The screen test answers every box from a
 * zero-delay timer that fires inside the box's own modal loop. Before pressing, that timer records
 * the box's title, icon, buttons and stay-on-top flag. The second test checks TestDialogs, which
 * takes over get() while it lives, records each box and answers from a queue.
 */
#include "widgets/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using plat::Answer;
using plat::Dialogs;

namespace {

struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool onTop = false;
};

// Waits for the next modal message box, notes what it shows and presses a
// button (or Escape when button is NoButton).
void answerNextBox(SeenBox& seen, QMessageBox::StandardButton button)
{
    // The timer fires only once the modal box's event loop runs; if no message box is the active
    // modal widget yet, the lambda schedules itself again. seen is captured by reference, so it
    // must outlive the box.
    QTimer::singleShot(0, [&seen, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(seen, button);
            return;
        }
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
        // Escape answers with the box's escape button: No on a Yes/No box, Cancel on a
        // Yes/No/Cancel box, as the cases expect.
        if (button == QMessageBox::NoButton) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &escape);
        } else
            box->button(button)->click();
    });
}

} // namespace

TEST(Dialogs, ScreenBoxesShowTheirButtonsUnderTheApplicationTitle)
{
    QGuiApplication::setApplicationDisplayName("Ostrevan");
    using B = QMessageBox;
    struct Case {
        const char* what;
        std::function<Answer(Dialogs&)> ask;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton press;
        Answer expected;
    };
    // info and error return nothing, so their lambdas report Ok for the comparison; the other
    // methods return the Answer the box gave.
    const std::vector<Case> cases = {
        {"info", [](Dialogs& d) { d.info("Saved."); return Answer::Ok; }, B::Information, B::Ok,
         B::Ok, Answer::Ok},
        {"yes/no yes", [](Dialogs& d) { return d.warnYesNo("Delete?"); }, B::Warning,
         B::Yes | B::No, B::Yes, Answer::Yes},
        {"yes/no escape", [](Dialogs& d) { return d.warnYesNo("Delete?"); }, B::Warning,
         B::Yes | B::No, B::NoButton, Answer::No},
        {"yes/no/cancel no", [](Dialogs& d) { return d.confirmYesNoCancel("Save?"); }, B::Question,
         B::Yes | B::No | B::Cancel, B::No, Answer::No},
        {"yes/no/cancel escape", [](Dialogs& d) { return d.confirmYesNoCancel("Save?"); },
         B::Question, B::Yes | B::No | B::Cancel, B::NoButton, Answer::Cancel},
        {"ok/cancel ok", [](Dialogs& d) { return d.warnOkCancel("Replace?"); }, B::Warning,
         B::Ok | B::Cancel, B::Ok, Answer::Ok},
        {"ok/cancel cancel", [](Dialogs& d) { return d.warnOkCancel("Replace?"); }, B::Warning,
         B::Ok | B::Cancel, B::Cancel, Answer::Cancel},
        {"error", [](Dialogs& d) { d.error("Disk full"); return Answer::Ok; }, B::Critical, B::Ok,
         B::Ok, Answer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeenBox seen;
        // The answer is scheduled before ask, because ask blocks until the box is closed.
        answerNextBox(seen, c.press);
        EXPECT_EQ(c.ask(Dialogs::get()), c.expected);
        EXPECT_EQ(seen.title, "Ostrevan");
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_TRUE(seen.onTop) << "under the tool windows that stay on top";
        EXPECT_FALSE(seen.text.isEmpty());
    }
}

TEST(Dialogs, TheTestDoubleRecordsBoxesAndAnswersFromItsQueue)
{
    QGuiApplication::setApplicationDisplayName("Ostrevan");
    plat::TestDialogs outer;
    {
        plat::TestDialogs dialogs;
        // Constructing a TestDialogs makes it what get() returns; leaving the inner scope hands
        // get() back to the outer double, which saw none of the inner boxes.
        EXPECT_EQ(&Dialogs::get(), &dialogs);
        dialogs.answers = {Answer::Yes, Answer::Ok};
        EXPECT_EQ(Dialogs::get().warnYesNo("Delete the layer?"), Answer::Yes);
        EXPECT_EQ(Dialogs::get().warnOkCancel("Overwrite?"), Answer::Ok);
        // With the queue used up, a yes/no box answers No and a yes/no/cancel box Cancel, the same
        // as Escape on the screen.
        EXPECT_EQ(Dialogs::get().warnYesNo("Again?"), Answer::No);          // queue empty
        EXPECT_EQ(Dialogs::get().confirmYesNoCancel("Save?"), Answer::Cancel);
        Dialogs::get().info("Done.");
        Dialogs::get().error("Failed");
        EXPECT_EQ(dialogs.texts(), (std::vector<QString>{"Delete the layer?", "Overwrite?", "Again?",
                                                         "Save?", "Done.", "Failed"}));
        EXPECT_EQ(dialogs.shown.back().kind, plat::TestDialogs::Kind::Error);
        // The caption recorded is the application display name set above.
        EXPECT_EQ(dialogs.shown.front().caption, "Ostrevan");
    }
    EXPECT_EQ(&Dialogs::get(), &outer);
    EXPECT_TRUE(outer.shown.empty());
}
