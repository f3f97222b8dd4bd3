// Every modal window the program raises comes up above the tool windows that stay
// on top (the offsets window at its start-up place among them) and whole on the
// screen; a window shown modally only at times keeps its own stacking otherwise.
#include "NavTestSupport.h"

#include "support/EventLoopWait.h"
#include "support/NextModal.h"
#include "windows/About.h"
#include "windows/uNTRIPSettings.h"

#include <QAction>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWindow>
#include <functional>

using namespace navtest;

TEST_F(NavWindow, ModalWindowsComeUpAboveTheToolWindowsThatStayOnTop)
{
    start();
    new TformAbout(nav.get());
    new TfrmNTRIPSettings(nav.get());
    Offsets->show();
    Navset->show();
    struct Case {
        const char* what;
        QWidget* inUse; // the window the operator works in
        std::function<void()> command;
        std::function<bool(QDialog*)> isTheWindow;
    };
    const Case cases[] = {
        {"Window > Echogram... without a session", nav.get(), [this] { nav->Echogram1->trigger(); },
         [](QDialog* w) {
             auto* box = qobject_cast<QMessageBox*>(w);
             return box && box->text() == "Sensor is not connected. Connect sensor to view waterfall.";
         }},
        {"Help > About...", nav.get(), [this] { nav->About1->trigger(); }, [](QDialog* w) { return w == formAbout; }},
        {"the offsets window's NTRIP Client", Offsets, [] { Offsets->bNTRIPShow->Click(); },
         [](QDialog* w) { return w == frmNTRIPSettings; }},
        {"a custom colour in the navigation settings", Navset,
         [] {
             Navset->fcadColor->setSelected(clBlack); // the item below the custom one
             QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
             QApplication::sendEvent(Navset->fcadColor, &up);
         },
         [](QDialog* w) { return qobject_cast<QColorDialog*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        testsupport::whenModalShows<QDialog>([&](QDialog* window) {
            seen = true;
            EXPECT_TRUE(c.isTheWindow(window)) << window->metaObject()->className();
            testsupport::expectAboveToolWindowsAndWhole(window);
            // A window manager gives the keyboard and the top to a dialog of the
            // window in use, not to one of another window.
            EXPECT_EQ(window->windowHandle()->transientParent(), c.inUse->windowHandle());
            window->reject();
        });
        c.inUse->activateWindow();
        ASSERT_TRUE(testsupport::runEventsUntil([&] { return QApplication::activeWindow() == c.inUse; }, 5000));
        c.command();
        EXPECT_TRUE(seen);
    }
    // Shown from the menu, the NTRIP window is not modal, does not stay on top and
    // belongs to the main window again.
    nav->VarnekNTRIPClient1->trigger();
    EXPECT_TRUE(frmNTRIPSettings->isVisible());
    EXPECT_FALSE(frmNTRIPSettings->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(frmNTRIPSettings->isModal());
    EXPECT_EQ(frmNTRIPSettings->windowHandle()->transientParent(), nav->windowHandle());
}
