#include "windows/FormPlacement.h"

#include "values/Shared.h"
#include "platform/IniFile.h"
#include "widgets/Controls.h"
#include "widgets/ScreenRoom.h"
#include "widgets/WindowFrame.h"
#include "windows/Forms.h"
#include "windows/unavigation.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QWidget>
#include <QVariant>

namespace {

enum StoredState { Normal = 0, Minimized = 1, Maximized = 2 };

// Set on a tracked form at its first showing.
const char* const kShownInThisRun = "ovxShownInThisRun";
// Set on a tracked form when it hides after a showing: the place of its frame
// then, its place of this run.
const char* const kPlaceInThisRun = "ovxPlaceInThisRun";

// Marks the form it watches once the form shows, and notes where it stood when it
// hides again.
class FormShowingNote final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            watched->setProperty(kShownInThisRun, true);
        else if (event->type() == QEvent::Hide && watched->property(kShownInThisRun).toBool())
            watched->setProperty(kPlaceInThisRun, plat::framePosition(*static_cast<QWidget*>(watched)));
        return false;
    }
};

// Where the form's frame stands: on the screen, or where it stood when it was
// hidden (a window manager may move a hidden window's client area as it likes).
QPoint placeOf(const QWidget* form)
{
    const QVariant hiddenAt = form->property(kPlaceInThisRun);
    return form->isVisible() || !hiddenAt.isValid() ? plat::framePosition(*form) : hiddenAt.toPoint();
}

int storedState(const QWidget* form)
{
    const Qt::WindowStates s = form->windowState();
    if (s & Qt::WindowMinimized)
        return Minimized;
    if (s & Qt::WindowMaximized)
        return Maximized;
    return Normal;
}

// A left or top that is negative or lies beyond the primary screen becomes 0.
QPoint clampToPrimaryScreen(QPoint pos)
{
    if (pos.x() < 0)
        pos.setX(0);
    if (pos.y() < 0)
        pos.setY(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->geometry().size();
        if (pos.x() >= size.width())
            pos.setX(0);
        if (pos.y() >= size.height())
            pos.setY(0);
    }
    return pos;
}

// A window with no stored place opens this far inside the map's corner.
constexpr int kMapMargin = 8;
// Room for the main window's title bar while it has not been shown yet.
constexpr int kTitleAllowance = 32;

// The top-left corner of the main window's map on the screen, below its menus and
// tool bars.
QPoint mapCorner()
{
    if (FNav->isVisible()) {
        QPoint at = FNav->Panel4->mapToGlobal(QPoint(0, 0));
        if (plat::frameMargins(*FNav).isNull()) // not framed by the window manager yet
            at.ry() += kTitleAllowance;
        return at;
    }
    // The bars have no place yet: the map begins below them.
    return FNav->geometry().topLeft()
           + QPoint(FNav->tShape->sizeHint().width(),
                    kTitleAllowance + FNav->MainMenu1->sizeHint().height() + FNav->tRealtime->sizeHint().height()
                        + FNav->tDraw->sizeHint().height());
}

// The nearest place to `at` where the form's frame lies whole on the screen's free
// area (a frame not known yet taken to have a title bar).
QPoint wholeOnScreen(const QWidget* form, QPoint at)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return at;
    const QSize frame = plat::frameGeometry(*form).size().expandedTo(form->size() + QSize(0, kTitleAllowance));
    return plat::insideRoom(at, frame, screen->availableGeometry());
}

// Where a window with no stored placement opens: over the main window's map, below
// its menus and tool bars, and whole on the screen.
QPoint overTheMap(const QWidget* form)
{
    QPoint at(0, 0);
    if (FNav && FNav != form) {
        at = mapCorner() + QPoint(kMapMargin, kMapMargin);
        // Beside, not over, a tool window that opened at the same corner.
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other == form || other == FNav || !other->isVisible() || other->windowType() == Qt::Popup
                || other->windowType() == Qt::ToolTip)
                continue;
            const QRect otherFrame = plat::frameGeometry(*other);
            if ((otherFrame.topLeft() - at).manhattanLength() <= 2 * kMapMargin)
                at.setX(otherFrame.right() + 1 + kMapMargin);
        }
    }
    return wholeOnScreen(form, at);
}

