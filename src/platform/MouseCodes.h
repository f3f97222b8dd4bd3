#pragma once
// The codes mouse handlers receive for a button and for the keys held down.
#include <Qt>

namespace plat {

// 1 left, 2 right, 4 middle; 0 for any other button.
int mouseButtonCode(Qt::MouseButton button);
// 1 Shift, 2 Ctrl, 4 Alt, added up.
int shiftCode(Qt::KeyboardModifiers modifiers);

} // namespace plat
