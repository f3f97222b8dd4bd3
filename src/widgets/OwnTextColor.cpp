#include "widgets/OwnTextColor.h"

#include "widgets/QtColor.h"

#include <QEvent>
#include <QWidget>

namespace plat {

namespace {

const char* const kOwnColor = "ovxOwnTextColor";

void showOwnColor(QWidget* control)
{
    const QColor shown = readableTextOn(toQColor(ownTextColor(control)),
                                        control->palette().color(control->backgroundRole()));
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
