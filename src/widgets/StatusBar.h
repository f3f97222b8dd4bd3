#pragma once
// A status bar of panels side by side, each with a text and a width in pixels.
// The last panel reaches to the right edge. OnClick runs when the operator
// releases the left button over the bar, OnDblClick on a double click (the
// release that ends a double click is no second click); clickPos() tells where
// the last of them happened, in the bar's coordinates.
//
// A panel's text may be made by a function the program gives (a text in the
// language in use, made from its values): the bar keeps the function until the
// panel gets a plain text, and remakePanelTexts() makes every kept text again.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace plat {

class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    int panelCount() const { return int(m_panels.size()); }
    // Appends a panel; returns its index.
    int addPanel(int width = 50, const QString& text = QString());
    // An index outside the panels reads an empty text and width 0, and writes nothing.
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    // The text `make` gives now, made again by each remakePanelTexts().
    void makePanelText(int index, std::function<QString()> make);
    void remakePanelTexts();
    int panelWidth(int index) const;
    void setPanelWidth(int index, int width);

    // The sum of the widths of the panels before this one.
    int panelLeft(int index) const;
    // The panel under x: the one whose left edge is at or before x and whose right
    // edge is after it; the last panel takes everything to its right; -1 left of
    // the bar or when there are no panels.
    int panelAt(int x) const;
    // The width of the text in the bar's font.
    int textWidth(const QString& text) const;

    QPoint clickPos() const { return m_clickPos; }

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Panel {
        QString text;
        int width = 50;
        std::function<QString()> make; // empty for a plain text
    };
    void showText(int index, const QString& text);
    bool valid(int index) const { return index >= 0 && index < panelCount(); }

    std::vector<Panel> m_panels;
    QPoint m_clickPos;
    bool m_afterDoubleClick = false;
};

} // namespace plat
