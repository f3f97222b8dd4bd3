/*
 * Checks plat::Memo, a plain-text box handled as a list of lines. The tests cover how text splits
 * into lines, index errors, OnChange on edits, keeping only the newest lines, and its background
 * and text colours.
 */
#include "platform/Exceptions.h"
#include "widgets/Memo.h"
#include "widgets/QtColor.h"

#include <gtest/gtest.h>

using plat::Memo;

TEST(Memo, LinesOfAText)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},          // a trailing line break starts no line
        {"a\nb", {"a", "b"}},
        {"a\n\n", {"a", ""}},    // an empty line before the last break counts
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        Memo m;
        m.setPlainText(c.text);
        // One line is counted per break plus an unbroken tail, so "a\n\n" has two lines and empty
        // text has none.
        EXPECT_EQ(m.lineCount(), c.lines.size()) << c.text.toStdString();
        EXPECT_EQ(m.lines(), c.lines) << c.text.toStdString();
    }
}

TEST(Memo, LineOutsideTheListRaisesListIndexError)
{
    Memo m;
    // line() throws for any index outside 0..lineCount()-1, while deleteLine ignores such an
    // index.
    EXPECT_THROW(m.line(0), plat::ListIndexError);
    m.addLine("GGA");
    EXPECT_EQ(m.line(0), "GGA");
    EXPECT_THROW(m.line(1), plat::ListIndexError);
    EXPECT_THROW(m.line(-1), plat::ListIndexError);
}

TEST(Memo, AddDeleteAndClearRunOnChange)
{
    Memo m;
    int changes = 0;
    m.OnChange = [&] { ++changes; };
    m.addLine("one");
    m.addLine("two");
    EXPECT_EQ(m.toPlainText(), "one\ntwo\n");
    EXPECT_EQ(changes, 2);

    m.setPlainText("x"); // a last line without a break: the new one goes behind a break
    m.addLine("y");
    EXPECT_EQ(m.lines(), QStringList({"x", "y"}));
    m.addLine("z");
    EXPECT_EQ(m.lines(), QStringList({"x", "y", "z"}));

    const int before = changes;
    m.deleteLine(0);
    EXPECT_EQ(m.lines(), QStringList({"y", "z"}));
    m.deleteLine(1);
    EXPECT_EQ(m.lines(), QStringList({"y"}));
    m.deleteLine(5); // outside: nothing
    EXPECT_EQ(m.lines(), QStringList({"y"}));
    m.clear();
    EXPECT_EQ(m.lineCount(), 0);
    // The two deletions that changed text and the clear give at least three; EXPECT_GE allows an
    // edit to run OnChange more than once.
    EXPECT_GE(changes, before + 3);
}

TEST(Memo, KeepingTheNewestLines)
{
    Memo m;
    for (int i = 0; i < 105; ++i) {
        m.addLine(QString::number(i));
        while (m.lineCount() > 100)
            m.deleteLine(0);
    }
    EXPECT_EQ(m.lineCount(), 100);
    EXPECT_EQ(m.line(0), "5");
    EXPECT_EQ(m.line(99), "104");
}

TEST(Memo, SetLinesEndsEveryLine)
{
    Memo m;
    m.setLines({"1500.00", "1501.25"});
    EXPECT_EQ(m.toPlainText(), "1500.00\n1501.25\n");
    EXPECT_EQ(m.lineCount(), 2);
    // Lines do not wrap, so each stored line shows as one row.
    EXPECT_EQ(m.lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST(Memo, ColourBehindTheText)
{
    Memo m;
    for (TColor c : {clRed, clWhite, clBlack}) {
        m.setColor(c);
        EXPECT_EQ(m.color(), c);
        EXPECT_EQ(m.palette().color(QPalette::Base), plat::toQColor(c));
    }
}

TEST(Memo, TextKeepsItsOwnColourWhereItReads)
{
    Memo m;
    m.setColor(clBlack);
    m.setTextColor(clLime);
    struct Case {
        TColor background, shown;
    };
    // textColor stays lime throughout, but the palette shows lime only on black; on white and red
    // the text is drawn black, and lime returns with black.
    const Case cases[] = {{clBlack, clLime}, {clWhite, clBlack}, {clRed, clBlack}, {clBlack, clLime}};
    for (const Case& c : cases) {
        m.setColor(c.background);
        EXPECT_EQ(m.textColor(), clLime);
        EXPECT_EQ(m.palette().color(QPalette::Text), plat::toQColor(c.shown)) << plat::colorToString(c.background);
    }
}
