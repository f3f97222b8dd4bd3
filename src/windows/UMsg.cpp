#include "windows/UMsg.h"

#include "windows/Forms.h"
#include "widgets/Fonts.h"
#include "widgets/ScreenRoom.h"

#include <QShowEvent>
#include <QVBoxLayout>

TFMsg::TFMsg(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FMsg = this;
    setObjectName("FMsg");
    setWindowTitle("Message Window");
    resize(413, 192);
    move(1017, 148);

    Msg = new plat::Memo(this);
    Msg->setObjectName("Msg");
    QFont font = plat::makeFont("MS Sans Serif", 10);
    font.setPixelSize(13);
    Msg->setFont(font);
    Msg->OnClick = [this] { MsgClick(); };
    // The program shows the window while the operator types elsewhere: it takes
    // neither the keyboard nor the keys, and a click still hides it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    Msg->setReadOnly(true);
    Msg->setFocusPolicy(Qt::NoFocus);
    // A message is read at a glance, never scrolled to: a long one wraps.
    Msg->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Msg);

    // The timer stays off while the window is hidden: every showing switches it
    // on afresh and so lasts the whole interval, the first one too.
    Timer1 = new plat::Timer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(4000);
    Timer1->onTimer = [this] { Timer1Timer(); };
}

void TFMsg::FormShow()
{
    // The designed place lies right of a screen 1024 pixels wide: there the window
    // comes up at the screen's edge, so no message goes unseen.
    plat::keepWholeOnScreen(*this);
    Timer1->setEnabled(true);
}

void TFMsg::FormHide() { Timer1->setEnabled(false); }

void TFMsg::Timer1Timer()
{
    if (FMsg)
        FMsg->hide();
}

void TFMsg::MsgClick()
{
    hide();
    Msg->clear();
}

void TFMsg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFMsg::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}
