/*
 * Checks, with the shipped Turkish language file, that translated captions change and still fit
 * their widgets. The first two tests install the file, point the global TranslationManager at a
 * local manager, and translate widgets. They then compare caption widths with widget widths and
 * reset the global pointer to null before returning. The third test reruns those two in a child
 * process of this same binary on an Xvfb server, so that real X fonts and metrics are used.
 */
#include "app/RuntimeTranslation.h"
#include "app/Shared.h"
#include "app/TranslationEditor.h"
#include "app/TranslationManager.h"
#include "app/VarnekNumericKeypad.h"
#include "app/VarnekSimpleKeyboard.h"
#include "support/TestDirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The shipped Turkish file, installed as the build installs it.
void installTurkish()
{
    const QString folder = QString::fromStdString(testsupport::TestDirs::programDir()) + "/Languages/";
    QDir().mkpath(folder);
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(folder + "tr.json");
    ASSERT_TRUE(QFile::copy(OVX_SOURCE_DIR "/resources/Languages/tr.json", folder + "tr.json"));
}

// The caption's width with the button's margins fits in the button.
void expectFits(const QAbstractButton* b)
{
    // The 6 pixels cover the button margins. For example, a caption 40 pixels wide needs a button
    // at least 46 wide.
    const int needed = b->fontMetrics().horizontalAdvance(b->text()) + 6;
    EXPECT_LE(needed, b->width()) << b->text().toStdString();
}

} // namespace

TEST(TurkishCaptions, KeypadAndKeyboardKeysAreTranslatedAndFit)
{
    installTurkish();
    TTranslationManager m;
    // The global pointer is set before the widgets are built and cleared at the end, so it never
    // outlives m.
    TranslationManager = &m;
    m.SetLanguage("tr");
    QWidget owner;
    TVarnekNumericKeypad pad(&owner);
    TVarnekSimpleKeyboard kb(&owner);
    TranslateControlTree(&owner);
    // Index 9 is the keypad's back key; the click below shows it deleting the last digit.
    EXPECT_NE(pad.keys()[9]->text(), "Back");
    EXPECT_NE(kb.spaceKey()->text(), "Space");
    for (plat::SpeedButton* key : pad.keys())
        expectFits(key);
    for (plat::SpeedButton* key : {kb.shiftKey(), kb.backKey(), kb.spaceKey(), kb.enterKey()})
        expectFits(key);

    // A translated key still does its job and types no word.
    plat::Edit edit(&owner);
    edit.setText("12");
    pad.Target = &edit;
    pad.keys()[9]->click();
    EXPECT_EQ(edit.text(), "1");
    // The key shows exactly the manager's translation of "Back".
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
    // The editor's grid lists more than a hundred entries from the shipped file.
    EXPECT_GT(ed.sgTranslations->rowCount(), 100);
    TranslationManager = nullptr;
}

// The same checks on a real X server, whose fonts and metrics are those an operator
// sees: the test runs the two tests above again in a child process on Xvfb.
TEST(TurkishCaptions, FitAlsoOnAnXServer)
{
    // The child process sees this variable, so it does not start another server of its own.
    if (qEnvironmentVariableIsSet("OVX_CHILD_ON_XVFB"))
        GTEST_SKIP() << "already on the X server";
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";

    QProcess server;
    // -displayfd 1 makes Xvfb choose a free display and write its number, ending in a newline, to
    // standard output.
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray display;
    // Waits up to about 30 seconds: 300 rounds of 100 ms.
    for (int i = 0; i < 300 && !display.contains('\n'); ++i) {
        server.waitForReadyRead(100);
        display += server.readAllStandardOutput();
    }
    ASSERT_TRUE(display.contains('\n')) << "Xvfb gave no display number";

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OVX_CHILD_ON_XVFB", "1");
    env.insert("QT_QPA_PLATFORM", "xcb");
    // For example, the output "99\n" gives DISPLAY ":99".
    env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    child.setProcessEnvironment(env);
    // Merged output keeps the child's full report for the failure messages below.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=TurkishCaptions.KeypadAndKeyboardKeysAreTranslatedAndFit:"
                 "TurkishCaptions.TranslationEditorCaptionsFit"});
    // Allows the child up to two minutes.
    const bool ended = child.waitForFinished(120000);
    const QByteArray output = child.readAll();
    // The server is stopped before the asserts, since a failed ASSERT returns at once.
    server.terminate();
    server.waitForFinished(5000);
    ASSERT_TRUE(ended) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A zero exit code alone would also follow if no test matched; the summary line confirms that
    // both tests ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
}
