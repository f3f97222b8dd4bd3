/*
 * Tests runtime translation through the global TranslationManager, which loads a tr.json that the
 * tests write. TranslateForm translates the window title and the captions of labels, group boxes,
 * the several button kinds, check and radio boxes, labeled-edit labels, tab sheets, menus,
 * actions, hints and colour names. Edit texts, panel captions, tool-button texts and windows of
 * their own are left as they are. Going back to English and translating again restores every
 * original, and pattern and runtime captions are rebuilt in the current language. Each test puts
 * TranslationManager back to nullptr at its end.
 */
#include "app/RuntimeTranslation.h"

#include "values/Shared.h"
#include "app/TranslationManager.h"
#include "widgets/ColorBox.h"
#include "widgets/Controls.h"
#include "widgets/StatusBar.h"
#include "platform/Locations.h"
#include "support/TestDirs.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Writes the Languages folder below the test program folder, which is where SetLanguage("tr") is
// expected to find tr.json.
void writeTurkish(const QByteArray& json)
{
    const QString folder = QString::fromStdString(testsupport::TestDirs::programDir()) + "/Languages/";
    QDir().mkpath(folder);
    QFile f(folder + "tr.json");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(json);
}

// A window with one control of every kind that matters.
struct Window {
    // form is declared first because every member below is initialised with it or one of its
    // children as parent, and members are built in declaration order; the children are deleted
    // with form through Qt parent ownership.
    QMainWindow form;
    plat::Label* label = new plat::Label("Speed", &form);
    plat::Panel* panel = new plat::Panel(&form);
    plat::GroupBox* group = new plat::GroupBox("Alert", panel);
    plat::Button* button = new plat::Button("Close", group);
    plat::BitBtn* bitBtn = new plat::BitBtn("Cancel", group);
    plat::SpeedButton* speed = new plat::SpeedButton("Graph", group);
    plat::CheckBox* check = new plat::CheckBox("Visible", group);
    plat::RadioButton* radio = new plat::RadioButton("Manual", group);
    plat::Edit* edit = new plat::Edit(group);
    plat::LabeledEdit* labeled = new plat::LabeledEdit("Spacing", group);
    plat::ToolButton* tool = new plat::ToolButton("Open", &form);
    plat::PageControl* pages = new plat::PageControl(&form);
    plat::TabSheet* sheet = pages->addSheet("Screenshot");
    plat::Label* onSheet = new plat::Label("Time", sheet);
    QMenu* file = form.menuBar()->addMenu("File");
    QAction* save = file->addAction("Save");
    QMenu* zoom = file->addMenu("Zoom");
    QAction* zoomIn = zoom->addAction("In");
    // A popup menu not on the menu bar, still reached through the form, as the Defaults check
    // shows.
    QMenu* popup = new QMenu(&form);
    QAction* defaults = popup->addAction("Defaults");
    // A dialog made with the form as parent is a window of its own, which TranslateForm on the
    // form must not enter.
    QDialog* toolWindow = new QDialog(&form);
    plat::Label* inToolWindow = new plat::Label("Speed", toolWindow);

    Window()
    {
        form.setWindowTitle("Settings");
        // The dictionary does have Open, so these three staying Open shows that their kinds are
        // skipped, not that a key was missing.
        panel->setCaption("Open");
        edit->setText("Open");
        labeled->setText("Open");
    }
};

// Every English caption used by Window has an entry here, so a control left in English was passed
// over because of its kind.
const QByteArray TurkishFile = "{\"Alert\": \"Uyar\xC4\xB1\", \"Cancel\": \"\xC4\xB0ptal\", \"Close\": \"Kapat\","
                               " \"Defaults\": \"Varsay\xC4\xB1lanlar\", \"File\": \"Dosya\", \"Graph\": \"Grafik\","
                               " \"In\": \"Yak\xC4\xB1nla\xC5\x9F\", \"Manual\": \"Elle\", \"Open\": \"A\xC3\xA7\","
                               " \"Save\": \"Kaydet\", \"Screenshot\": \"Ekran G\xC3\xB6r\xC3\xBCnt\xC3\xBCs\xC3\xBC\","
                               " \"Settings\": \"Ayarlar\", \"Spacing\": \"Aral\xC4\xB1k\", \"Speed\": \"H\xC4\xB1z\","
                               " \"Time\": \"Zaman\", \"Visible\": \"G\xC3\xB6r\xC3\xBCn\xC3\xBCr\", \"Zoom\": \"Yak\xC4\xB1nla\xC5\x9Ft\xC4\xB1rma\"}";

