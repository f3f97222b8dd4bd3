/*
 * Couples two auto-repeating arrow buttons and the Up and Down keys of an edit to a number in that
 * edit. Both paths end in step, which reads the edit's text, falls back to m_position when it is
 * not a number, clamps, adds one increment, clamps again and writes the result back. m_position
 * holds the last value written and is also kept inside the range by setRange.
 */
#include "widgets/UpDown.h"

#include "platform/Format.h"
#include "widgets/Controls.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace plat {

namespace {
constexpr int kArrowWidth = 17;
}

UpDown::UpDown(Edit* associate, QWidget* parent)
    : QWidget(parent), m_edit(associate), m_up(new SpeedButton(this)), m_down(new SpeedButton(this))
{
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (SpeedButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        box->addWidget(b);
    }
    m_up->OnClick = [this] { stepUp(); };
    m_down->OnClick = [this] { stepDown(); };
    // The filter gives the edit's Up and Down keys to step.
    m_edit->installEventFilter(this);
    placeBesideEdit();
}

void UpDown::placeBesideEdit()
{
    const QRect r = m_edit->geometry();
    // right() is the edit's last pixel column, so + 1 puts the arrows right against it with the
    // edit's height.
    setGeometry(r.right() + 1, r.top(), kArrowWidth, r.height());
}

void UpDown::setRange(int minimum, int maximum)
{
    m_min = minimum;
    // A maximum below the minimum collapses the range to the minimum alone.
    m_max = std::max(minimum, maximum);
    m_position = std::clamp(m_position, m_min, m_max);
}

void UpDown::step(int direction)
{
    // With range 0..10 and increment 3: text "abc" and position 4 give 4 and step up to 7; text
    // "9" steps up to 12, clamped to 10; text "15" is first clamped to 10.
    const int current = std::clamp(strToIntDef(m_edit->text(), m_position), m_min, m_max);
    m_position = std::clamp(current + direction * m_increment, m_min, m_max);
    m_edit->setText(QString::number(m_position));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? +1 : -1);
            // The key is consumed, so the edit does not also act on it; while the arrows are
            // disabled the keys pass through to the edit.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace plat
