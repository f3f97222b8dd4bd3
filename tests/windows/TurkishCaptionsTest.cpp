#include "app/RuntimeTranslation.h"
#include "values/Shared.h"
#include "windows/TranslationEditor.h"
#include "windows/Forms.h"
#include "windows/URunlines.h"
#include "windows/uTheme.h"
#include "windows/unavigation.h"
#include "app/TranslationManager.h"
#include "app/VarnekNumericKeypad.h"
#include "app/VarnekSimpleKeyboard.h"
#include "support/TestDirs.h"

#include "support/XvfbChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The shipped Turkish file, installed as the build installs it.
void installTurkish()
{
    const QString folder = QString::fromStdString(testsupport::TestDirs::programDir()) + "/Languages/";
    QDir().mkpath(folder);
    QFile::remove(folder + "tr.json");
    ASSERT_TRUE(QFile::copy(OVX_SOURCE_DIR "/resources/Languages/tr.json", folder + "tr.json"));
}

// The caption's width with the button's margins fits in the button.
void expectFits(const QAbstractButton* b)
{
    const int needed = b->fontMetrics().horizontalAdvance(b->text()) + 6;
    EXPECT_LE(needed, b->width()) << b->text().toStdString();
}

// The control is at least as wide as its caption needs.
void expectWideEnough(const QWidget* w)
{
    EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
}

} // namespace

TEST(TurkishCaptions, KeypadAndKeyboardKeysAreTranslatedAndFit)
{
    installTurkish();
    TTranslationManager m;
    TranslationManager = &m;
    m.SetLanguage("tr");
    QWidget owner;
    TVarnekNumericKeypad pad(&owner);
    TVarnekSimpleKeyboard kb(&owner);
    TranslateControlTree(&pad);
    TranslateControlTree(&kb);
    EXPECT_NE(pad.keys()[9]->text(), "Back");
    EXPECT_NE(kb.spaceKey()->text(), "Space");
    for (plat::SpeedButton* key : pad.keys())
        expectFits(key);
    for (plat::SpeedButton* key : {kb.shiftKey(), kb.backKey(), kb.spaceKey(), kb.enterKey()})
        expectFits(key);

    // A translated key still does its job and types no word.
    plat::Edit edit(&owner);
    owner.show();
    edit.setText("12");
    pad.Target = &edit;
    pad.keys()[9]->click();
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(m.Translate("Back"), pad.keys()[9]->text().toStdString());
    TranslationManager = nullptr;
}

TEST(TurkishCaptions, TranslationEditorCaptionsFit)
{
    installTurkish();
    TTranslationManager m;
    TranslationManager = &m;
    m.SetLanguage("tr");
    TfTranslationEditor ed;
    ed.show();
    EXPECT_EQ(ed.windowTitle().toStdString(), m.Translate("Translation Editor"));
    EXPECT_NE(ed.btSave->text(), "Save Changes");
    for (QWidget* w : std::initializer_list<QWidget*>{ed.LabelLanguage, ed.btReload, ed.btSave, ed.btAddKey})
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
    EXPECT_GT(ed.sgTranslations->rowCount(), 100);
    TranslationManager = nullptr;
}

// Every caption of the runline generator and the theme window, the status texts they
// set while running included, has its Turkish entry (no lookup reaches missing.log),
// and the translated captions fit. The route's point count is no dictionary entry.
TEST(TurkishCaptions, RunlineAndThemeWindowsAreTranslatedAndFit)
{
    installTurkish();
    TTranslationManager m;
    TranslationManager = &m;
    m.SetLanguage("tr");
    const QString missingLog = QString::fromStdString(m.LanguagesFolder) + "missing.log";
    QFile::remove(missingLog);
    {
        TFNav nav;
        TfRunline1 runlines(&nav);
        TfTheme theme(&nav);
        runlines.show();
        theme.show();
        const std::function<void()> statusSteps[] = {
            [] {},
            [&] { runlines.bDrawRoute->Click(); },
            [&] { runlines.SetRoute({{10, 10}}); },
            [&] { runlines.bClear->Click(); },
        };
        for (const auto& step : statusSteps) {
            step();
            TranslateForm(&runlines);
            const QLabel* status = runlines.lRouteStatus;
            EXPECT_LE(status->heightForWidth(status->width()), status->height()) << status->text().toStdString();
        }
        TranslateForm(&theme);
        EXPECT_EQ(runlines.windowTitle().toStdString(), m.Translate("Runline Generator"));
        EXPECT_NE(runlines.windowTitle(), "Runline Generator");
        EXPECT_EQ(theme.windowTitle().toStdString(), m.Translate("Theme Selection"));
        EXPECT_NE(theme.lInfo->text(), QString("Available themes: %1. Select to preview.")
                                           .arg(theme.lbThemeList->count()));
        for (const QWidget* w : std::initializer_list<const QWidget*>{
                 runlines.bDrawRoute, runlines.rbPerpendicular, runlines.rbParallel, runlines.bGenerate,
                 runlines.bClear, runlines.bClose, runlines.eSpacing->label(), runlines.eLength->label(),
                 theme.bSaveExit, theme.bCancel, theme.lInfo})
            expectWideEnough(w);
    }
    QFile missing(missingLog);
    EXPECT_FALSE(missing.exists()) << (missing.open(QIODevice::ReadOnly) ? missing.readAll().toStdString() : "");
    TranslationManager = nullptr;
    FNav = nullptr;
    fRunline1 = nullptr;
    fTheme = nullptr;
}

// The same checks on a real X server, whose fonts and metrics are those an operator
// sees: the test runs the three tests above again in a child process on Xvfb.
TEST(TurkishCaptions, FitAlsoOnAnXServer)
{
    testsupport::expectPassOnXvfb("TurkishCaptions.KeypadAndKeyboardKeysAreTranslatedAndFit:"
                                  "TurkishCaptions.TranslationEditorCaptionsFit:"
                                  "TurkishCaptions.RunlineAndThemeWindowsAreTranslatedAndFit",
                                  3);
}
