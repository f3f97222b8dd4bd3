#pragma once
// A panel of keys that the operator clicks to type into a box of another window
// (an on-screen keypad or keyboard). It is a window of its own, without a frame,
// over a place of its owner's client area, and never takes the keyboard: a click on
// it leaves the window in use active, so that keys typed on the keyboard between
// clicks on the panel go on into the same box, in the order pressed.
//
// While shown it stands at its place over the owner as the owner is now: against
// the edges it was shown at, recomputed whenever the owner moves or changes its
// size or state (normal, maximized), and always whole on the screen's free area.
//
// It types only into a box that is shown: a box of a window that has been hidden
// (its values confirmed, or cancelled) is out of the operator's sight and may be
// read by others as the values in use, so the panel hides with the window of the
// box it was shown for, and a key that still reaches it does nothing. The box stays
// its target until another is set.
#include "widgets/Controls.h"

#include <QPoint>
#include <QPointer>

namespace plat {

class OnScreenPanel : public Panel {
    Q_OBJECT
public:
    explicit OnScreenPanel(QWidget* owner);

    // The box the keys type into; none at first.
    QPointer<QWidget> Target;

    // Shows the panel, in front, over the owner's client area against the edges
    // named (Qt::AlignLeft, AlignRight or AlignHCenter across; AlignTop or
    // AlignBottom down), `margin` pixels from them (centred: none).
    // However it is shown, it hides again when the window of Target hides.
    void showOver(Qt::Alignment edges, int margin);

protected:
    // Target while it is shown on the screen; none otherwise.
    QWidget* shownTarget() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The point of the owner's client area the panel stands over, for the owner as
    // it is now.
    QPoint placeInOwner() const;
    void followOwner();
    void watchWindowOf(QWidget* target);

    Qt::Alignment m_edges = Qt::AlignLeft | Qt::AlignTop;
    int m_margin = 0;
    QPointer<QWidget> m_targetWindow;
};

} // namespace plat
