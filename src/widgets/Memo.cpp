/*
 * A plain text control without wrapping whose lines are its text blocks, except an empty last
 * block left by a trailing line break. lineCount bounds line, deleteLine and lines, while addLine
 * and setLines keep the trailing break. The colours are kept as TColor values and written into the
 * palette on each change. Mouse events reach the callbacks after the base handling.
 */
#include "widgets/Memo.h"

#include "platform/Exceptions.h"
#include "platform/MouseCodes.h"
#include "widgets/QtColor.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <string>

namespace plat {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange();
    });
}

int Memo::lineCount() const
{
    const QTextDocument* doc = document();
    const int blocks = doc->blockCount();
    // "a\nb\n" has three blocks, the last empty, giving 2; "a\nb" gives 2; an empty memo has one
    // empty block, giving 0.
    return doc->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

QString Memo::line(int i) const
{
    // Bounds come from lineCount, so the empty block after a final break is out of range.
    if (i < 0 || i >= lineCount())
        throw ListIndexError("List index out of bounds (" + std::to_string(i) + ")");
    return document()->findBlockByNumber(i).text();
}

void Memo::setColor(TColor color)
{
    m_color = color;
    applyColors();
}

void Memo::setTextColor(TColor color)
{
    m_textColor = color;
    applyColors();
}

void Memo::applyColors()
{
    const QColor background = toQColor(m_color);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, background);
    // readableTextOn picks the colour the text is drawn in against this background.
    pal.setColor(QPalette::Text, readableTextOn(toQColor(m_textColor), background));
    setPalette(pal);
}

void Memo::addLine(const QString& text)
{
    // Into an empty memo "x" goes in as "x\n"; after "a" without a break it goes in as "a\nx".
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // After a last line without a line break the new line gets a break in front
    // and none behind.
    if (document()->lastBlock().text().isEmpty())
        cursor.insertText(text + QLatin1Char('\n'));
    else
        cursor.insertText(QLatin1Char('\n') + text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void Memo::deleteLine(int i)
{
    if (i < 0 || i >= lineCount())
        return;
    const QTextBlock block = document()->findBlockByNumber(i);
    QTextCursor cursor(block);
    // Selects up to the next block's start so the line's break goes too; the last block has no
    // break, so only its text is removed.
    if (block.next().isValid())
        cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    else
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

QStringList Memo::lines() const
{
    QStringList result;
    const int n = lineCount();
    QTextBlock block = document()->firstBlock();
    for (int i = 0; i < n; ++i, block = block.next())
        result << block.text();
    return result;
}

void Memo::setLines(const QStringList& lines)
{
    // Each line ends with a break; an empty list gives empty text and so no lines.
    setPlainText(lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void Memo::mousePressEvent(QMouseEvent* event)
{
    QPlainTextEdit::mousePressEvent(event);
    if (OnMouseDown) {
        const QPoint p = event->position().toPoint();
        OnMouseDown(mouseButtonCode(event->button()), shiftCode(event->modifiers()), p.x(), p.y());
    }
}

void Memo::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(mouseButtonCode(event->button()), shiftCode(event->modifiers()), p.x(), p.y());
    // The release must fall inside the text area, so a drag that ends outside does not click.
    if (OnClick && event->button() == Qt::LeftButton && viewport()->rect().contains(p))
        OnClick();
}

} // namespace plat
