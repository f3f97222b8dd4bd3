#pragma once
// A colour box: a drop-down list of colours, each shown as a swatch with its
// name. The first item is the custom colour; picking it asks for a colour (a
// dialog), and setting a colour that is no named one puts it there. Then come
// the standard colours and the extended ones (Money Green, Sky Blue, Cream,
// Medium Gray).
//
// OnChange runs only when the operator picks a colour, never when the program
// sets one (setSelected).
#include "platform/Color.h"

#include <QComboBox>
#include <functional>
#include <optional>

namespace plat {

class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    std::function<void()> OnChange;
    // Asks the operator for a custom colour, starting from the current one;
    // empty when the operator cancels. The default shows the colour dialog.
    std::function<std::optional<TColor>(TColor current)> PickCustomColor;

    TColor selected() const { return m_selected; }
    // Shows the colour: its named item, else the custom item holding it.
    void setSelected(TColor color);

    // The item of the custom colour (0) and its caption.
    static constexpr int kCustomItem = 0;
    static const char* customCaption() { return "Custom..."; }

private:
    void picked(int index);
    void setCustom(TColor color);

    TColor m_selected = clBlack;
};

} // namespace plat
