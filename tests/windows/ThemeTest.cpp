/*
 * Tests the theme selection window TfTheme together with ThemeManager, the application style, the
 * main window's map background and the ThemeStyle entry of the ini file. Applying a style changes
 * process-wide state, so each test saves the application's style, palette and dynamic properties
 * in SavedLook and puts them back on teardown. The fixture can create the main window with a
 * yellow map background, so a test can tell whether a preview or Cancel repainted the map. Items
 * are clicked by sending a real press and release to the list's viewport.
 */
#include "canvas/VarnekCanvas.h"
#include "platform/IniFile.h"
#include "values/Shared.h"
#include "widgets/Dialogs.h"
#include "widgets/QtColor.h"
#include "widgets/ThemeManager.h"
#include "windows/Forms.h"
#include "windows/uTheme.h"
#include "windows/unavigation.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <gtest/gtest.h>
#include <memory>

using plat::ThemeManager;

namespace {

// The panel colour a style is documented to give, from its palette.
TColor panelColourOf(const QString& style)
{
    // A style with no palette fails the test here and yields clNone, so the caller's comparison
    // fails too.
    const auto palette = ThemeManager::paletteOf(style);
    EXPECT_TRUE(palette.has_value()) << style.toStdString();
    return palette ? plat::toTColor(palette->color(QPalette::Window)) : clNone;
}

// The theme window over the main window, with a style active beforehand.
// The application's look as a test found it: a style applied in one test must not
// reach the next one in the same process.
struct SavedLook {
    // Members initialise in declaration order before the constructor body, so names is filled
    // first and values[i] belongs to names[i].
    QString style = QApplication::style()->name();
    QPalette palette = QApplication::palette();
    QList<QByteArray> names = qApp->dynamicPropertyNames();
    QVariantList values;

    SavedLook()
    {
        for (const QByteArray& name : names)
            values.append(qApp->property(name.constData()));
    }
    ~SavedLook()
    {
        // Properties added since the snapshot are removed by setting an invalid QVariant, which
        // deletes a dynamic property in Qt.
        for (const QByteArray& name : qApp->dynamicPropertyNames())
            if (!names.contains(name))
                qApp->setProperty(name.constData(), QVariant());
        for (qsizetype i = 0; i < names.size(); ++i)
            qApp->setProperty(names[i].constData(), values[i]);
        // Setting a style resets the application palette, so the saved palette is set after the
        // style and not before.
        if (QApplication::style()->name() != style)
            QApplication::setStyle(style);
        QApplication::setPalette(palette);
    }
};

struct Theme : testing::Test {
    // Declared first, so it is destroyed last, after the windows and after the fixture
    // destructor's body.
    SavedLook look;
    plat::TestDialogs dialogs;
    std::unique_ptr<TFNav> nav;
    std::unique_ptr<TfTheme> window;

