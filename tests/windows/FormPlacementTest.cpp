/*
 * Tests loading and saving a window's placement in the settings file, under a section named after
 * the window's object name. Each case overwrites the whole file with writeSettings and then builds
 * a fresh Window at 33,44 with size 489x185, so any other place or size must come from the
 * section. Loading clamps the position to the primary screen, and it restores the size only when
 * its second argument is true. State 2 maximizes the window without reading the place, and state 1
 * restores the window as normal. Saving writes five keys in a fixed order.
 */
#include "values/Shared.h"
#include "windows/FormPlacement.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The clamping cases are built from the primary screen's size, so they hold on any display.
QSize primaryScreen() { return QGuiApplication::primaryScreen()->geometry().size(); }

void writeSettings(const std::string& text)
{
    // Write mode replaces whatever an earlier case left. An ASSERT_TRUE failure here returns only
    // from this helper.
    plat::TextFile f(QString::fromStdString(GetIniFileName()), plat::TextFile::Mode::Write);
    ASSERT_TRUE(f.isOpen());
    f.write(text);
}

std::string section(int state, int left, int top, int width, int height)
{
    // For example, section(0, 10, 20, 900, 700) gives "[Offsets]" followed by WindowState=0,
    // Left=10, Top=20, Width=900 and Height=700, one per line.
    return "[Offsets]\nWindowState=" + std::to_string(state) + "\nLeft=" + std::to_string(left) +
           "\nTop=" + std::to_string(top) + "\nWidth=" + std::to_string(width) +
           "\nHeight=" + std::to_string(height) + "\n";
}

// A window at its designed place and size, named like the section.
struct Window {
    QDialog form;
    Window()
    {
        // This name must match the "[Offsets]" section that the helpers write.
        form.setObjectName("Offsets");
        form.resize(489, 185);
        form.move(33, 44);
    }
};

} // namespace

TEST(FormPlacement, PositionIsClampedToThePrimaryScreen)
{
    const int w = primaryScreen().width();
    const int h = primaryScreen().height();
    struct Case {
        int left, top;
        QPoint expected;
    };
    // A coordinate outside 0..w-1 or 0..h-1 goes to 0, not to the nearest edge. A left of w gives
    // 0, while w-1 stays w-1.
    const Case cases[] = {
        {120, 80, {120, 80}},
        {-32000, -32000, {0, 0}}, // saved while minimized
        {-1, 5, {0, 5}},
        {w, 10, {0, 10}},
        {w - 1, 10, {w - 1, 10}},
        {10, h, {10, 0}},
        {10, h - 1, {10, h - 1}},
    };
    for (const Case& c : cases) {
        writeSettings(section(0, c.left, c.top, 900, 700));
        Window win;
        // With false, the 900x700 in the section is not read.
        LoadFormPlacement(&win.form, false);
        EXPECT_EQ(win.form.pos(), c.expected) << c.left << "," << c.top;
        EXPECT_EQ(win.form.size(), QSize(489, 185)) << "without the size the designed size stays";
        EXPECT_FALSE(win.form.windowState() & Qt::WindowMaximized);
    }
}

TEST(FormPlacement, SizeIsRestoredOnlyWhenAskedAndNeverClamped)
{
    // The size is 500 larger than the screen on both axes, to show that it is restored unclamped.
    const QSize big = primaryScreen() + QSize(500, 500);
    writeSettings(section(0, 10, 20, big.width(), big.height()));
    Window win;
    LoadFormPlacement(&win.form, true);
    EXPECT_EQ(win.form.pos(), QPoint(10, 20));
    EXPECT_EQ(win.form.size(), big);
}

TEST(FormPlacement, MaximizedStateIsRestoredAloneAndMinimizedAsNormal)
{
    writeSettings(section(2, 300, 200, 640, 480));
    Window maximized;
    LoadFormPlacement(&maximized.form, true);
    EXPECT_TRUE(maximized.form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(maximized.form.pos(), QPoint(33, 44)) << "nothing else is read";
    EXPECT_EQ(maximized.form.size(), QSize(489, 185));

    writeSettings(section(1, 300, 200, 640, 480));
    Window minimized;
    LoadFormPlacement(&minimized.form, true);
    EXPECT_EQ(minimized.form.windowState(), Qt::WindowNoState);
    EXPECT_EQ(minimized.form.pos(), QPoint(300, 200));
    EXPECT_EQ(minimized.form.size(), QSize(640, 480));
}

TEST(FormPlacement, MissingSectionRestoresTheOriginAndKeepsTheSize)
{
    // Only another window's section is present.
    writeSettings("[FNav]\nLeft=50\nTop=60\n");
    Window win;
    LoadFormPlacement(&win.form, true);
    EXPECT_EQ(win.form.pos(), QPoint(0, 0));
    EXPECT_EQ(win.form.size(), QSize(489, 185));
}

TEST(FormPlacement, SaveWritesTheFiveKeysIntoTheWindowsSection)
{
    Window win;
    // The window is tracked before it is first shown, and only then moved, resized and saved.
    TrackFormShowing(&win.form);
    win.form.show();
    win.form.move(70, 90);
    win.form.resize(321, 123);
    SaveFormPlacement(&win.form);
    const plat::IniFile ini(GetIniFileName());
    EXPECT_EQ(ini.readSection("Offsets"),
              QStringList({"WindowState", "Left", "Top", "Width", "Height"}));
    EXPECT_EQ(ini.readInteger("Offsets", "WindowState", -1), 0);
    EXPECT_EQ(ini.readInteger("Offsets", "Left", -1), 70);
    EXPECT_EQ(ini.readInteger("Offsets", "Top", -1), 90);
    EXPECT_EQ(ini.readInteger("Offsets", "Width", -1), 321);
    EXPECT_EQ(ini.readInteger("Offsets", "Height", -1), 123);

    win.form.setWindowState(Qt::WindowMaximized);
    SaveFormPlacement(&win.form);
    EXPECT_EQ(ini.readInteger("Offsets", "WindowState", -1), 2);

    Window restored;
    // A new window loads what the second save wrote, so the maximized state survives the round
    // trip.
    LoadFormPlacement(&restored.form, true);
    EXPECT_TRUE(restored.form.windowState() & Qt::WindowMaximized);
}
