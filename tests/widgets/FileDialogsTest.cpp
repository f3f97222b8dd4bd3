/*
 * Checks the file-dialog service. toQtNameFilters turns a '|'-separated text of description and
 * pattern pairs into Qt name filters. ScreenFileDialogs::configure applies FileDialogOptions to
 * Qt's own non-native QFileDialog, result reads the outcome back, and FileDialogs::get() runs open
 * or save. filterIndex counts from 1 both going in and coming out. TestFileDialogs replaces the
 * screen while it lives, logs each request, answers from a results queue and must add a save
 * dialog's default extension as the screen does.
 */
#include "widgets/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using plat::FileDialogOptions;

TEST(FileDialogs, FilterTextsBecomeQtNameFilters)
{
    struct Case {
        const char* filter;
        QStringList expected;
    };
    // Each description keeps its words and gets the pattern list in parentheses, replacing any
    // list it already shows: ';' splits patterns, blanks are trimmed, they are joined by spaces
    // and '*.*' becomes '*'. Empty text or a description with no pattern gives no filter.
    const std::vector<Case> cases = {
        {"INI Files (*.ini)|*.ini|All Files (*.*)|*.*", {"INI Files (*.ini)", "All Files (*)"}},
        {"Point lists|*.xyz;*.txt; *.csv", {"Point lists (*.xyz *.txt *.csv)"}},
        {"KML (*.kml;*.kmz)|*.kml;*.kmz", {"KML (*.kml *.kmz)"}},
        {"", {}},
        {"Dangling description", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::toQtNameFilters(c.filter), c.expected) << c.filter;
}

TEST(FileDialogs, OptionsAreCarriedIntoQtsOwnDialog)
{
    QTemporaryDir dir;
    FileDialogOptions o;
    o.title = "Import Old OVX INI File";
    o.filter = "INI Files (*.ini)|*.ini|All Files (*.*)|*.*";
    o.filterIndex = 2;
    o.initialDir = dir.path();
    o.fileMustExist = true;
    QFileDialog open;
    // false asks for an open dialog; with fileMustExist set its file mode is ExistingFile.
    plat::ScreenFileDialogs::configure(open, o, false);
    EXPECT_TRUE(open.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(open.windowFlags() & Qt::WindowStaysOnTopHint) << "not under the tool windows that stay on top";
    EXPECT_EQ(open.windowTitle(), o.title);
    EXPECT_EQ(open.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
    // filterIndex 2 picks the second filter, and result reports 2 back even for a dialog never
    // accepted.
    EXPECT_EQ(open.selectedNameFilter(), "All Files (*)");
    EXPECT_EQ(open.directory().absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(plat::ScreenFileDialogs::result(open, o, false).filterIndex, 2);
    EXPECT_FALSE(plat::ScreenFileDialogs::result(open, o, false).accepted);

    o.fileMustExist = false;
    o.overwritePrompt = true;
    o.defaultExt = "kml";
    o.filterIndex = 7; // out of range: the first filter
    QFileDialog save;
    plat::ScreenFileDialogs::configure(save, o, true);
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    // overwritePrompt true leaves Qt's overwrite confirmation on; false sets DontConfirmOverwrite,
    // as checked below.
    EXPECT_FALSE(save.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(save.defaultSuffix(), "kml");
    EXPECT_EQ(save.selectedNameFilter(), "INI Files (*.ini)");

    o.overwritePrompt = false;
    QFileDialog quiet;
    plat::ScreenFileDialogs::configure(quiet, o, true);
    EXPECT_TRUE(quiet.testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(FileDialogs, AnAcceptedScreenDialogGivesThePathAndTheChosenFilter)
{
    QTemporaryDir dir;
    FileDialogOptions o;
    o.filter = "KML files (*.kml)|*.kml|KMZ files (*.kmz)|*.kmz";
    o.initialDir = dir.path();
    // The timer runs inside the modal dialog's loop, chooses the second filter and a file, then
    // accepts by invoking the accept slot by name.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectNameFilter("KMZ files (*.kmz)");
        dialog->selectFile(dir.filePath("track.kmz"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const plat::FileDialogResult r = plat::FileDialogs::get().save(o);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.path, dir.filePath("track.kmz"));
    // The KMZ filter is the second pair, so filterIndex is 2.
    EXPECT_EQ(r.filterIndex, 2);
}

TEST(FileDialogs, TheTestDoubleRecordsRequestsAndAnswersFromItsQueue)
{
    plat::TestFileDialogs dialogs;
    dialogs.results.push_back({true, "/tmp/a.dxf", 1});
    FileDialogOptions o;
    o.title = "Export";
    o.filterIndex = 3;
    // Only one result is queued: the save takes it, and the open finds the queue empty and returns
    // not accepted, carrying the filterIndex it was given (3).
    const auto first = plat::FileDialogs::get().save(o);
    const auto second = plat::FileDialogs::get().open(o);
    EXPECT_TRUE(first.accepted);
    EXPECT_EQ(first.path, "/tmp/a.dxf");
    EXPECT_FALSE(second.accepted);
    EXPECT_EQ(second.filterIndex, 3);
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_TRUE(dialogs.requests[0].save);
    EXPECT_FALSE(dialogs.requests[1].save);
    EXPECT_EQ(dialogs.requests[1].options.title, "Export");
}

// The double adds a save dialog's default extension as the screen's dialog does: to
// a name without a '.', whatever its folder is called.
TEST(FileDialogs, TheDefaultExtensionGoesToANameWithoutOneOnTheScreenAndInTheDouble)
{
    QTemporaryDir dir;
    // A folder with a dot in its name shows that only a dot in the file name itself stops the
    // extension being added.
    QDir(dir.path()).mkdir("day.1");
    FileDialogOptions o;
    o.filter = "Ostrevan (*.bvnx)|*.bvnx";
    o.initialDir = dir.path();
    o.defaultExt = "bvnx";
    const std::pair<QString, QString> cases[] = {{"proj2", "proj2.bvnx"},
                                                 {"day.1/proj2", "day.1/proj2.bvnx"},
                                                 {"proj2.kml", "proj2.kml"}};
    for (const auto& [typed, saved] : cases) {
        SCOPED_TRACE(typed.toStdString());
        QTimer::singleShot(0, [&, typed = typed] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(dir.filePath(typed));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        EXPECT_EQ(plat::FileDialogs::get().save(o).path, dir.filePath(saved)) << "on the screen";
        // The double is made after the screen call and dies at the end of each pass, so the next
        // pass's screen call reaches the real dialog again.
        plat::TestFileDialogs double_;
        double_.results.push_back({true, dir.filePath(typed), 1});
        EXPECT_EQ(plat::FileDialogs::get().save(o).path, dir.filePath(saved)) << "in the double";
        // The single queued result is used up, so this save comes back cancelled with an empty
        // path.
        EXPECT_EQ(plat::FileDialogs::get().save(o).path, QString()) << "cancelled";
    }
    plat::TestFileDialogs double_;
    double_.results.push_back({true, dir.filePath("proj2"), 1});
    EXPECT_EQ(plat::FileDialogs::get().open(o).path, dir.filePath("proj2")) << "an open dialog adds nothing";
}
