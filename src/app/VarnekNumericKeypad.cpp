#include "app/VarnekNumericKeypad.h"

#include "app/KeypadTarget.h"
#include "platform/CodePage.h"
#include "platform/Color.h"
#include "widgets/Fonts.h"
#include "widgets/QtColor.h"

#include <QPainter>

namespace {
const char* const KeyCaptions[12] = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "Back", "0", "Enter"};
// The keys that do not type their caption; found by tag, so that a translated
// caption is never typed.
constexpr int BackKey = 9;
constexpr int EnterKey = 11;
} // namespace

void PaintKeypadFrame(QWidget* panel)
{
    QPainter p(panel);
    QPen pen(plat::toQColor(0x00A5FF));
    pen.setWidth(3);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The frame's outline runs from (1, 1) to (width - 1, height - 1), right and
    // bottom edges excluded.
    p.drawRect(QRect(1, 1, panel->width() - 3, panel->height() - 3));
}

TVarnekNumericKeypad::TVarnekNumericKeypad(QWidget* parent) : plat::OnScreenPanel(parent)
{
    // Four rows of keys 45 high at a pitch of 50 from 5, with the same 5 pixels
    // below the last row as above the first, so the frame shows whole under it.
    setFixedSize(170, 5 + 3 * 50 + 45 + 5);
    setBevel(false);
    setColor(clBlack);
    for (int i = 0; i < 12; ++i) {
        auto* key = new plat::SpeedButton(KeyCaptions[i], this);
        key->setGeometry(5 + 55 * (i % 3), 5 + 50 * (i / 3), 50, 45);
        QFont font = key->font();
        plat::setFontPoints(font, 10);
        font.setBold(true);
        key->setFont(font);
        QPalette pal = key->palette();
        pal.setColor(QPalette::Button, QColor(240, 240, 240)); // light keys with black captions in every style
        pal.setColor(QPalette::ButtonText, Qt::black);
        key->setPalette(pal);
        key->setFlat(false);
        key->setTag(i);
        key->OnClick = [this, key] { KeyClick(key); };
        m_keys.push_back(key);
    }
}

void TVarnekNumericKeypad::KeyClick(plat::SpeedButton* key)
{
    if (!key || !Target)
        return;
    if (key->tag() == EnterKey) {
        hide();
        return;
    }
    QWidget* target = shownTarget();
    if (!target)
        return;
    if (key->tag() == BackKey) {
        const std::string text = GetTargetText(target);
        if (!text.empty())
            SetTargetText(target, WithoutLastCharacter(text));
    } else {
        SetTargetText(target, GetTargetText(target) + plat::toAnsi(key->text()));
    }
}

void TVarnekNumericKeypad::paintEvent(QPaintEvent* event)
{
    plat::OnScreenPanel::paintEvent(event);
    PaintKeypadFrame(this);
}
