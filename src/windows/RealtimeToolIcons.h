#pragma once
// The pictures of the realtime data window's tool bar, by image number:
// 0 full map, 1 normal layout, 2 zoom in, 3 zoom out, 4 folder, 5 offsets.
#include <QIcon>

QIcon RealtimeToolIcon(int image);
