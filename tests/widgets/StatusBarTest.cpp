/*
 * Tests a status bar of panels laid out left to right. It covers text and width by index, which
 * panel lies under an x position, click and double-click handlers with the position clicked,
 * painting, and panel texts produced by functions. Mouse events are sent straight to the widget,
 * so the bar is never shown.
 */
#include "widgets/StatusBar.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

using plat::StatusBar;

namespace {

// Sends one event at (x, 5). The left button counts as held for a press or a double click but not
// after a release, as real input reports it.
void mouse(QWidget* w, QEvent::Type type, int x)
{
    const QPointF p(x, 5);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void click(QWidget* w, int x)
{
    mouse(w, QEvent::MouseButtonPress, x);
    mouse(w, QEvent::MouseButtonRelease, x);
}

// What a double click delivers: press, release, double click, release.
void doubleClick(QWidget* w, int x)
{
    // A real double click starts with an ordinary press and release.
    click(w, x);
    mouse(w, QEvent::MouseButtonDblClick, x);
    mouse(w, QEvent::MouseButtonRelease, x);
}

} // namespace

TEST(StatusBar, PanelsHaveTextAndWidth)
{
    StatusBar bar;
    EXPECT_EQ(bar.panelCount(), 0);
    EXPECT_EQ(bar.addPanel(100), 0);
    EXPECT_EQ(bar.addPanel(60, "EN"), 1);
    EXPECT_EQ(bar.panelCount(), 2);
    EXPECT_EQ(bar.panelText(1), "EN");
    EXPECT_EQ(bar.panelWidth(0), 100);
    bar.setPanelText(0, "RTK Fixed");
    bar.setPanelWidth(1, 36);
    EXPECT_EQ(bar.panelText(0), "RTK Fixed");
    EXPECT_EQ(bar.panelWidth(1), 36);

    // An index outside the panels reads nothing and writes nothing.
    bar.setPanelText(5, "x");
    // A negative index is outside the panels too.
    bar.setPanelWidth(-1, 10);
    EXPECT_EQ(bar.panelText(5), "");
    EXPECT_EQ(bar.panelWidth(-1), 0);
    EXPECT_EQ(bar.panelCount(), 2);
}

TEST(StatusBar, PanelUnderX)
{
    StatusBar bar;
    EXPECT_EQ(bar.panelAt(0), -1) << "no panels";
    for (int w : {100, 50, 80})
        bar.addPanel(w);
    // Each panel starts where the one before it ends: widths 100, 50 and 80 give lefts 0, 100 and
    // 150, and index 3, one past the last, gives the end at 230.
    EXPECT_EQ(bar.panelLeft(0), 0);
    EXPECT_EQ(bar.panelLeft(2), 150);
    EXPECT_EQ(bar.panelLeft(3), 230);
    EXPECT_EQ(bar.panelAt(-1), -1);
    EXPECT_EQ(bar.panelAt(0), 0);
    EXPECT_EQ(bar.panelAt(99), 0);
    // Panel 0 covers x 0 to 99, so x 100 is the first pixel of panel 1.
    EXPECT_EQ(bar.panelAt(100), 1);
    EXPECT_EQ(bar.panelAt(149), 1);
    EXPECT_EQ(bar.panelAt(150), 2);
    EXPECT_EQ(bar.panelAt(5000), 2) << "the last panel reaches to the right edge";
}

TEST(StatusBar, ClickAndDoubleClickWithTheirPosition)
{
    StatusBar bar;
    bar.addPanel(100);
    bar.addPanel(100);
    bar.resize(400, 20);
    int clicks = 0, doubles = 0;
    bar.OnClick = [&] { ++clicks; };
    bar.OnDblClick = [&] { ++doubles; };

    click(&bar, 130);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bar.clickPos().x(), 130);

    doubleClick(&bar, 40);
    // The double click's leading press and release made click 2, and its trailing release must not
    // make a third.
    EXPECT_EQ(clicks, 2) << "the release ending a double click is no second click";
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(bar.clickPos().x(), 40);

    click(&bar, 250);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(bar.clickPos().x(), 250);
}

TEST(StatusBar, PaintsEveryPanelText)
{
    StatusBar bar;
    // 16 pixels beyond the text's width leave room for the panel's margins.
    bar.addPanel(bar.textWidth("MAP: OFF") + 16, "MAP: OFF");
    bar.addPanel(60, "EN");
    bar.resize(300, bar.sizeHint().height());
    EXPECT_GT(bar.height(), bar.textWidth("M") / 2);
    QImage image(bar.size(), QImage::Format_RGB32);
    bar.render(&image);
    // Some pixel of each panel differs from the background: its text or frame.
    const QRgb background = image.pixel(bar.width() - 2, bar.height() / 2);
    // Skips three rows at the top and bottom and reports whether any pixel in the columns differs
    // from the background.
    auto drawn = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 3; y < bar.height() - 3; ++y)
                if (image.pixel(x, y) != background)
                    return true;
        return false;
    };
    // The 6 and 4 pixel insets keep the scan inside panel 0 and clear of its borders.
    EXPECT_TRUE(drawn(6, bar.panelWidth(0) - 4));
    EXPECT_TRUE(drawn(bar.panelLeft(1) + 6, bar.panelLeft(1) + 30));
}

// A panel text made by a function is made again on request until a plain text
// replaces it; the other panels keep theirs.
TEST(StatusBar, MadePanelTextsAreMadeAgainUntilAPlainTextReplacesThem)
{
    StatusBar bar;
    bar.addPanel(100, "left");
    bar.addPanel(100);
    QString word = "Clicked";
    // The function runs at once and again on each remake, so changing the captured word changes
    // the text only after remakePanelTexts.
    bar.makePanelText(1, [&word] { return word + ": E1"; });
    EXPECT_EQ(bar.panelText(1), "Clicked: E1");
    word = "Tiklanan";
    bar.remakePanelTexts();
    EXPECT_EQ(bar.panelText(1), "Tiklanan: E1");
    EXPECT_EQ(bar.panelText(0), "left");
    // A plain text replaces the function, so later remakes leave it alone.
    bar.setPanelText(1, "41 00 00 N");
    word = "Clicked";
    bar.remakePanelTexts();
    EXPECT_EQ(bar.panelText(1), "41 00 00 N") << "the plain text stays";
    // An index outside the panels is ignored and adds no panel.
    bar.makePanelText(5, [] { return QString("none"); }); // no such panel
    EXPECT_EQ(bar.panelCount(), 2);
}
