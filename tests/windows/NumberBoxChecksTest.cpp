// A window's confirmation and its leaving with number boxes whose text is no number.
#include "NavTestSupport.h"

#include "app/RuntimeTranslation.h"
#include "app/TranslationManager.h"
#include "widgets/Controls.h"
#include "widgets/Dialogs.h"
#include "widgets/NumberBox.h"
#include "windows/NumberBoxChecks.h"

#include <QApplication>
#include <gtest/gtest.h>

using plat::NumberBox;

namespace {

// A window with two tabs of groups: a datum's parameters (empty means "not set"), a
// port's rate (a whole number) and a spacing.
struct Form {
    // The window owns every widget below through Qt parenting. Members are initialised in the
    // order they are declared, so tabs exists before its sheets, and the sheets exist before the
    // groups and edits placed on them.
    QWidget window;
    plat::PageControl* tabs = new plat::PageControl(&window);
    plat::TabSheet* first = tabs->addSheet("GPS Settings");
    plat::TabSheet* second = tabs->addSheet("Godetic Parameters");
    plat::GroupBox* port = new plat::GroupBox("GPS Port Settings", first);
    plat::GroupBox* tm = new plat::GroupBox("TM Parameters", second);
    plat::Edit* rate = new plat::Edit(port);
    plat::Edit* spacing = new plat::Edit(first);
    plat::Edit* meridian = new plat::Edit(tm);
    plat::Edit* factor = new plat::Edit(tm);

    Form()
    {
        rate->setText("9600");
        spacing->setText("100");
        // The rate box takes only whole numbers and the spacing box keeps the default kind.
        // Meridian and factor use Empty::NotSet, so their empty texts count as "not set" rather
        // than unreadable, which the first check in each test relies on.
        new NumberBox(rate, "Baud Rate", NumberBox::Kind::Whole);
        new NumberBox(spacing, "Grid Spacing X");
        new NumberBox(meridian, "Central Meridian", NumberBox::Kind::Decimal, NumberBox::Empty::NotSet);
        new NumberBox(factor, "Scale Factor", NumberBox::Kind::Decimal, NumberBox::Empty::NotSet);
        // Spacing sits at y 140, below the port group that ends at 4 + 100 = 104, so it lies on
        // the sheet itself; that is why its message names only the tab and not a group.
        tabs->setGeometry(0, 0, 400, 300);
        port->setGeometry(4, 4, 200, 100);
        rate->setGeometry(8, 30, 100, 22);
        spacing->setGeometry(8, 140, 100, 22);
        tm->setGeometry(4, 4, 200, 120);
        meridian->setGeometry(8, 30, 100, 22);
        factor->setGeometry(8, 60, 100, 22);
        // The window has to be shown and active with its events processed, or hasFocus and the tab
        // switch could not be observed.
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
};

} // namespace

TEST(NumberBoxChecks, AConfirmationIsRefusedNamingTheFirstBoxByTabGroupAndCaption)
{
    plat::TestDialogs dialogs;
    Form form;
    EXPECT_FALSE(RefuseUnreadableNumbers(form.tabs)) << "empty parameters are not set, not refused";
    EXPECT_TRUE(dialogs.shown.empty());

    // Two boxes are unreadable at once, spacing on the first tab and meridian on the second; only
    // the first one in tab order is reported.
    form.meridian->setText("27,5");
    form.spacing->setText("abc");
    ASSERT_EQ(form.tabs->currentWidget(), form.first);
    // A true result means the confirmation is refused, and exactly one dialog is raised per
    // refusal.
    EXPECT_TRUE(RefuseUnreadableNumbers(form.tabs));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.toStdString(),
              "GPS Settings > Grid Spacing X: \"abc\" is not a number (\".\" separates the decimals, as in 27.5). "
              "Nothing was stored.");
    // The refused box takes the focus with its whole text selected, ready to be typed over.
    EXPECT_TRUE(form.spacing->hasFocus());
    EXPECT_EQ(form.spacing->selectedText(), "abc");

    // Once spacing reads as a number, the next unreadable box is meridian, whose path runs tab >
    // group > caption.
    form.spacing->setText("25");
    EXPECT_TRUE(RefuseUnreadableNumbers(form.tabs));
    EXPECT_EQ(dialogs.shown.back().text.toStdString(),
              "Godetic Parameters > TM Parameters > Central Meridian: \"27,5\" is not a number (\".\" separates the "
              "decimals, as in 27.5). Nothing was stored.");
    EXPECT_EQ(form.tabs->currentWidget(), form.second) << "its tab comes to the front";
    EXPECT_TRUE(form.meridian->hasFocus());

