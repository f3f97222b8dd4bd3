#pragma once
// The offsets window's sketch: a survey boat on the water with its transducer and
// GNSS antenna, and the three offsets A (draft), B (transducer to antenna) and C
// (antenna above the water) as dimension lines.
#include <QPixmap>
#include <QSize>

QPixmap OffsetsSketch(QSize size);
