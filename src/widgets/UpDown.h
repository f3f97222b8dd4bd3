#pragma once
// Up and down arrows beside an edit that step the number in the edit between a
// minimum and a maximum. An arrow click (or the Up and Down keys in the edit)
// takes the edit's number (the last position when the text is no number),
// brought into the range, steps it by the increment within the range and writes it into the edit as
// plain digits, which runs the edit's change handler. Typing into the edit is
// not limited to the range.
#include <QWidget>

namespace plat {

class Edit;
class SpeedButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    // Placed at the right edge of the edit, inside the same parent.
    UpDown(Edit* associate, QWidget* parent);

    void setRange(int minimum, int maximum);
    void setIncrement(int increment) { m_increment = increment; }
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    int increment() const { return m_increment; }
    int position() const { return m_position; }

    // One step up (towards the maximum) or down, as an arrow click does.
    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

    SpeedButton* upButton() const { return m_up; }
    SpeedButton* downButton() const { return m_down; }

    // Puts the arrows beside the edit again (after the edit moved or resized).
    void placeBesideEdit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int direction);

    Edit* m_edit;
    SpeedButton* m_up;
    SpeedButton* m_down;
    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
    int m_position = 0;
};

} // namespace plat
