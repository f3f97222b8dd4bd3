#pragma once
// A tool bar with a colour of its own, as a realtime session colours the main window's
// upper bar. A system colour (clBtnFace) is taken from the visual style in use, again
// after every change of style, and the buttons keep the style's look. On any other
// colour the bar is drawn plain in it and its buttons flat on it, a shade further from
// their text under the mouse and when down; their text is black or white, whichever
// reads on the bar (4.5:1), also when disabled: in every state the text reads on what
// its button is drawn with.
#include "platform/Color.h"

#include <QToolBar>

namespace plat {

class ToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);

    void setColor(TColor color);
    TColor color() const { return m_color; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    TColor m_color = clBtnFace;
    bool m_colored = false; // until setColor the bar is the style's own
};

} // namespace plat
