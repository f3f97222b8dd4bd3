/*
 * Tests the about dialog: it sets formAbout to itself, shows its title, a bold product name and
 * the version, and its OK button closes it with Accepted.
 */
#include "windows/About.h"
#include "windows/Forms.h"

#include <QTimer>
#include <gtest/gtest.h>

TEST(About, ShowsNameAndVersionAndOkClosesWithModalResultOk)
{
    TformAbout about(nullptr);
    EXPECT_EQ(formAbout, &about);
    EXPECT_EQ(about.windowTitle(), "About Ostrevan");
    EXPECT_EQ(about.ProductName->text(), "Ostrevan");
    EXPECT_TRUE(about.ProductName->font().bold());
    EXPECT_EQ(about.Version->text(), "Version 06.09.03");
    EXPECT_EQ(about.BitBtn2->text(), "OK");

    // Queued so the click runs inside exec's own event loop.
    QTimer::singleShot(0, &about, [&] { about.BitBtn2->click(); });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());

    about.show();
    about.BitBtn1Click();
    EXPECT_FALSE(about.isVisible());
    formAbout = nullptr;
}
