// The offsets window in English and Turkish, the keypad and keyboard over the
// main window and a measure line on the map, on a real X server with its fonts.
// With OVX_SCREENSHOT_DIR set, the pictures are kept there as mapinput-*.png,
// with a picture of the whole screen (ImageMagick's import) beside each.
#include "NavTestSupport.h"

#include "app/VarnekNumericKeypad.h"
#include "app/VarnekSimpleKeyboard.h"
#include "support/XvfbChild.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>

using namespace navtest;

namespace {

void keep(QWidget* w, const char* name)
{
    const QByteArray dir = qgetenv("OVX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    const QString base = QString::fromLocal8Bit(dir) + "/" + name;
    EXPECT_TRUE(w->grab().save(base + ".png")) << name;
    w->repaint();
    QGuiApplication::sync(); // on the screen before it is taken
    QProcess::execute("import", {"-window", "root", base + "-root.png"});
}

// Every caption of the window fits its control.
void expectCaptionsFit(QWidget* window)
{
    for (plat::Label* label : window->findChildren<plat::Label*>())
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
    for (plat::Button* button : window->findChildren<plat::Button*>())
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
            << button->text().toStdString();
}

// The number of pixels of roughly this colour.
int pixelsLike(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) < 40 && std::abs(qGreen(p) - qGreen(colour)) < 40 &&
                std::abs(qBlue(p) - qBlue(colour)) < 40)
                ++n;
        }
    return n;
}

void mouseOn(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint p)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(NavWindow, MapInputPicturesOnAnXServer)
{
    if (!testsupport::onPrivateXServer())
        GTEST_SKIP() << "runs on a private X server";
    installTurkish();
    writeSettings("[FNav]\nLeft=0\nTop=0\nWidth=1260\nHeight=740\n[Offsets]\nLeft=380\nTop=260\n"
                  "[ECHOSOUNDER_OFFSETS]\nOffset A=1.20\nOffset B=3.45\nOffset C=2.25\nSV=1482.5\n"
                  "Tide Height=0.35\nSurveyor=D. Marsh\nSurveyBoat=Tern II\nSurveyLocation=North Pier\n");
    start();
    fJoystick->hide();
    Offsets->Timer1Timer();
    QApplication::processEvents();
    expectCaptionsFit(Offsets);
    keep(Offsets, "mapinput-offsets-en");

    nav->Turkish1Click();
    QApplication::processEvents();
    EXPECT_NE(Offsets->BitBtn1->text(), "Realtime");
    expectCaptionsFit(Offsets);
    keep(Offsets, "mapinput-offsets-tr");

    // The keypad and the keyboard over the main window, inside it, apart.
    nav->ShowNumericKeypad(Offsets->OffsetA);
    nav->ShowSimpleKeyboard(Offsets->Location);
    Offsets->hide();
    QApplication::processEvents();
    const auto overNav = [this](const QWidget* panel) {
        return QRect(nav->mapFromGlobal(panel->pos()), panel->size());
    };
    const QRect pad = overNav(nav->numericKeypad()), kb = overNav(nav->simpleKeyboard());
    EXPECT_TRUE(nav->rect().contains(pad));
    EXPECT_TRUE(nav->rect().contains(kb));
    EXPECT_FALSE(pad.intersects(kb));
    keep(nav.get(), "mapinput-keypad");
    nav->numericKeypad()->hide();
    nav->simpleKeyboard()->hide();

    // A measure line from one right click, after the release, towards the mouse.
    TVarnekCanvas* map = nav->fcad;
    map->SetWorldWindow(500000, 4500000 + map->height(), 500000 + map->width(), 4500000); // a metre a pixel
    QApplication::processEvents();
    const QPoint a(map->width() / 3, map->height() / 2);
    const QPoint b = a + QPoint(260, -140);
    const int redBefore = pixelsLike(map->grab().toImage(), qRgb(255, 0, 0));
    mouseOn(map, QEvent::MouseButtonPress, Qt::RightButton, a);
    mouseOn(map, QEvent::MouseButtonRelease, Qt::RightButton, a);
    QMouseEvent move(QEvent::MouseMove, QPointF(b), QPointF(map->mapToGlobal(b)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(map, &move);
    QApplication::processEvents();
    ASSERT_TRUE(map->MeasureOn);
    EXPECT_NEAR(map->MeasureBearing, 180 / M_PI * std::atan2(260.0, 140.0), 0.01);
    EXPECT_NEAR(map->MeasureDistance, std::hypot(260.0, 140.0), 0.01);
    const QImage shown = map->grab().toImage();
    EXPECT_GT(pixelsLike(shown, qRgb(255, 0, 0)), redBefore + 100) << "the red circle and start disc";
    EXPECT_GT(pixelsLike(shown, qRgb(255, 255, 0)), 200) << "the yellow label box";
    keep(nav.get(), "mapinput-measure");
}

TEST(MapInputScreenshots, OnAnXServer)
{
    testsupport::expectPassOnXvfb("NavWindow.MapInputPicturesOnAnXServer", 1, "1280x800x24");
}