// The expected Turkish texts are given as UTF-8 bytes; this turns them into QString for comparing
// with the captions.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(RuntimeTranslation, FormCaptionsOfTheCaptionKindsOnly)
{
    writeTurkish(TurkishFile);
    TTranslationManager m;
    // The global is set before SetLanguage and TranslateForm, which look the dictionary up through
    // it.
    TranslationManager = &m;
    Window w;
    m.SetLanguage("tr");
    TranslateForm(&w.form);

    EXPECT_EQ(w.form.windowTitle(), "Ayarlar");
    EXPECT_EQ(w.label->text(), u("H\xC4\xB1z"));
    EXPECT_EQ(w.group->title(), u("Uyar\xC4\xB1"));
    EXPECT_EQ(w.button->text(), "Kapat");
    EXPECT_EQ(w.bitBtn->text(), u("\xC4\xB0ptal"));
    EXPECT_EQ(w.speed->text(), "Grafik");
    EXPECT_EQ(w.check->text(), u("G\xC3\xB6r\xC3\xBCn\xC3\xBCr"));
    EXPECT_EQ(w.radio->text(), "Elle");
    EXPECT_EQ(w.labeled->labelText(), u("Aral\xC4\xB1k"));
    EXPECT_EQ(w.sheet->caption(), u("Ekran G\xC3\xB6r\xC3\xBCnt\xC3\xBCs\xC3\xBC"));
    EXPECT_EQ(w.onSheet->text(), "Zaman");
    EXPECT_EQ(w.file->title(), "Dosya");
    EXPECT_EQ(w.save->text(), "Kaydet");
    EXPECT_EQ(w.zoom->title(), u("Yak\xC4\xB1nla\xC5\x9Ft\xC4\xB1rma"));
    EXPECT_EQ(w.zoomIn->text(), u("Yak\xC4\xB1nla\xC5\x9F"));
    EXPECT_EQ(w.defaults->text(), u("Varsay\xC4\xB1lanlar"));
    // Data and the captions of other kinds stay as they are.
    EXPECT_EQ(w.edit->text(), "Open");
    EXPECT_EQ(w.labeled->text(), "Open");
    EXPECT_EQ(w.panel->caption(), "Open");
    EXPECT_EQ(w.tool->text(), "Open");
    // A window of its own is translated on its own.
    EXPECT_EQ(w.inToolWindow->text(), "Speed");

    // Translating again under en restores every English caption, so each control's original text
    // survives the earlier translation.
    m.SetLanguage("en");
    TranslateForm(&w.form);
    EXPECT_EQ(w.form.windowTitle(), "Settings");
    EXPECT_EQ(w.label->text(), "Speed");
    EXPECT_EQ(w.labeled->labelText(), "Spacing");
    EXPECT_EQ(w.zoomIn->text(), "In");
    EXPECT_EQ(w.sheet->caption(), "Screenshot");
    TranslationManager = nullptr;
}

TEST(RuntimeTranslation, MenuItemsAndTreesAndNoDictionary)
{
    writeTurkish(TurkishFile);
    Window w;
    TranslateForm(&w.form); // no dictionary yet: nothing happens
    // TranslateMenuItem also does nothing while no dictionary is set.
    TranslateMenuItem(w.file->menuAction());
    EXPECT_EQ(w.form.windowTitle(), "Settings");
    EXPECT_EQ(w.file->title(), "File");

    TTranslationManager m;
    TranslationManager = &m;
    m.SetLanguage("tr");
    // Translating the menu's action reaches its submenu and that submenu's actions, but nothing
    // outside the menu.
    TranslateMenuItem(w.file->menuAction());
    EXPECT_EQ(w.file->title(), "Dosya");
    EXPECT_EQ(w.zoomIn->text(), u("Yak\xC4\xB1nla\xC5\x9F"));
    EXPECT_EQ(w.label->text(), "Speed"); // only the menu

    // TranslateControlTree covers the given widget and its descendants only.
    TranslateControlTree(w.group);
    EXPECT_EQ(w.button->text(), "Kapat");
    EXPECT_EQ(w.label->text(), "Speed"); // outside the tree
    // A null root is accepted.
    TranslateControlTree(nullptr);
    TranslationManager = nullptr;
}

