#pragma once
// The codes mouse handlers receive for a button and for the keys held down.
#include <Qt>

namespace plat {

// 1 left, 2 right, 4 middle; 0 for any other button.
int mouseButtonCode(Qt::MouseButton button);
// 1 Shift, 2 Ctrl, 4 Alt, added up.
int shiftCode(Qt::KeyboardModifiers modifiers);
// The Windows virtual-key code of a Qt key (Del 46, Esc 27, letters and digits as their
// capitals, F1 112 …); 0 for a key without one.
int virtualKeyCode(int qtKey);

} // namespace plat
