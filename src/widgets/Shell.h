#pragma once
// The desktop's shell: opening a folder in the file browser, showing a file in
// it, starting a program. A program is always started with a list of
// arguments, never through a command line that a shell would interpret. The
// program asks through Shell::get(); a test installs a TestShell, which records
// the calls.
#include <QString>
#include <QStringList>
#include <vector>

namespace plat {

class Shell {
public:
    virtual ~Shell() = default;

    // Opens the folder in the desktop's file browser.
    virtual bool openFolder(const QString& dir) = 0;
    // Opens the file browser on the file's folder with the file selected (the
    // folder alone when the desktop cannot select it).
    virtual bool showFile(const QString& path) = 0;
    // Starts the program, detached, with these arguments. False when it could
    // not be started (a missing program, for instance).
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;

    // The service in use: the installed one, else the desktop's.
    static Shell& get();
    // Installs a service (not owned); nullptr goes back to the desktop's.
    static void install(Shell* shell);
};

class DesktopShell : public Shell {
public:
    bool openFolder(const QString& dir) override;
    bool showFile(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
};

// A test double: installs itself for its lifetime, records every call and
// answers `result`.
class TestShell : public Shell {
public:
    struct Call {
        QString what; // "openFolder", "showFile" or "startProgram"
        QString target;
        QStringList arguments;
    };

    TestShell();
    ~TestShell() override;

    bool result = true;
    std::vector<Call> calls;

    bool openFolder(const QString& dir) override;
    bool showFile(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;

private:
    Shell* m_previous;
};

} // namespace plat
