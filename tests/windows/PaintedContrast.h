#pragma once
// The contrast of a control's text as the control paints it in its present state.
#include "widgets/QtColor.h"

#include <QHash>
#include <QImage>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace painted {

struct TextContrast {
    double ratio = 0; // 0 when no text was painted
    QColor text, background;
};

// The control is painted once with a full block (U+2588) as its text and once without
// text, each taken from a picture of its whole window, so that what shows through it
// (the colour of a bar, a group) is in the picture as on the screen. The pixels that
// differ are the text's; the block's core is painted in the text colour itself, where
// the strokes of a thin glyph are no more than smoothed edges. The contrast is the
// lowest of that colour against each pixel the block covers, painted without it, so a
// gradient or a frame behind the text counts where it is weakest.
// Works for every control with text() and setText(); its change signals are held back.
template <class Control>
TextContrast textContrast(Control* control)
{
    QWidget* window = control->window();
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    auto pictureWith = [&](const QString& text) {
        const QSignalBlocker quiet(control);
        control->setText(text);
        return window->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QString caption = control->text();
    const QImage with = pictureWith(QStringLiteral("\u2588"));
    const QImage without = pictureWith(QString());
    pictureWith(caption);

    TextContrast weakest;
    if (with.size() != without.size())
        return weakest;
    std::vector<QPoint> changed;
    QHash<QRgb, int> counts;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                changed.emplace_back(x, y);
                ++counts[with.pixel(x, y)];
            }
    if (changed.empty())
        return weakest;
    const QRgb text = std::max_element(counts.begin(), counts.end()).key();
    weakest.ratio = 21;
    for (const QPoint& p : changed) {
        if (with.pixel(p) != text)
            continue;
        const double ratio = plat::contrastRatio(QColor(text), QColor(without.pixel(p)));
        if (ratio < weakest.ratio)
            weakest = {ratio, QColor(text), QColor(without.pixel(p))};
    }
    return weakest;
}

} // namespace painted
