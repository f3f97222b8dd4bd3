/*
 * Checks plat::NumberBox, which attaches to an existing QLineEdit, reads its text as a decimal or
 * whole number and paints it red while the text cannot be read. It also keeps a finished value.
 * Text the program sets while the box lacks focus finishes at once. Text the operator types
 * finishes only on Return or when the focus leaves, and unreadable text never replaces the last
 * finished value. NumberForm supplies a real focused window, paintedBase reads the colour actually
 * drawn, and ActiveStyle restores the style the tests switch through.
 */
#include "widgets/NumberBox.h"
#include "widgets/ThemeManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>

using plat::NumberBox;

namespace {

// The colour of the box's background as it is painted, right of its text.
QColor paintedBase(QLineEdit* edit)
{
    // The pixel is 5 px from the right edge at mid height, clear of the short left-aligned texts
    // used, so it shows the background.
    return edit->grab().toImage().pixelColor(edit->width() - 5, edit->height() / 2);
}

double relativeLuminance(const QColor& c)
{
    // The sRGB-to-linear conversion and luminance weights used for the WCAG contrast ratio.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// A shown, active window with the number box and another edit to leave it for.
struct NumberForm {
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    NumberBox* number;

    explicit NumberForm(NumberBox::Kind kind = NumberBox::Kind::Decimal)
    {
        edit->setText("0.5");
        // The box is attached after the text is set, so 0.5 becomes its first finished value.
        number = new NumberBox(edit, "Shallow Water", kind);
        edit->setGeometry(0, 0, 120, 24);
        other->setGeometry(0, 30, 120, 24);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
    // Keys as the operator types them into the box, which has the focus.
    void type(const QString& keys)
    {
        edit->setFocus();
        for (QChar c : keys) {
            // Key_unknown with a text still inserts the character, so any string can be typed
            // without key codes.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    void press(Qt::Key key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(edit, &e);
    }
};

struct ActiveStyle {
    QString before = plat::ThemeManager::activeStyleName();
    // Puts back the style that was in force before the test, whatever styles the test applied.
    ~ActiveStyle() { plat::ThemeManager::apply(before); }
};

} // namespace

TEST(NumberBox, ATextThatCannotBeReadTurnsTheBoxRedInEveryStyleUntilItCanBe)
{
    ActiveStyle restore;
    NumberForm form;
    for (const char* style : {"Windows", "Light", "Dark", "Slate"}) {
        SCOPED_TRACE(style);
        ASSERT_TRUE(plat::ThemeManager::apply(style));
        QApplication::processEvents(); // the style's colours reach the controls
        const QColor base = QApplication::palette().color(QPalette::Base);
        form.edit->setText("20.5");
        EXPECT_EQ(paintedBase(form.edit), base);
        // A comma, empty text, a word and a second point are all unreadable in a decimal box.
        for (const char* text : {"20,5", "", "abc", "1.5.2"}) {
            form.edit->setText(text);
            EXPECT_EQ(paintedBase(form.edit), NumberBox::unreadableBase()) << text;
            EXPECT_EQ(form.edit->palette().color(QPalette::Text), NumberBox::unreadableText());
        }
        form.edit->setText("-3");
        QApplication::processEvents();
        EXPECT_EQ(paintedBase(form.edit), base) << "the style's own colours again";
        EXPECT_EQ(form.edit->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    }
    // A style chosen while the box is red leaves it red, and its colours come back after.
    form.edit->setText("x");
    // The new style's palette must not overwrite the red of a box whose text is still unreadable.
    ASSERT_TRUE(plat::ThemeManager::apply("Light"));
    QApplication::processEvents();
    EXPECT_EQ(paintedBase(form.edit), NumberBox::unreadableBase());
    form.edit->setText("2");
    QApplication::processEvents();
    EXPECT_EQ(paintedBase(form.edit), QApplication::palette().color(QPalette::Base));
    // Black on the red reads (4.5:1 at least).
    const double red = relativeLuminance(NumberBox::unreadableBase()), black = relativeLuminance(NumberBox::unreadableText());
    // WCAG contrast ratio: the lighter luminance plus 0.05 over the darker plus 0.05.
    EXPECT_GE((red + 0.05) / (black + 0.05), 4.5);
}

TEST(NumberBox, TheFinishedEntryIsTheProgramsTextOrTheOneTheOperatorLeavesTheBoxWith)
{
    NumberForm form;
    EXPECT_EQ(form.number->finished(), 0.5) << "the text it was made with";
    form.other->setFocus();
    form.edit->setText("20"); // the program, the box without the focus
    EXPECT_EQ(form.number->finished(), 20);

    form.edit->setFocus();
    ASSERT_TRUE(form.edit->hasFocus());
    form.edit->selectAll();
    form.type("1");
    // value() reads the current text while finished() stays at the last finished entry, 20.
    EXPECT_EQ(form.number->value(), 1) << "a number while it is typed";
    EXPECT_EQ(form.number->finished(), 20);
    form.type(",5");
    EXPECT_EQ(form.number->value(), std::nullopt);
    EXPECT_EQ(form.number->finished(), 20) << "not the 1 typed on the way";
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.number->finished(), 20) << "a text that cannot be read finishes nothing";
    form.other->setFocus();
    EXPECT_EQ(form.number->finished(), 20);

    form.edit->setFocus();
    form.edit->selectAll();
    form.type("1.5");
    EXPECT_EQ(form.number->finished(), 20);
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.number->finished(), 1.5);
    form.edit->selectAll();
    form.type("3");
    form.other->setFocus(); // leaving the box finishes the entry too
    EXPECT_EQ(form.number->finished(), 3);
}

TEST(NumberBox, AWholeNumberBoxTakesNoDecimals)
{
    NumberForm form(NumberBox::Kind::Whole);
    EXPECT_EQ(form.number->finished(), std::nullopt) << "0.5 is no whole number";
    form.other->setFocus();
    form.edit->setText("12");
    EXPECT_EQ(form.number->value(), 12);
    form.edit->setText("2.5");
    EXPECT_EQ(form.number->value(), std::nullopt);
    EXPECT_EQ(paintedBase(form.edit), NumberBox::unreadableBase());
    // The unreadable 2.5 leaves the finished value at 12, the last readable text the program set.
    EXPECT_EQ(form.number->finished(), 12);
    // of() finds the NumberBox attached to an edit and gives null for an edit without one.
    EXPECT_EQ(NumberBox::of(form.edit), form.number);
    EXPECT_EQ(NumberBox::of(form.other), nullptr);
}

// The text in force is the box's own while it can stand, else the last finished
// entry's; in a box whose empty text means "not set", empty can stand too.
TEST(NumberBox, TheTextInForceIsTheLastThatCouldStand)
{
    struct Case {
        const char* what;
        NumberBox::Kind kind;
        NumberBox::Empty empty;
        const char* first;                 // the design value
        const char* stored;                // what the program puts in (a stored value)
        bool acceptable;
        std::optional<QString> inForce;
    };
    const Case cases[] = {
        {"a number stored", NumberBox::Kind::Decimal, NumberBox::Empty::NoNumber, "100", "27.5", true, "27.5"},
        {"a comma stored by hand", NumberBox::Kind::Decimal, NumberBox::Empty::NoNumber, "100", "27,5", false, "100"},
        {"empty is no number", NumberBox::Kind::Decimal, NumberBox::Empty::NoNumber, "100", "", false, "100"},
        {"a whole number box and a decimal", NumberBox::Kind::Whole, NumberBox::Empty::NoNumber, "9600", "27.5", false,
         "9600"},
        {"not set", NumberBox::Kind::Decimal, NumberBox::Empty::NotSet, "", "", true, ""},
        {"not set, then a word", NumberBox::Kind::Decimal, NumberBox::Empty::NotSet, "", "abc", false, ""},
        {"blanks are not set", NumberBox::Kind::Decimal, NumberBox::Empty::NotSet, "", "  ", true, "  "},
        {"no design value", NumberBox::Kind::Decimal, NumberBox::Empty::NoNumber, "", "abc", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* edit = new QLineEdit(&window);
        edit->setText(c.first);
        auto* number = new NumberBox(edit, "Central Meridian", c.kind, c.empty);
        edit->setText(c.stored);
        // The stored text counts only if it can stand; otherwise the design value stays in force,
        // and an unreadable design value leaves nothing in force.
        EXPECT_EQ(number->acceptable(), c.acceptable);
        EXPECT_EQ(number->textInForce(), c.inForce);
        // The red background shows exactly when the text is not acceptable.
        EXPECT_EQ(paintedBase(edit) == NumberBox::unreadableBase(), !c.acceptable);
    }
}