// The place a window's frame is taken to have before the window manager has
// framed it: the main window's title bar and borders.
QMargins assumedFrame(const QWidget* form)
{
    return FNav && FNav != form ? plat::frameMargins(*FNav) : QMargins();
}

// Puts the form it watches centred over its owner, whole on the screen, at its
// first showing, and back where it stood when it was hidden at each later one.
class PlaceOfThisRunKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        auto* form = static_cast<QWidget*>(watched);
        const QVariant place = form->property(kPlaceInThisRun);
        if (place.isValid())
            plat::moveFrameTo(*form, place.toPoint(), assumedFrame(form));
        else if (const QWidget* owner = form->parentWidget())
            // A dialog's own centring puts the client area where it means the frame
            // to stand, before the window manager has framed it: one that keeps the
            // client area where it asked to be (icewm) puts the title bar of a tall
            // window above the screen.
            plat::centreOn(*form, *owner->window());
        return false;
    }
};

} // namespace

void TrackFormShowing(QWidget* form)
{
    form->installEventFilter(new FormShowingNote(form));
    plat::followPlace(*form);
}

bool ShownInThisRun(const QWidget* form)
{
    return form->property(kShownInThisRun).toBool();
}

void KeepPlaceOfThisRun(QWidget* form)
{
    TrackFormShowing(form);
    form->installEventFilter(new PlaceOfThisRunKeeper(form));
}

void PlaceAtTheMapsTopRight(QWidget* form)
{
    if (!FNav || FNav == form || !FNav->isVisible())
        return;
    const QMargins frame = plat::frameMargins(*form).isNull() ? assumedFrame(form) : plat::frameMargins(*form);
    const int frameWidth = form->width() + frame.left() + frame.right();
    const QPoint at = mapCorner() + QPoint(FNav->Panel4->width() - kMapMargin - frameWidth, kMapMargin);
    plat::moveFrameTo(*form, wholeOnScreen(form, at), assumedFrame(form));
}

void SaveFormPlacement(QWidget* form)
{
    // A window never shown stands where it was created, which is no place of the
    // operator's.
    if (!ShownInThisRun(form))
        return;
    plat::IniFile ini(GetIniFileName());
    const QString section = form->objectName();
    ini.writeInteger(section, "WindowState", storedState(form));
    const QPoint place = placeOf(form);
    ini.writeInteger(section, "Left", place.x());
    ini.writeInteger(section, "Top", place.y());
    ini.writeInteger(section, "Width", form->width());
    ini.writeInteger(section, "Height", form->height());
}

void LoadFormPlacement(QWidget* form, bool withSize)
{
    const plat::IniFile ini(GetIniFileName());
    const QString section = form->objectName();
    if (ini.readInteger(section, "WindowState", Normal) == Maximized) {
        form->setWindowState(Qt::WindowMaximized);
        return;
    }
    const QPoint stored(ini.readInteger(section, "Left", 0), ini.readInteger(section, "Top", 0));
    if (withSize)
        form->resize(ini.readInteger(section, "Width", form->width()),
                     ini.readInteger(section, "Height", form->height()));
    const bool placed = ini.valueExists(section, "Left") || ini.valueExists(section, "Top");
    // Shown before in this run, a window comes back where it was: the map's corner
    // may lie elsewhere now (the full-map layout, or bars not laid out yet).
    const QVariant placeInThisRun = form->property(kPlaceInThisRun);
    const QPoint at = placed                     ? clampToPrimaryScreen(stored)
                      : placeInThisRun.isValid() ? placeInThisRun.toPoint()
                                                 : overTheMap(form);
    plat::moveFrameTo(*form, at, assumedFrame(form));
    if (placeInThisRun.isValid() && !form->isVisible())
        form->setProperty(kPlaceInThisRun, at);
}
