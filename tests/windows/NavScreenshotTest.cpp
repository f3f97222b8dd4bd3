// The main window on a real X server with a project of a few hundred shapes, in
// English and Turkish, in the normal layout and with the bars hidden as the
// full-map layout hides them. With OVX_SCREENSHOT_DIR set, the pictures are kept
// there as mainwin-*.png to be looked at.
#include "NavTestSupport.h"

#include "support/XvfbChild.h"

#include <QApplication>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <cmath>

using namespace navtest;

namespace {

// A morning's survey: run lines of fixed, float and other track points, the
// operator's shapes and texts, soundings and event marks.
void writeSurveyProject(const QString& path)
{
    TVarnekCanvas c;
    const int fix = c.AddLayer("track_fix");
    const int flt = c.AddLayer("track_float");
    const int nofix = c.AddLayer("track_nofix");
    const int user = c.AddLayer("varnek_usershape");
    c.SetLayerColor(fix, clGreen);
    c.SetLayerColor(flt, clOlive);
    c.SetLayerColor(nofix, clRed);
    c.SetLayerColor(user, clBlue);
    const double e0 = 512000, n0 = 4545000;
    for (int line = 0; line < 8; ++line) {
        for (int i = 0; i < 40; ++i) {
            const int layer = (i % 13 == 5) ? nofix : (i % 7 == 3) ? flt : fix;
            c.AddPoint(e0 + i * 12.5, n0 + line * 40 + std::sin(i / 6.0) * 3, layer);
        }
    }
    c.AddPolyline({{e0 - 20, n0 - 20}, {e0 + 520, n0 - 20}, {e0 + 520, n0 + 320}, {e0 - 20, n0 + 320}}, user, true);
    for (int i = 0; i < 9; ++i)
        c.AddLine(e0 + i * 60, n0 - 40, e0 + i * 60, n0 - 25, user);
    c.AddText(user, "Pier A", e0 + 540, n0 + 150, 0);
    c.AddText(user, "Channel", e0 + 200, n0 + 340, 0);
    c.AddCircle(e0 + 600, n0 + 60, 25, user);
    ASSERT_TRUE(c.SaveProject(path));
}

// True when the picture has more than a handful of colours: something is drawn.
bool showsSomething(const QPixmap& picture)
{
    const QImage img = picture.toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            colours.insert(img.pixel(x, y));
    return colours.size() > 8;
}

} // namespace

TEST_F(NavWindow, PicturesOnAnXServer)
{
    if (!testsupport::onPrivateXServer())
        GTEST_SKIP() << "runs on a private X server";
    installTurkish();
    const QString file = QString::fromStdString(testsupport::TestDirs::root()) + "/Survey 2024-05-07.bvnx";
    writeSurveyProject(file);
    writeSettings("[FILE]\nLast File Saved=" + file.toStdString() + "\n[FNav]\nWidth=1260\nHeight=760\n");
    start();
    Offsets->hide();
    fJoystick->hide();
    nav->SetCurrentFile(plat::toAnsi(file));
    nav->fcad->ZoomExtents();
    nav->fcad->AddSounding(512100, 4545100, 12.34);
    QApplication::processEvents();
    EXPECT_GT(nav->fcad->GetShapeNumbers().size(), 300u);
    for (QWidget* b : nav->tRealtime->findChildren<plat::ToolButton*>())
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString() << " fits in the first row";

    const QPixmap english = nav->grab();
    testsupport::keepPicture(english, "mainwin-en");
    EXPECT_TRUE(showsSomething(english));

    nav->Turkish1Click();
    QApplication::processEvents();
    const QPixmap turkish = nav->grab();
    testsupport::keepPicture(turkish, "mainwin-tr");
    EXPECT_NE(english.toImage(), turkish.toImage());

    // The bars hidden as the full-map layout hides them: the map takes the room.
    const int mapHeight = nav->fcad->height();
    for (QWidget* w : std::initializer_list<QWidget*>{nav->tRealtime, nav->tDraw, nav->tShape, nav->pRealtime,
                                                      nav->MainMenu1})
        w->setVisible(false);
    QApplication::processEvents();
    EXPECT_GT(nav->fcad->height(), mapHeight);
    testsupport::keepPicture(nav->grab(), "mainwin-fullmap-tr");
}

TEST(NavScreenshots, MainWindowPicturesOnAnXServer)
{
    testsupport::expectPassOnXvfb("NavWindow.PicturesOnAnXServer", 1, "1280x800x24");
}
