#pragma once
// A masked edit without a mask: an Edit that takes any text, with the rule for
// leaving it that checking edits need.
//
// OnExit runs when the focus moves from it to another control of the same
// window; the focus leaving the window (another window, a message box, a popup)
// is no exit. A handler that finds the text wrong calls ReturnFocus(), which
// brings the focus back without running the exit handler of the control the
// focus had gone to, so that two edits holding wrong texts never pass the focus
// to and fro.
#include "widgets/Controls.h"

namespace plat {

class MaskEdit : public Edit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);

    void ReturnFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // True while an edit takes the focus back.
    static bool s_returningFocus;
};

} // namespace plat
