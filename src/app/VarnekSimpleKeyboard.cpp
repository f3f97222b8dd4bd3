/*
 * Builds an on-screen keyboard of digit and letter keys plus Shift, Back, Space and Enter, all
 * plat::SpeedButtons at fixed pixel positions. Character keys append their caption to the shown
 * target through KeypadTarget's 8-bit helpers. Shift switches the letter captions between upper
 * and lower case, and the next typed character releases it. Back removes one whole character, and
 * Enter hides the keyboard. Keys are 38 pixels wide at a pitch of 41, leaving 3-pixel gaps.
 */
#include "app/VarnekSimpleKeyboard.h"

#include "app/KeypadTarget.h"
#include "app/VarnekNumericKeypad.h"
#include "platform/CodePage.h"
#include "platform/Color.h"
#include "widgets/Fonts.h"

namespace {
constexpr int KeyHeight = 38;
constexpr int KeyWidth = 38;
constexpr int Pitch = 41; // key width + 3
constexpr int ShiftWidth = 48;

struct Row {
    const char* keys;
    int left;
    int top;
};
// Each row's first key sits at left and each further key Pitch to the right. The Z row starts at
// 54 so that it clears the Shift key, which spans 3 to 51, by 3 pixels.
const Row CharacterRows[] = {
    {"1234567890", 3, 3},
    {"QWERTYUIOP", 3, 44},
    {"ASDFGHJKL", 22, 85},
    {"ZXCVBNM", ShiftWidth + 6, 126},
};
} // namespace

TVarnekSimpleKeyboard::TVarnekSimpleKeyboard(QWidget* parent) : plat::OnScreenPanel(parent)
{
    // Tall enough for the bottom row (Space, Enter: 167 + 38) with the same 3 pixels
    // below it as above the top row, so the frame shows whole under it.
    setFixedSize(420, 167 + KeyHeight + 3);
    setBevel(false);
    setColor(clBlack);
    for (const Row& row : CharacterRows) {
        const QString keys = QString::fromLatin1(row.keys);
        for (int k = 0; k < keys.size(); ++k) {
            // mid(k, 1) gives one-character captions, which UpdateKeyCase relies on to find the
            // letter keys.
            plat::SpeedButton* key = addButton(keys.mid(k, 1), row.left + Pitch * k, row.top, KeyWidth);
            key->OnClick = [this, key] { KeyClick(key); };
            m_keys.push_back(key);
        }
    }
    m_shift = addButton("Shift", 3, 126, ShiftWidth);
    m_shift->OnClick = [this] { ShiftClick(); };
    // Back starts at 341, 3 pixels after M's key (54 + 6 × 41 = 300, ending at 338), and at 53
    // wide it ends at 394.
    m_back = addButton("Back", ShiftWidth + 293, 126, 53);
    m_back->OnClick = [this] { BackClick(); };
    m_space = addButton("Space", 44, 167, 250);
    m_space->OnClick = [this] { SpaceClick(); };
    // Enter follows Space with a 3-pixel gap: 44 + 250 + 3 = 297, ending at 377, inside the
    // 420-pixel width.
    m_enter = addButton("Enter", 44 + 250 + 3, 167, 80);
    QFont bold = m_enter->font();
    bold.setBold(true);
    m_enter->setFont(bold);
    m_enter->OnClick = [this] { EnterClick(); };
}

plat::SpeedButton* TVarnekSimpleKeyboard::addButton(const QString& caption, int left, int top, int width)
{
    auto* button = new plat::SpeedButton(caption, this);
    button->setGeometry(left, top, width, KeyHeight);
    QFont font = button->font();
    plat::setFontPoints(font, 10);
    button->setFont(font);
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, QColor(240, 240, 240)); // light keys with black captions in every style
    pal.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(pal);
    button->setFlat(false);
    return button;
}

void TVarnekSimpleKeyboard::KeyClick(plat::SpeedButton* key)
{
    QWidget* target = shownTarget();
    if (!key || !target)
        return;
    // The caption is typed as it is shown, so while Shift is active the upper-case letter is
    // appended.
    SetTargetText(target, GetTargetText(target) + plat::toAnsi(key->text()));
    // Shift applies to one character only: after it is typed, the letters return to lower case.
    if (ShiftActive) {
        ShiftActive = false;
        UpdateKeyCase();
    }
}

void TVarnekSimpleKeyboard::ShiftClick()
{
    ShiftActive = !ShiftActive;
    UpdateKeyCase();
}

void TVarnekSimpleKeyboard::BackClick()
{
    QWidget* target = shownTarget();
    if (!target)
        return;
    const std::string text = GetTargetText(target);
    if (!text.empty())
        SetTargetText(target, WithoutLastCharacter(text));
}

void TVarnekSimpleKeyboard::SpaceClick()
{
    if (QWidget* target = shownTarget())
        SetTargetText(target, GetTargetText(target) + " ");
}

void TVarnekSimpleKeyboard::EnterClick()
{
    hide();
}

void TVarnekSimpleKeyboard::UpdateKeyCase()
{
    // Indices 0 to 9 are the digit row, so only the keys from index 10 on can change case.
    if (m_keys.size() <= 10)
        return;
    for (std::size_t i = 10; i < m_keys.size(); ++i) {
        const QString caption = m_keys[i]->text();
        // The single-letter test leaves any caption that is not one letter unchanged.
        if (caption.size() == 1 && caption.at(0).isLetter())
            m_keys[i]->setText(ShiftActive ? caption.toUpper() : caption.toLower());
    }
}

void TVarnekSimpleKeyboard::paintEvent(QPaintEvent* event)
{
    plat::OnScreenPanel::paintEvent(event);
    // The frame is painted after the panel so that it lies over the panel's own painting.
    PaintKeypadFrame(this);
}
