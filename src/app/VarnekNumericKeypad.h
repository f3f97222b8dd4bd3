#pragma once
// An on-screen numeric keypad: twelve keys that type digits into the target control,
// remove its last character (Back) or hide the keypad (Enter). The owner sets
// Target, places the panel and shows it; the keys type only while Target is shown.
#include "widgets/Controls.h"
#include "widgets/OnScreenPanel.h"

#include <vector>

class TVarnekNumericKeypad : public plat::OnScreenPanel {
    Q_OBJECT
public:
    explicit TVarnekNumericKeypad(QWidget* parent);

    // Key i (0 to 11): rows "7 8 9", "4 5 6", "1 2 3", "Back 0 Enter"; tag i.
    const std::vector<plat::SpeedButton*>& keys() const { return m_keys; }
    void KeyClick(plat::SpeedButton* key);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<plat::SpeedButton*> m_keys;
};

// Paints the keypads' orange frame, 3 pixels wide, over the panel.
void PaintKeypadFrame(QWidget* panel);
