#pragma once
// A panel of keys that the operator clicks to type into a box of another window
// (an on-screen keypad or keyboard). It is a window of its own, without a frame,
// over a place of its owner's client area, and never takes the keyboard: a click on
// it leaves the window in use active, so that keys typed on the keyboard between
// clicks on the panel go on into the same box, in the order pressed. While shown it
// keeps its place over the owner when the owner moves or changes its size.
#include "widgets/Controls.h"

#include <QPoint>

namespace plat {

class OnScreenPanel : public Panel {
    Q_OBJECT
public:
    explicit OnScreenPanel(QWidget* owner);

    // Shows the panel, in front, with its top-left corner at the point of the
    // owner's client area.
    void showOver(QPoint placeInOwner);
    // The point of the owner's client area the panel stands over.
    QPoint placeInOwner() const { return m_place; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followOwner();

    QPoint m_place;
};

} // namespace plat
