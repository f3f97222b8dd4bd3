/*
 * The bar starts at 0 on 0–100 with its text hidden; setPosition clamps to the range in force at
 * each call.
 */
#include "widgets/ProgressBar.h"

#include <algorithm>

namespace plat {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::setPosition(int position)
{
    setValue(std::clamp(position, minimum(), maximum()));
}

} // namespace plat
