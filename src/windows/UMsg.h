#pragma once
// The message window: a small stay-on-top window whose memo shows the latest port
// and session messages, and which hides itself 4000 ms after it was shown.
//
// The timer is off while the window is hidden and is switched on when it shows,
// so every showing lasts the whole 4000 ms. Showing the window while it is visible
// (a new message) neither runs the show handler nor extends the showing. Callers
// add lines and show the window; they never clear it, so lines accumulate until
// the operator clicks the memo.
#include "widgets/Memo.h"
#include "platform/Timer.h"

#include <QDialog>

class TFMsg : public QDialog {
    Q_OBJECT
public:
    explicit TFMsg(QWidget* owner);

    plat::Memo* Msg;
    plat::Timer* Timer1;

    void FormShow();
    void FormHide();
    void Timer1Timer();
    void MsgClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
