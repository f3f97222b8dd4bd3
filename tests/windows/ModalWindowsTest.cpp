// Every modal window the program raises comes up above the tool windows that stay
// on top (the offsets window at its start-up place among them) and whole on the
// screen; a window shown modally only at times keeps its own stacking otherwise.
#include "NavTestSupport.h"

#include "support/NextModal.h"
#include "windows/About.h"
#include "windows/uNTRIPSettings.h"

#include <QAction>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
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
        std::function<void()> command;
        std::function<bool(QDialog*)> isTheWindow;
    };
    const Case cases[] = {
        {"Window > Echogram... without a session", [this] { nav->Echogram1->trigger(); },
         [](QDialog* w) {
             auto* box = qobject_cast<QMessageBox*>(w);
             return box && box->text() == "Sensor is not connected. Connect sensor to view waterfall."
                    && box->parentWidget() == FNav;
         }},
        {"Help > About...", [this] { nav->About1->trigger(); }, [](QDialog* w) { return w == formAbout; }},
        {"the offsets window's NTRIP Client", [] { Offsets->bNTRIPShow->Click(); },
         [](QDialog* w) { return w == frmNTRIPSettings; }},
        {"a custom colour in the navigation settings",
         [] {
             Navset->fcadColor->setSelected(clBlack); // the item below the custom one
             QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
             QApplication::sendEvent(Navset->fcadColor, &up);
         },
         [](QDialog* w) { return qobject_cast<QColorDialog*>(w) && w->parentWidget()->window() == Navset; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        testsupport::whenModalShows<QDialog>([&](QDialog* window) {
            seen = true;
            EXPECT_TRUE(c.isTheWindow(window)) << window->metaObject()->className();
            testsupport::expectAboveToolWindowsAndWhole(window);
            window->reject();
        });
        // The operator works in the main window (its menus) or in a tool window.
        nav->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(nav.get()));
        c.command();
        EXPECT_TRUE(seen);
    }
    // Shown from the menu, the NTRIP window is not modal and does not stay on top.
    nav->VarnekNTRIPClient1->trigger();
    EXPECT_TRUE(frmNTRIPSettings->isVisible());
    EXPECT_FALSE(frmNTRIPSettings->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(frmNTRIPSettings->isModal());
}
