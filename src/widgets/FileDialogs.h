#pragma once
// Open and save dialogs. The program asks for them through FileDialogs::get();
// a test installs a TestFileDialogs, which records the requests and answers
// from a queue.
//
// Filters are written as one text: pairs of description
// and patterns separated by '|', several patterns separated by ';'
// ("INI Files (*.ini)|*.ini|All Files (*.*)|*.*"). Filter indexes count from 1.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class QFileDialog;

namespace plat {

struct FileDialogOptions {
    QString title;
    QString filter;
    int filterIndex = 1;       // the filter chosen when the dialog opens
    QString initialDir;
    QString fileName;          // proposed name (or path)
    QString defaultExt;        // without the '.'; added to a name typed without one
    bool overwritePrompt = false; // save: ask before replacing an existing file
    bool fileMustExist = false;   // open: only an existing file can be chosen
};

struct FileDialogResult {
    bool accepted = false;
    QString path;
    int filterIndex = 1; // the filter chosen when the dialog closed
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual FileDialogResult open(const FileDialogOptions& options) = 0;
    virtual FileDialogResult save(const FileDialogOptions& options) = 0;

    // The service in use: the installed one, else dialogs on the screen.
    static FileDialogs& get();
    // Installs a service (not owned); nullptr goes back to the screen.
    static void install(FileDialogs* dialogs);
};

// Qt's own (not the desktop's) file dialogs.
class ScreenFileDialogs : public FileDialogs {
public:
    FileDialogResult open(const FileDialogOptions& options) override;
    FileDialogResult save(const FileDialogOptions& options) override;

    // Prepares a dialog for the options; save = a save dialog.
    static void configure(QFileDialog& dialog, const FileDialogOptions& options, bool save);
    // What a dialog that was closed with `accepted` chose.
    static FileDialogResult result(const QFileDialog& dialog, const FileDialogOptions& options,
                                   bool accepted);
};

// A filter text of the program as Qt's name filters: "Desc (pat pat)" each.
// A description's own "(...)" at its end is replaced by the patterns; "*.*"
// becomes "*" (every file).
QStringList toQtNameFilters(const QString& filter);

// A test double: installs itself for its lifetime, records the requests and
// gives the queued results in turn (cancelled when the queue is empty). A save
// result's name without a '.' gets the request's default extension, as on the
// screen.
class TestFileDialogs : public FileDialogs {
public:
    struct Request {
        bool save;
        FileDialogOptions options;
    };

    TestFileDialogs();
    ~TestFileDialogs() override;

    std::deque<FileDialogResult> results;
    std::vector<Request> requests;

    FileDialogResult open(const FileDialogOptions& options) override;
    FileDialogResult save(const FileDialogOptions& options) override;

private:
    FileDialogResult next(bool save, const FileDialogOptions& options);
    FileDialogs* m_previous;
};

} // namespace plat
