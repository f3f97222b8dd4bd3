// The program in Turkish as an operator uses it: Qt's own file dialog that File >
// Open shows, and the texts the windows set while they run (the clicked point in
// the status bar, the echogram's message, the NTRIP window's list items, the
// translation editor's column titles), after the language was chosen and again
// after the switch back to English.
#include "NavTestSupport.h"

#include "platform/Format.h"
#include "widgets/Dialogs.h"
#include "windows/Bathymetry.h"
#include "windows/URunlines.h"
#include "windows/USoundVelocity.h"
#include "windows/TranslationEditor.h"
#include "windows/uNTRIPSettings.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <functional>

using namespace navtest;

namespace {

// A text of Qt's file dialog: a label, or a column title of its file list.
struct QtText {
    const char* label; // the label's object name; none for a column title
    int column;
    const char* context;
    const char* english;
};

const QtText kQtTexts[] = {
    {"lookInLabel", 0, "QFileDialog", "Look in:"},
    {"fileNameLabel", 0, "QFileDialog", "File &name:"},
    {"fileTypeLabel", 0, "QFileDialog", "Files of type:"},
    {nullptr, 0, "QFileSystemModel", "Name"},
    {nullptr, 3, "QFileSystemModel", "Date Modified"},
};

struct ShownDialog {
    QString title;
    std::vector<QString> texts; // in the order of kQtTexts
};

// The file dialog File > Open shows, read while it is open, then cancelled.
ShownDialog openDialogOf(TFNav& nav)
{
    ShownDialog shown;
    QTimer::singleShot(0, qApp, [&shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown.title = dialog->windowTitle();
        const QAbstractItemModel* files = dialog->findChild<QTreeView*>("treeView")->model();
        for (const QtText& t : kQtTexts) {
            shown.texts.push_back(t.label ? dialog->findChild<QLabel*>(t.label)->text()
                                          : files->headerData(t.column, Qt::Horizontal).toString());
        }
        dialog->reject();
    });
    nav.Open1->trigger();
    return shown;
}

struct TurkishInUse : NavWindow {
    QTranslator qtTurkish; // Qt's Turkish, read on its own

