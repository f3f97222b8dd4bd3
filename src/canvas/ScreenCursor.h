#pragma once
// The program's screen cursor, which the map control sets while drawing or panning: one
// application override at most, none for the default arrow.
#include <Qt>

void SetScreenCursor(Qt::CursorShape shape);
