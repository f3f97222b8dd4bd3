#pragma once
// A panel of keys that the operator clicks to type into a box of another window
// (an on-screen keypad or keyboard). It is a window of its own, without a frame,
// over a place of its owner's client area, and never takes the keyboard: a click on
// it leaves the window in use active, so that keys typed on the keyboard between
// clicks on the panel go on into the same box, in the order pressed. While shown it
// keeps its place over the owner when the owner moves or changes its size.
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

    // Shows the panel, in front, with its top-left corner at the point of the
    // owner's client area. However it is shown, it hides again when the window of
    // Target hides.
    void showOver(QPoint placeInOwner);
    // The point of the owner's client area the panel stands over.
    QPoint placeInOwner() const { return m_place; }

protected:
    // Target while it is shown on the screen; none otherwise.
    QWidget* shownTarget() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followOwner();
    void watchWindowOf(QWidget* target);

    QPoint m_place;
    QPointer<QWidget> m_targetWindow;
};

} // namespace plat
