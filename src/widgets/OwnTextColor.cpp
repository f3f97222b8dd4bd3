#include "widgets/OwnTextColor.h"

#include "widgets/QtColor.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace plat {

namespace {

const char* const kOwnColor = "ovxOwnTextColor";

// What the text is painted on. A push button's face is the style's, in shades that
// differ from its palette and change under the mouse and when pressed: each shade of
// the face the style paints in those states, inside its frame.
std::vector<QColor> backgroundsOf(QWidget* control)
{
    auto* button = qobject_cast<QPushButton*>(control);
    if (!button)
        return {control->palette().color(control->backgroundRole())};
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(QPoint(0, 0), button->size().expandedTo(QSize(24, 16)));
    const QRect inside = option.rect.adjusted(4, 4, -4, -4);
    QSet<QRgb> shades;
    const QStyle::State states[] = {QStyle::State_Raised, QStyle::State_Raised | QStyle::State_MouseOver,
                                    QStyle::State_Sunken | QStyle::State_MouseOver};
    for (const QStyle::State state : states) {
        QStyleOptionButton face = option;
        face.state = (option.state & ~(QStyle::State_MouseOver | QStyle::State_HasFocus)) | state;
        QImage picture(option.rect.size(), QImage::Format_RGB32);
        picture.fill(button->palette().color(QPalette::Window));
        QPainter painter(&picture);
        button->style()->drawControl(QStyle::CE_PushButtonBevel, &face, &painter, button);
        painter.end();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                shades.insert(picture.pixel(x, y));
    }
    std::vector<QColor> backgrounds;
    for (const QRgb shade : shades)
        backgrounds.emplace_back(shade);
    return backgrounds;
}

void showOwnColor(QWidget* control)
{
    const QColor shown = readableShadeOn(toQColor(ownTextColor(control)), backgroundsOf(control));
    QPalette p = control->palette();
    if (p.color(control->foregroundRole()) == shown && p.isBrushSet(QPalette::Active, control->foregroundRole()))
        return;
    p.setColor(control->foregroundRole(), shown);
    control->setPalette(p);
}

// Chooses the text colour again after each palette change of its control.
class PaletteWatch : public QObject {
public:
    explicit PaletteWatch(QWidget* control) : QObject(control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            showOwnColor(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void setOwnTextColor(QWidget* control, TColor own)
{
    if (!control->property(kOwnColor).isValid())
        new PaletteWatch(control);
    control->setProperty(kOwnColor, own);
    showOwnColor(control);
}

TColor ownTextColor(const QWidget* control)
{
    const QVariant own = control->property(kOwnColor);
    return own.isValid() ? own.value<TColor>() : clNone;
}

} // namespace plat