TEST(RuntimeTranslation, CharactersOutsideTheCodePageAreLostInEnglishToo)
{
    setenv("OVX_CODEPAGE", "1252", 1);
    plat::Locations::reload();
    TTranslationManager m;
    TranslationManager = &m;
    // No language is set, yet the caption passes through the code page, and the character outside
    // it comes back as '?'.
    plat::Label label(u("Ba\xC5\x9Fla"));
    TranslateControlTree(&label);
    EXPECT_EQ(label.text(), "Ba?la");
    TranslationManager = nullptr;
    unsetenv("OVX_CODEPAGE");
    plat::Locations::reload();
}

// Hints, colour names and captions made from a pattern go to Turkish and back.
TEST(RuntimeTranslation, HintsColourNamesAndPatternCaptionsFollowTheLanguage)
{
    // A small dictionary that has the Blue and Custom entries but lacks the other colour names the
    // box lists.
    writeTurkish("{\"Blue\": \"Mavi\", \"Custom...\": \"\xC3\x96zel...\","
                 " \"Zoom In\": \"Yak\xC4\xB1nla\xC5\x9Ft\xC4\xB1r\", \"Route: %1 points\": \"Rota: %1 nokta\","
                 " \"SV: %1 m/s  Depth: %2 m\": \"SV: %1 m/s  Derinlik: %2 m\"}");
    QWidget form;
    auto* tool = new plat::ToolButton(&form);
    tool->setToolTip("Zoom In");
    auto* colors = new plat::ColorBox(&form);
    colors->setSelected(clBlue);
    auto* status = new plat::Label(&form);
    auto* button = new plat::Button(&form);
    auto* bar = new plat::StatusBar(&form);
    bar->addPanel();
    // Without a dictionary the pattern is filled in untranslated; the pattern itself is kept, so a
    // later TranslateForm rebuilds the caption in the language then current.
    SetCaptionPattern(status, "Route: %1 points", {"3"}); // no dictionary yet: the pattern as it is
    EXPECT_EQ(status->text(), "Route: 3 points");
    SetPanelPattern(bar, 0, "Route: %1 points", {"4"});
    // A caption the window chooses by the language code itself.
    auto* twin = new plat::Button(&form);
    // SetRuntimeCaption keeps the function and calls it again at each translation; here the
    // function reads CurrentLanguage itself.
    SetRuntimeCaption(twin, [] { return TranslationManager && TranslationManager->CurrentLanguage != "en" ? "Tek" : "Single"; });
    EXPECT_EQ(twin->text(), "Single");

    TTranslationManager m;
    TranslationManager = &m;
    m.SetLanguage("tr");
    // With a dictionary already set, the pattern is translated at once, and %1 and %2 are filled
    // from the list in order.
    SetCaptionPattern(button, "SV: %1 m/s  Depth: %2 m", {"1500.0", "2.5"});
    EXPECT_EQ(button->text(), u("SV: 1500.0 m/s  Derinlik: 2.5 m"));
    TranslateForm(&form);
    EXPECT_EQ(tool->toolTip(), u("Yak\xC4\xB1nla\xC5\x9Ft\xC4\xB1r"));
    // Only the item names change: the selected colour keeps its value after its displayed name
    // becomes Turkish.
    EXPECT_EQ(colors->itemText(plat::ColorBox::kCustomItem), u("\xC3\x96zel..."));
    EXPECT_EQ(colors->currentText(), "Mavi");
    EXPECT_EQ(colors->selected(), clBlue);
    EXPECT_EQ(status->text(), "Rota: 3 nokta");
    EXPECT_EQ(bar->panelText(0), "Rota: 4 nokta");
    EXPECT_EQ(twin->text(), "Tek");

    m.SetLanguage("en");
    TranslateForm(&form);
    EXPECT_EQ(tool->toolTip(), "Zoom In");
    EXPECT_EQ(colors->currentText(), "Blue");
    EXPECT_EQ(status->text(), "Route: 3 points");
    EXPECT_EQ(bar->panelText(0), "Route: 4 points");
    EXPECT_EQ(twin->text(), "Single");
    // The button, given its pattern under Turkish, also returns to English, so the pattern is kept
    // in English and translated at each use.
    EXPECT_EQ(button->text(), "SV: 1500.0 m/s  Depth: 2.5 m");
    // The colour names this small file lacks were listed; the next test starts without them.
    QFile::remove(QString::fromStdString(m.LanguagesFolder) + "missing.log");
    TranslationManager = nullptr;
}
