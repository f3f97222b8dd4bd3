/*
 * Runs open and save dialogs through a replaceable service, chosen as for message boxes.
 * ScreenFileDialogs builds a Qt file dialog on the stack, applies the options with configure, runs
 * it and reads the chosen path and filter back with result. Both configure and result convert the
 * filter text with toQtNameFilters, so a filter's position in that list gives the 1-based index.
 * TestFileDialogs records each request and returns queued results.
 */
#include "widgets/FileDialogs.h"

#include "widgets/ModalWindows.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>

namespace plat {
namespace {

std::atomic<FileDialogs*> g_installed{nullptr};

// The dialog is parented to the active window and lives only for this call.
FileDialogResult runDialog(const FileDialogOptions& options, bool save)
{
    QFileDialog dialog(QApplication::activeWindow());
    ScreenFileDialogs::configure(dialog, options, save);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    return ScreenFileDialogs::result(dialog, options, accepted);
}

} // namespace

// "INI Files (*.ini)|*.ini|All Files (*.*)|*.*" gives "INI Files (*.ini)" and "All Files (*)". A
// final description without patterns is dropped, because the loop needs i + 1 within the parts.
QStringList toQtNameFilters(const QString& filter)
{
    // Removes a trailing "(...)" without nested parentheses, with the whitespace around it;
    // compiled once.
    static const QRegularExpression ownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList out;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(ownPatterns);
        QStringList patterns;
        // SkipEmptyParts drops the empty parts of ";;" or a trailing ';'.
        for (QString p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            p = p.trimmed();
            // In a glob, "*.*" needs a dot in the name, so it becomes "*" to match files without
            // one as well.
            patterns.append(p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        }
        out.append(description.trimmed() + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return out;
}

FileDialogs& FileDialogs::get()
{
    static ScreenFileDialogs screen;
    FileDialogs* d = g_installed.load();
    return d ? *d : screen;
}

void FileDialogs::install(FileDialogs* dialogs)
{
    g_installed.store(dialogs);
}

void ScreenFileDialogs::configure(QFileDialog& dialog, const FileDialogOptions& options, bool save)
{
    // Qt's own dialog, so configure and result act the same on every desktop; keepAboveToolWindows
    // sets stay-on-top and installs the modal placement filter.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    keepAboveToolWindows(dialog);
    dialog.setWindowTitle(options.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // An open dialog without fileMustExist accepts any name, including a new one.
    dialog.setFileMode(save || !options.fileMustExist ? QFileDialog::AnyFile
                                                      : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.overwritePrompt);
    const QStringList filters = toQtNameFilters(options.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // A filterIndex outside 1 .. filter count, for example 0, or 5 with two filters, falls
        // back to 1.
        const int index = options.filterIndex >= 1 && options.filterIndex <= filters.size()
                              ? options.filterIndex
                              : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!options.initialDir.isEmpty())
        dialog.setDirectory(options.initialDir);
    if (!options.defaultExt.isEmpty())
        dialog.setDefaultSuffix(options.defaultExt);
    if (!options.fileName.isEmpty())
        dialog.selectFile(options.fileName);
}

FileDialogResult ScreenFileDialogs::result(const QFileDialog& dialog,
                                           const FileDialogOptions& options, bool accepted)
{
    FileDialogResult r;
    // A dialog closed with Accept but holding no selected file counts as cancelled.
    r.accepted = accepted && !dialog.selectedFiles().isEmpty();
    if (r.accepted)
        r.path = dialog.selectedFiles().constFirst();
    const QStringList filters = toQtNameFilters(options.filter);
    // The selected filter is looked up in the same converted list; if it is not found, the
    // requested index is kept, and a match at position 0 gives 1.
    const qsizetype at = filters.indexOf(dialog.selectedNameFilter());
    r.filterIndex = at < 0 ? options.filterIndex : int(at + 1);
    return r;
}

FileDialogResult ScreenFileDialogs::open(const FileDialogOptions& options)
{
    return runDialog(options, false);
}

FileDialogResult ScreenFileDialogs::save(const FileDialogOptions& options)
{
    return runDialog(options, true);
}

// Installs itself like TestDialogs; the destructor restores the replaced service.
TestFileDialogs::TestFileDialogs() : m_previous(g_installed.exchange(this)) {}

TestFileDialogs::~TestFileDialogs()
{
    g_installed.store(m_previous);
}

// Every call is recorded, even one answered from an empty queue; that answer is cancelled and
// keeps the requested filterIndex.
FileDialogResult TestFileDialogs::next(bool save, const FileDialogOptions& options)
{
    requests.push_back({save, options});
    if (results.empty())
        return {false, QString(), options.filterIndex};
    // With defaultExt "ini", "/tmp/a.b/setup" becomes "/tmp/a.b/setup.ini": only the file name is
    // checked for a dot. "setup.cfg" stays as it is.
    FileDialogResult r = results.front();
    results.pop_front();
    // As the dialog on the screen does: a name typed without a '.' gets the
    // default extension.
    if (save && r.accepted && !options.defaultExt.isEmpty() && !QFileInfo(r.path).fileName().contains(u'.'))
        r.path += u'.' + options.defaultExt;
    return r;
}

// The flag marks the request as an open request, not a save.
FileDialogResult TestFileDialogs::open(const FileDialogOptions& options)
{
    return next(false, options);
}

FileDialogResult TestFileDialogs::save(const FileDialogOptions& options)
{
    return next(true, options);
}

} // namespace plat
