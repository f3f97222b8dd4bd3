/*
 * Builds a colour combo box whose items carry their TColor value in the user role, with item 0
 * holding any colour that is no named one. setSelected moves the shown item without running
 * OnChange. The activated signal goes through picked, which asks for a custom colour when item 0
 * is chosen and runs OnChange once a colour has been taken.
 */
#include "widgets/ColorBox.h"

#include "widgets/ModalWindows.h"
#include "widgets/QtColor.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace plat {

namespace {

constexpr int kSwatch = 14;
constexpr int kColorRole = Qt::UserRole;

QIcon swatch(TColor color)
{
    QPixmap pixmap(kSwatch, kSwatch);
    pixmap.fill(toQColor(color));
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.drawRect(0, 0, kSwatch - 1, kSwatch - 1);
    return QIcon(pixmap);
}

// "clMoneyGreen" is shown as "Money Green", "clMedGray" as "Medium Gray".
QString shownName(const char* name)
{
    // mid(2) drops the two-letter prefix, and each later capital gets a space before it, so
    // "clSkyBlue" becomes "Sky Blue".
    const QString bare = QString::fromLatin1(name).mid(2);
    if (bare == "MedGray")
        return "Medium Gray";
    QString shown;
    for (const QChar c : bare) {
        if (c.isUpper() && !shown.isEmpty())
            shown += ' ';
        shown += c;
    }
    return shown;
}

} // namespace

ColorBox::ColorBox(QWidget* parent) : QComboBox(parent)
{
    setIconSize(QSize(kSwatch, kSwatch));
    // A layout may make the box narrower than its longest colour name (in any
    // language), so that the caption beside it keeps its room.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
    addItem(swatch(clBlack), customCaption(), QVariant::fromValue<int>(clBlack));
    for (const NamedColor& named : namedColors())
        addItem(swatch(named.value), shownName(named.name), QVariant::fromValue<int>(named.value));
    PickCustomColor = [this](TColor current) -> std::optional<TColor> {
        QColorDialog dialog(toQColor(current), this);
        dialog.setOption(QColorDialog::DontUseNativeDialog, true);
        if (execAboveToolWindows(dialog) != QDialog::Accepted)
            return std::nullopt;
        return toTColor(dialog.selectedColor());
    };
    setSelected(clBlack);
    connect(this, &QComboBox::activated, this, [this](int index) { picked(index); });
}

void ColorBox::setSelected(TColor color)
{
    m_selected = color;
    // The search starts after the custom item, so the value it last held never takes precedence
    // over a named item with the same colour.
    for (int i = kCustomItem + 1; i < count(); ++i) {
        if (itemData(i, kColorRole).toInt() == color) {
            setCurrentIndex(i);
            return;
        }
    }
    setCustom(color);
    setCurrentIndex(kCustomItem);
}

void ColorBox::setCustom(TColor color)
{
    setItemData(kCustomItem, QVariant::fromValue<int>(color), kColorRole);
    setItemIcon(kCustomItem, swatch(color));
}

void ColorBox::picked(int index)
{
    if (index == kCustomItem) {
        const std::optional<TColor> chosen = PickCustomColor ? PickCustomColor(m_selected) : std::nullopt;
        if (!chosen) {
            // activated has already moved the box to the custom item; reselecting the old colour
            // puts its item back, and OnChange does not run.
            setSelected(m_selected); // back to what was shown
            return;
        }
        // A picked colour that equals a named one selects that named item rather than the custom
        // one.
        setSelected(*chosen);
    } else {
        m_selected = itemData(index, kColorRole).toInt();
    }
    if (OnChange)
        OnChange();
}

} // namespace plat
