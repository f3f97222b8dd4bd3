#pragma once
// An on-screen keyboard of digits and letters with Shift, Back, Space and Enter,
// typing into the target control while it is shown.
//
// Case: at creation the letters show and type in upper case with ShiftActive off.
// Shift toggles ShiftActive and recases the letters (on: upper, off: lower); a
// letter typed while ShiftActive is on types its (upper-case) caption, then
// switches ShiftActive off and the letters to lower case. So the first use of
// Shift starts the lower-case mode, which lasts until the next Shift.
#include "widgets/Controls.h"
#include "widgets/OnScreenPanel.h"

#include <vector>

class TVarnekSimpleKeyboard : public plat::OnScreenPanel {
    Q_OBJECT
public:
    explicit TVarnekSimpleKeyboard(QWidget* parent);

    bool ShiftActive = false;

    // The 36 character keys: the digit row, then the letter rows.
    const std::vector<plat::SpeedButton*>& keys() const { return m_keys; }
    plat::SpeedButton* shiftKey() const { return m_shift; }
    plat::SpeedButton* backKey() const { return m_back; }
    plat::SpeedButton* spaceKey() const { return m_space; }
    plat::SpeedButton* enterKey() const { return m_enter; }

    void KeyClick(plat::SpeedButton* key);
    void ShiftClick();
    void BackClick();
    void SpaceClick();
    void EnterClick();
    void UpdateKeyCase();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    plat::SpeedButton* addButton(const QString& caption, int left, int top, int width);

    std::vector<plat::SpeedButton*> m_keys;
    plat::SpeedButton* m_shift = nullptr;
    plat::SpeedButton* m_back = nullptr;
    plat::SpeedButton* m_space = nullptr;
    plat::SpeedButton* m_enter = nullptr;
};
