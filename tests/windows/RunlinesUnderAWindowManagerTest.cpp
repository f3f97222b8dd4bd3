// The runline generator under a real window manager on a private X server: the
// operator types a length that is no number, presses Generate, reads the refusal
// in a real message box and closes it with Enter; the next keys go into the box
// again. Clicks and keys go through the X server.
#include "NavTestSupport.h"
#include "WindowManagerSupport.h"

#include "windows/Bathymetry.h"
#include "windows/URunlines.h"
#include "support/NextModal.h"

#include <QApplication>
#include <QMessageBox>

using navtest::NavWindow;
using testsupport::clickOn;
using testsupport::pressKeys;
using wmtest::eventually;
using wmtest::middleOf;
using wmtest::onScreen;

// A tool window under openbox: when the message box closes, the window manager
// gives the keyboard to the main window unless the generator takes it back.
TEST_F(NavWindow, UnderAWindowManager_AfterGenerateIsRefusedTheKeysGoIntoTheBoxAgain)
{
    if (!wmtest::onTheXServer())
        GTEST_SKIP() << "runs under a window manager";
    start();
    ASSERT_TRUE(onScreen(nav.get()));
    Offsets->hide(); // shown at the start, over the generator's boxes
    nav->Generate1->trigger(); // Window > Generate Runline...
    ASSERT_TRUE(onScreen(fRunline1));
    QLineEdit* length = fRunline1->eLength->edit();
    ASSERT_TRUE(clickOn(length, middleOf(length)));
    ASSERT_TRUE(pressKeys({"ctrl+a", "2", "comma"}));
    ASSERT_TRUE(eventually([&] { return length->text() == "2,"; }, 3000)) << length->text().toStdString();

    QString told;
    testsupport::whenModalShows<QMessageBox>([&](QMessageBox* box) {
        EXPECT_TRUE(onScreen(box));
        told = box->text();
        EXPECT_TRUE(pressKeys({"Return"})); // the operator closes it
    });
    ASSERT_TRUE(clickOn(fRunline1->bGenerate, middleOf(fRunline1->bGenerate)));
    ASSERT_TRUE(eventually([&] { return !told.isEmpty() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(told, "Step 2: Spacing (meters) > Length: \"2,\" is not a number (\".\" separates the decimals, as "
                    "in 27.5). Nothing was stored.");
    ASSERT_TRUE(eventually([&] { return testsupport::activeWindow() == testsupport::windowId(fRunline1); }))
        << "the keyboard is the generator's";
    ASSERT_TRUE(pressKeys({"5", "0"}));
    EXPECT_TRUE(eventually([&] { return length->text() == "50"; }, 3000))
        << "typed over the refused text: " << length->text().toStdString();
}

// The test above in a child process of its own, on a private X server under openbox.
TEST(RunlinesUnder, Openbox)
{
    testsupport::expectPassOnXvfb("NavWindow.UnderAWindowManager_AfterGenerateIsRefusedTheKeysGoIntoTheBoxAgain", 1,
                                  "1024x768x24", testsupport::WindowManager::Openbox);
}