    void SetUp() override
    {
        NavWindow::SetUp();
        installTurkish();
        ASSERT_TRUE(qtTurkish.load("qtbase_tr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            << "Qt's translations (qt6-translations-l10n) are missing";
    }

    QString turkish(const char* english) const { return plat::fromAnsi(TranslationManager->Translate(english)); }

    void expectTurkishDialog(const ShownDialog& shown)
    {
        EXPECT_EQ(shown.title, turkish("Dialog Open")) << shown.title.toStdString();
        EXPECT_NE(shown.title, "Dialog Open");
        ASSERT_EQ(shown.texts.size(), std::size(kQtTexts));
        for (std::size_t i = 0; i < shown.texts.size(); ++i) {
            const QString expected = qtTurkish.translate(kQtTexts[i].context, kQtTexts[i].english);
            EXPECT_EQ(shown.texts[i], expected) << kQtTexts[i].english << ": " << shown.texts[i].toStdString();
            EXPECT_NE(expected, QString(kQtTexts[i].english)) << "Qt's Turkish has the text";
        }
    }
    static void expectEnglishDialog(const ShownDialog& shown)
    {
        EXPECT_EQ(shown.title, "Dialog Open") << shown.title.toStdString();
        ASSERT_EQ(shown.texts.size(), std::size(kQtTexts));
        for (std::size_t i = 0; i < shown.texts.size(); ++i)
            EXPECT_EQ(shown.texts[i], kQtTexts[i].english) << shown.texts[i].toStdString();
    }

    // A left click on the map as the window system delivers it.
    void clickMap(QPoint at)
    {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent e(type, QPointF(at), QPointF(nav->fcad->mapToGlobal(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
            QApplication::sendEvent(nav->fcad, &e);
        }
    }

    // The texts the windows set while running: as shown, and the English pattern
    // and values they are made of.
    struct RunTimeText {
        QString shown;
        const char* english;
        QStringList values = {};

        QString in(const QString& pattern) const
        {
            QString text = pattern;
            for (const QString& value : values)
                text = text.arg(value);
            return text;
        }
    };
    std::vector<RunTimeText> runTimeTexts()
    {
        std::vector<RunTimeText> texts;
        const QPoint at(200, 150);
        clickMap(at);
        double x = 0, y = 0;
        nav->fcad->ScreenToWorld(at.x(), at.y(), x, y);
        texts.push_back({panelText(2), "Clicked: E%1, N%2",
                         {QString::fromStdString(plat::formatFixed(x, 2)),
                          QString::fromStdString(plat::formatFixed(y, 2))}});
        {
            plat::TestDialogs dialogs;
            nav->Echogram1->trigger();
            texts.push_back({dialogs.shown.empty() ? QString() : dialogs.shown.back().text,
                             "Sensor is not connected. Connect sensor to view waterfall."});
        }
        texts.push_back({frmNTRIPSettings->boxProfile->itemText(0), "<New Profile>"});
        texts.push_back({frmNTRIPSettings->boxOutputPort->itemText(0), "%1 This Port (GPS)", {"COM7"}});
        // The editor fills its list each time it is shown.
        nav->translationEditor()->hide();
        nav->TranslationEditor1->trigger();
        texts.push_back({nav->translationEditor()->sgTranslations->cell(0, 0), "Key"});
        texts.push_back({nav->translationEditor()->sgTranslations->cell(1, 0), "English"});
        return texts;
    }
};

} // namespace

// At a start in Turkish, after the switch to English and after the switch back.
TEST_F(TurkishInUse, QtsFileDialogSpeaksTheLanguageChosen)
{
    writeSettings("[SETTINGS]\nLanguage=tr\n");
    start();
    expectTurkishDialog(openDialogOf(*nav));
    nav->English1->trigger();
    expectEnglishDialog(openDialogOf(*nav));
    nav->Turkish1->trigger();
    expectTurkishDialog(openDialogOf(*nav));
}

// The windows made in Turkish, then switched to English.
TEST_F(TurkishInUse, TextsSetWhileRunningFollowTheLanguage)
{
    start();
    nav->resize(800, 600);
    QApplication::processEvents();
    nav->fcad->SetWorldWindow(0, 1000, 1000, 0);
    nav->Turkish1->trigger();
    nav->VarnekNTRIPClient1->trigger();
    frmNTRIPSettings->SetGPSPort(nullptr, "COM7");
    nav->TranslationEditor1->trigger();

    for (const RunTimeText& t : runTimeTexts()) {
        EXPECT_EQ(t.shown, t.in(turkish(t.english))) << t.english << ": " << t.shown.toStdString();
        EXPECT_NE(t.in(turkish(t.english)), t.in(t.english)) << "the dictionary has " << t.english;
    }
    nav->English1->trigger();
    for (const RunTimeText& t : runTimeTexts())
        EXPECT_EQ(t.shown, t.in(t.english)) << t.shown.toStdString();
}

// Texts the windows set while running follow a later switch of the language, both
// ways: the status bar's clicked point and prompt, the runline generator's status
// (also after it had too many lines), the offsets window's sound-velocity button.
TEST_F(TurkishInUse, TextsSetWhileRunningFollowALaterSwitch)
{
    start();
    nav->resize(800, 600);
    QApplication::processEvents();
    nav->fcad->SetWorldWindow(0, 1000, 1000, 0);
    const QPoint at(200, 150);
    double x = 0, y = 0;
    nav->fcad->ScreenToWorld(at.x(), at.y(), x, y);
    const QStringList clicked{QString::fromStdString(plat::formatFixed(x, 2)),
                              QString::fromStdString(plat::formatFixed(y, 2))};

    struct Shown {
        std::function<QString()> text;
        const char* english; // the pattern
        QStringList values = {};
    };
    std::vector<Shown> shown;
    // In English: a route whose spacing gave too many lines, then a usable one.
    fRunline1->show();
    fRunline1->bDrawRoute->Click();
    for (int px : {100, 400, 600})
        nav->fcad->MouseDown(1, 0, px, 300);
    nav->fcad->MouseDown(2, 0, 600, 300);
    fRunline1->eSpacing->setText("1e-300");
    ASSERT_EQ(fRunline1->lRouteStatus->text(), "Too many runlines: increase the spacing");
    fRunline1->eSpacing->setText("10");
    shown.push_back({[] { return fRunline1->lRouteStatus->text(); }, "Route: %1 points", {"3"}});
    // In Turkish: the clicked point, the prompt of Select Tracks, the profile switched on and off.
    nav->Turkish1->trigger();
    clickMap(at);
    shown.push_back({[this] { return panelText(2); }, "Clicked: E%1, N%2", clicked});
    nav->bSelectTracks->Click();
    shown.push_back({[this] { return panelText(0); }, "Draw polygon to select tracks (right-click to finish)"});
    fSVP->mSVPColumn->setLines({"1500.00"});
    fSVP->cUseSVP->setChecked(true);
    const QString profile = Offsets->bSVP->text();
    fSVP->cUseSVP->setChecked(false);
    const QString single = Offsets->bSVP->text();
    EXPECT_EQ(profile, QString::fromUtf8("Ses Hızı Profili Devrede"));
    EXPECT_EQ(single, QString::fromUtf8("Tek Ses Hızı Değeri"));

    const auto form = [](QString pattern, const QStringList& values) {
        for (const QString& value : values)
            pattern = pattern.arg(value);
        return pattern;
    };
    nav->English1->trigger();
    for (const Shown& s : shown)
        EXPECT_EQ(s.text(), form(s.english, s.values)) << s.english;
    EXPECT_EQ(Offsets->bSVP->text(), "Single SV Used");
    nav->Turkish1->trigger();
    for (const Shown& s : shown) {
        EXPECT_EQ(s.text(), form(turkish(s.english), s.values)) << s.english;
        EXPECT_NE(form(turkish(s.english), s.values), form(s.english, s.values)) << "the dictionary has " << s.english;
    }
    EXPECT_EQ(Offsets->bSVP->text(), single);
}

// Where Qt has a word of its own for a text the dictionary holds (a message box's
// "Cancel"), the dictionary's word is shown: the one the operator may have edited.
TEST_F(TurkishInUse, TheDictionarysWordsComeBeforeQts)
{
    start();
    nav->Turkish1->trigger();
    const QString edited = QString::fromUtf8("Vazge\xC3\xA7");
    ASSERT_NE(qtTurkish.translate("QPlatformTheme", "Cancel"), edited);
    TranslationManager->SetText("tr", "Cancel", plat::toAnsi(edited));
    QString shown;
    QTimer::singleShot(0, qApp, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->button(QMessageBox::Cancel)->text();
        box->reject();
    });
    plat::Dialogs::get().warnOkCancel("?");
    EXPECT_EQ(shown, edited) << shown.toStdString();
}
