#include "windows/uJoystick.h"

#include "devices/SounderMessages.h"
#include "widgets/Fonts.h"
#include "windows/FormPlacement.h"
#include "windows/Forms.h"
#include "windows/UGPS.h"

#include <QEvent>

TfJoystick::TfJoystick(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    fJoystick = this;
    setObjectName("fJoystick");
    TrackFormShowing(this);
    setWindowTitle("Battery");
    setFixedSize(131, 42);

    pBattery = new plat::Panel(this);
    pBattery->setObjectName("pBattery");
    pBattery->setGeometry(0, 0, 131, 41);
    QFont font = plat::makeFont("Segoe UI", 10, true);
    font.setPixelSize(13);
    pBattery->setFont(font);

    Timer1 = new plat::Timer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    Timer1->onTimer = [this] { Timer1Timer(); };
    Timer1->setEnabled(true);

    if (owner)
        owner->installEventFilter(this);
}

bool TfJoystick::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Show && !event->spontaneous()) {
        parentWidget()->removeEventFilter(this);
        // Once the main window's first showing is done: at the map's top-right
        // corner, where the battery stays readable and covers none of the offsets
        // window's boxes (centred over the main window, as a window of its kind
        // opens, it stood over them).
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible())
                    PlaceAtTheMapsTopRight(this);
            },
            Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

void TfJoystick::Timer1Timer()
{
    if (FGPS && FGPS->cSBESMessage->text() != kBatterySounderMessage)
        hide();
}
