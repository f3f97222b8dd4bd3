#pragma once
// A multi-line text control without word wrap, with line access as the program
// uses it: the text is a list of lines where a trailing line break starts no line
// of its own ("a\nb\n" holds two lines, an empty memo none).
#include "platform/Color.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

namespace plat {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);

    // Runs on every change of the text, by the operator or by the program.
    std::function<void()> OnChange;
    std::function<void()> OnClick;
    // Mouse button code (1 left, 2 right, 4 middle), shift code (1 Shift, 2 Ctrl,
    // 4 Alt) and the position in the text area.
    std::function<void(int button, int shift, int x, int y)> OnMouseDown;
    std::function<void(int button, int shift, int x, int y)> OnMouseUp;

    int lineCount() const;
    // Line i; an index outside 0 .. lineCount()-1 raises ListIndexError.
    QString line(int i) const;
    // Appends a line at the end and scrolls it into view.
    void addLine(const QString& text);
    // Removes line i with its line break; an index outside the lines does nothing.
    void deleteLine(int i);
    QStringList lines() const;
    // Replaces the text by these lines, each ended by a line break.
    void setLines(const QStringList& lines);
    // The colour behind the text, and the text's own colour. The text is written in
    // its own colour while that reads on the colour behind it, else in black or white
    // (plat::readableTextOn).
    TColor color() const { return m_color; }
    void setColor(TColor color);
    TColor textColor() const { return m_textColor; }
    void setTextColor(TColor color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyColors();

    TColor m_color = clWindow;
    TColor m_textColor = clWindowText;
};

} // namespace plat
