/*
 * Tests the named styles. It covers their list, applying one by name to the whole application, the
 * message shown through the dialog service for an unknown name, and text contrast in each style's
 * palette. Every style is applied through the Fusion widget style with its own palette, and the
 * active name and panel colour follow the last apply that succeeded.
 */
#include "widgets/Dialogs.h"
#include "widgets/QtColor.h"
#include "widgets/ThemeManager.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <gtest/gtest.h>

using plat::ThemeManager;


TEST(ThemeManager, TheListStartsWithTheSystemStyleAndHoldsLight)
{
    const QStringList names = ThemeManager::styleNames();
    ASSERT_GE(names.size(), 2);
    EXPECT_EQ(names.front(), "Windows");
    EXPECT_TRUE(names.contains("Light"));
    QStringList unique = names;
    // removeDuplicates returns how many names it removed, so zero means all names are distinct.
    EXPECT_EQ(unique.removeDuplicates(), 0);
    EXPECT_EQ(ThemeManager::activeStyleName(), "Windows");
}

TEST(ThemeManager, ApplyingAStyleChangesTheWholeApplication)
{
    QLabel label("Depth");
    label.show();
    for (const QString& name : ThemeManager::styleNames()) {
        SCOPED_TRACE(name.toStdString());
        // The double records any dialog shown while it exists, so a successful apply must show
        // none.
        plat::TestDialogs dialogs;
        ASSERT_TRUE(ThemeManager::apply(name));
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(ThemeManager::activeStyleName(), name);
        const QColor panel = ThemeManager::paletteOf(name)->color(QPalette::Window);
        EXPECT_EQ(ThemeManager::panelColor(), panel);
        // Existing widgets receive the palette change only once events run.
        QCoreApplication::processEvents();
        EXPECT_EQ(label.palette().color(QPalette::Window), panel);
        EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
    }
    ThemeManager::apply("Light");
    ThemeManager::apply("Dark");
    EXPECT_NE(ThemeManager::paletteOf("Light")->color(QPalette::Window),
              ThemeManager::paletteOf("Dark")->color(QPalette::Window));
}

TEST(ThemeManager, AnUnknownNameIsReportedAndTheLookStays)
{
    ASSERT_TRUE(ThemeManager::apply("Carbon"));
    const QColor before = ThemeManager::panelColor();
    plat::TestDialogs dialogs;
    // Matching is exact, so a lower-case variant and the empty name are unknown, and each failed
    // apply leaves the earlier style in place.
    for (const char* name : {"Ostrevan - Default", "light", ""}) {
        EXPECT_FALSE(ThemeManager::apply(name));
        EXPECT_EQ(ThemeManager::activeStyleName(), "Carbon");
        EXPECT_EQ(ThemeManager::panelColor(), before);
    }
    // One message for each failed apply, in order.
    EXPECT_EQ(dialogs.texts(), (std::vector<QString>{"Style 'Ostrevan - Default' not found.",
                                                     "Style 'light' not found.",
                                                     "Style '' not found."}));
    EXPECT_FALSE(ThemeManager::paletteOf("Nope").has_value());
}

TEST(ThemeManager, EveryStyleKeepsTextReadable)
{
    using plat::contrastRatio;
    for (const QString& name : ThemeManager::styleNames()) {
        SCOPED_TRACE(name.toStdString());
        const QPalette p = *ThemeManager::paletteOf(name);
        // 4.5:1 is the WCAG AA level for normal text; selected text is held to 3:1.
        EXPECT_GE(contrastRatio(p.color(QPalette::WindowText), p.color(QPalette::Window)), 4.5);
        EXPECT_GE(contrastRatio(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5);
        EXPECT_GE(contrastRatio(p.color(QPalette::ButtonText), p.color(QPalette::Button)), 4.5);
        EXPECT_GE(contrastRatio(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)), 3.0);
        // A disabled control's text is muted, yet it reads on windows, edits and buttons.
        for (auto text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            const QColor muted = p.color(QPalette::Disabled, text);
            // Disabled text must differ from active text, yet still reach 4.5:1 on every disabled
            // background.
            EXPECT_NE(muted, p.color(QPalette::Active, text)) << text;
            for (auto background : {QPalette::Window, QPalette::Base, QPalette::Button})
                EXPECT_GE(contrastRatio(muted, p.color(QPalette::Disabled, background)), 4.5)
                    << text << " on " << background;
        }
    }
}