    form.meridian->setText("27.5");
    // A comma in a whole-number box gets the whole-number wording, without the hint about the
    // decimal point.
    form.rate->setText("27,5");
    EXPECT_TRUE(RefuseUnreadableNumbers(form.tabs));
    EXPECT_EQ(dialogs.shown.back().text.toStdString(),
              "GPS Settings > GPS Port Settings > Baud Rate: \"27,5\" is not a whole number. Nothing was stored.");

    // A box the operator cannot change (a locked tab) keeps what it holds.
    form.first->setEnabled(false);
    // Rate's "27,5" is now on a disabled tab, meridian holds "27.5" and factor is still empty (not
    // set), so nothing is left to refuse.
    EXPECT_FALSE(RefuseUnreadableNumbers(form.tabs));
    // The list overload checks only the widgets it is given, so here only the second sheet is
    // searched.
    EXPECT_FALSE(RefuseUnreadableNumbers(QList<QWidget*>{form.second}));
}

TEST(NumberBoxChecks, LeavingPutsBackTheValuesInForceAndTellsWhich)
{
    plat::TestDialogs dialogs;
    Form form;
    // Moving the focus from rate to spacing makes 19200 the value in force; the texts set
    // afterwards change no value in force, because the focus never leaves those boxes.
    form.rate->setFocus();
    form.rate->setText("19200");
    form.spacing->setFocus(); // the operator leaves the box: 19200 is in force
    form.rate->setText("27,5");
    form.meridian->setText("abc");
    form.factor->setText("0.9996");
    // True means the leaving is allowed. A single dialog lists each box that was put back, one per
    // line, in tab order.
    EXPECT_TRUE(PutBackUnreadableNumbers(form.tabs));
    EXPECT_EQ(form.rate->text(), "19200");
    // Meridian never held a number in force and is NotSet, so it goes back to empty, while the
    // readable factor keeps its text.
    EXPECT_EQ(form.meridian->text(), "");
    EXPECT_EQ(form.factor->text(), "0.9996");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.toStdString(),
              "GPS Settings > GPS Port Settings > Baud Rate: \"27,5\" is not a whole number; 19200 is put back.\n"
              "Godetic Parameters > TM Parameters > Central Meridian: \"abc\" is not a number (\".\" separates the "
              "decimals); the box is empty again.");

    dialogs.shown.clear();
    // Everything now reads, so the leaving is allowed and no dialog is raised.
    EXPECT_TRUE(PutBackUnreadableNumbers(form.tabs));
    EXPECT_TRUE(dialogs.shown.empty()) << "nothing to put back, nothing told";

    // A box that never held a number has nothing to put back: the leaving is refused.
    QWidget window;
    auto* sv = new plat::Edit(&window);
    // This box keeps the default empty handling and never held a value, so its empty text has
    // nothing to be put back to; the leaving is refused with the confirmation's wording.
    new NumberBox(sv, "SV");
    window.show();
    EXPECT_FALSE(PutBackUnreadableNumbers(&window));
    EXPECT_EQ(dialogs.shown.back().text.toStdString(),
              "SV: \"\" is not a number (\".\" separates the decimals, as in 27.5). Nothing was stored.");
}

// In Turkish the box is named as the Turkish window shows it, and the message is Turkish.
TEST_F(NavWindow, NumberBoxChecks_TheMessageIsInTheLanguageShown)
{
    navtest::installTurkish();
    TranslationManager = new TTranslationManager;
    TranslationManager->SetLanguage("tr");
    plat::TestDialogs dialogs;
    Form form;
    // The captions are translated after the boxes exist, and the message is built from the
    // captions as the window shows them, so no English caption or phrase remains.
    TranslateControlTree(&form.window);
    form.meridian->setText("27,5");
    ASSERT_TRUE(RefuseUnreadableNumbers(form.tabs));
    const QString text = dialogs.shown.back().text;
    for (const char* english : {"Godetic Parameters", "TM Parameters", "Central Meridian", "is not a number"})
        EXPECT_FALSE(text.contains(english)) << text.toStdString();
    EXPECT_TRUE(text.contains(TranslatedText("Central Meridian"))) << text.toStdString();
    // The operator's text is quoted as typed, comma included.
    EXPECT_TRUE(text.contains("\"27,5\"")) << text.toStdString();
}