    void create(bool withMainWindow = true)
    {
        if (withMainWindow) {
            nav = std::make_unique<TFNav>();
            // Yellow marks the map as untouched; a test that still finds it knows nothing
            // repainted the map.
            nav->fcad->SetBackgroundColor(clYellow);
        }
        // Gets null as its argument when create(false) leaves no main window.
        window = std::make_unique<TfTheme>(nav.get());
    }
    ~Theme() override
    {
        // The theme window goes before nav, the pointer it was created with; then the globals are
        // cleared so the next test cannot reach deleted windows.
        window.reset();
        nav.reset();
        fTheme = nullptr;
        FNav = nullptr;
    }
    // Valid only when create() made the main window.
    TColor mapBackground() const { return nav->fcad->ViewBackgroundColor; }
    // The operator clicks the item with the mouse.
    void clickItem(const QString& name)
    {
        const int index = window->lbThemeList->items().indexOf(name);
        // A missing item fails here, but ASSERT returns only from this helper, and the test goes
        // on.
        ASSERT_GE(index, 0) << name.toStdString();
        QWidget* area = window->lbThemeList->viewport();
        // Item views take mouse input on their viewport, so the centre of the item's rectangle is
        // in viewport coordinates.
        const QPoint p = window->lbThemeList->visualItemRect(window->lbThemeList->item(index)).center();
        QMouseEvent press(QEvent::MouseButtonPress, p, area->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(area, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, area->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(area, &release);
    }
    QString storedStyle() const
    {
        return plat::IniFile(GetIniFileName()).readString("APPLICATION", "ThemeStyle", "<none>");
    }
};

} // namespace

TEST_F(Theme, IsCreatedHiddenWithItsDesign)
{
    create();
    EXPECT_EQ(fTheme, window.get());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Theme Selection");
    EXPECT_EQ(window->size(), QSize(320, 612));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->gThemeFrame->title(), "Select Theme");
    // The list is filled only when the window is shown.
    EXPECT_EQ(window->lInfo->text(), "Available themes: 0. Select to preview.");
    EXPECT_EQ(window->bSaveExit->text(), "Save && Exit") << "drawn with one ampersand";
    EXPECT_EQ(window->bCancel->text(), "Cancel");
    EXPECT_EQ(window->lbThemeList->count(), 0);
}

TEST_F(Theme, ShowingListsTheStylesAndSelectsTheActiveOne)
{
    // Applied before the window exists, so showing it records Light as the style to return to.
    ASSERT_TRUE(ThemeManager::apply("Light"));
    create();
    window->show();
    const QStringList names = ThemeManager::styleNames();
    EXPECT_EQ(window->lbThemeList->items(), names);
    // The first entry is the system style, "Windows".
    EXPECT_EQ(window->lbThemeList->items().first(), "Windows");
    EXPECT_EQ(window->lInfo->text(), QString("Available themes: %1. Select to preview.").arg(names.size()));
    EXPECT_EQ(window->lbThemeList->selectedText(), "Light");
    EXPECT_EQ(window->SavedStyle, "Light");
    EXPECT_EQ(ThemeManager::activeStyleName(), "Light") << "showing applies nothing";
    EXPECT_EQ(mapBackground(), clYellow) << "nor paints the map";
    // Centred on the main window as far as the screen lets it lie whole on it.
    const QRect room = window->screen()->availableGeometry(), frame = window->frameGeometry();
    EXPECT_TRUE(room.contains(frame));
    EXPECT_EQ(frame.center().x(), nav->frameGeometry().center().x());
    EXPECT_TRUE(frame.center().y() == nav->frameGeometry().center().y() || frame.top() == room.top()
                || frame.bottom() == room.bottom());
}

TEST_F(Theme, APreviewAppliesTheStyleAndCancelGoesBackToTheSavedOne)
{
    ASSERT_TRUE(ThemeManager::apply("Light"));
    create();
    window->show();
    for (const QString style : {"Dark", "Sand"}) {
        // Each click previews: the style is applied and the map takes that style's panel colour.
        clickItem(style);
        EXPECT_EQ(ThemeManager::activeStyleName(), style);
        EXPECT_EQ(mapBackground(), panelColourOf(style)) << style.toStdString();
    }
    // Cancel returns to SavedStyle, repaints the map in its colour, hides the window, writes
    // nothing and shows no message.
    window->bCancel->click();
    EXPECT_EQ(ThemeManager::activeStyleName(), "Light");
    EXPECT_EQ(mapBackground(), panelColourOf("Light"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(storedStyle(), "<none>") << "Cancel stores nothing";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Theme, SaveAndExitStoresTheSelectedNameAndAppliesNothing)
{
    ASSERT_TRUE(ThemeManager::apply("Light"));
    create();
    window->show();
    clickItem("Emerald");
    // Save & Exit writes the selected name and hides the window.
    window->bSaveExit->click();
    EXPECT_EQ(storedStyle(), "Emerald");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ThemeManager::activeStyleName(), "Emerald") << "the preview stays";

    // A selection the program made is stored as it stands, without applying it.
    window->show();
    // Selecting in code does not preview, so Slate is stored while Emerald stays active.
    window->lbThemeList->setItemIndex(window->lbThemeList->items().indexOf("Slate"));
    window->bSaveExit->click();
    EXPECT_EQ(storedStyle(), "Slate");
    EXPECT_EQ(ThemeManager::activeStyleName(), "Emerald");

    // Without a selection nothing is written.
    window->show();
    // Index -1 is no selection: nothing is written, yet the window still hides.
    window->lbThemeList->setItemIndex(-1);
    window->bSaveExit->click();
    EXPECT_EQ(storedStyle(), "Slate");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Theme, ThePlainLookSelectsTheSystemStyleAndCancelKeepsIt)
{
    create();
    ASSERT_EQ(ThemeManager::activeStyleName(), "Windows") << "no style applied in this process";
    // The system palette is taken before any preview, to show that Cancel restores it.
    const QPalette plain = QApplication::palette();
    window->show();
    EXPECT_EQ(window->lbThemeList->selectedText(), "Windows");
    EXPECT_EQ(window->lbThemeList->itemIndex(), 0);
    clickItem("Carbon");
    EXPECT_NE(QApplication::palette().color(QPalette::Window), plain.color(QPalette::Window));
    window->bCancel->click();
    EXPECT_EQ(ThemeManager::activeStyleName(), "Windows");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), plain.color(QPalette::Window))
        << "the plain look again";
    // Cancel repaints the map for the system style too, so yellow does not come back.
    EXPECT_EQ(mapBackground(), panelColourOf("Windows"));
}

TEST_F(Theme, ShowingAgainStartsFromTheStyleActiveThen)
{
    ASSERT_TRUE(ThemeManager::apply("Light"));
    create();
    window->show();
    clickItem("Aqua");
    window->close(); // the close box keeps the preview for this run
    EXPECT_EQ(ThemeManager::activeStyleName(), "Aqua");
    window->show();
    // SavedStyle is taken again on each showing, now Aqua.
    EXPECT_EQ(window->SavedStyle, "Aqua");
    EXPECT_EQ(window->lbThemeList->selectedText(), "Aqua");
    EXPECT_EQ(window->lbThemeList->count(), ThemeManager::styleNames().size()) << "the list is filled anew";
    clickItem("Iceberg");
    window->bCancel->click();
    // Cancel goes back to Aqua, the style active at this showing, not to Light.
    EXPECT_EQ(ThemeManager::activeStyleName(), "Aqua");
}

TEST_F(Theme, WithoutTheMainWindowOnlyTheStyleChanges)
{
    ASSERT_TRUE(ThemeManager::apply("Light"));
    // No main window: previews and Cancel have no map to paint, and mapBackground must not be
    // called.
    create(false);
    window->show();
    clickItem("Dark");
    EXPECT_EQ(ThemeManager::activeStyleName(), "Dark");
    window->bCancel->click();
    EXPECT_EQ(ThemeManager::activeStyleName(), "Light");
}
