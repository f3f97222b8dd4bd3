#pragma once
// Message boxes, captioned with the application's title. The program asks for
// them through Dialogs::get(); a test installs a TestDialogs, which shows
// nothing, records every box and answers from a queue.
#include <QString>
#include <deque>
#include <vector>

class QWidget;

namespace plat {

enum class Answer { Ok, Cancel, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A plain box with OK.
    virtual void info(const QString& text) = 0;
    // A warning with Yes and No; Yes or No.
    virtual Answer warnYesNo(const QString& text) = 0;
    // A confirmation with Yes, No and Cancel.
    virtual Answer confirmYesNoCancel(const QString& text) = 0;
    // A warning with OK and Cancel; Ok or Cancel.
    virtual Answer warnOkCancel(const QString& text) = 0;
    // The error box that shows an exception's message.
    virtual void error(const QString& text) = 0;

    // The service in use: the installed one, else message boxes on the screen.
    static Dialogs& get();
    // Installs a service (not owned); nullptr goes back to the screen.
    static void install(Dialogs* dialogs);
};

// Message boxes on the screen (QMessageBox). Closing a box without a button
// answers No or Cancel.
class ScreenDialogs : public Dialogs {
public:
    void info(const QString& text) override;
    Answer warnYesNo(const QString& text) override;
    Answer confirmYesNoCancel(const QString& text) override;
    Answer warnOkCancel(const QString& text) override;
    void error(const QString& text) override;
};

// A test double: installs itself for its lifetime, records the boxes and gives
// the queued answers in turn (No or Cancel when the queue is empty).
class TestDialogs : public Dialogs {
public:
    enum class Kind { Info, WarnYesNo, ConfirmYesNoCancel, WarnOkCancel, Error };
    struct Shown {
        Kind kind;
        QString text;
        QString caption;
    };

    TestDialogs();
    ~TestDialogs() override;

    std::deque<Answer> answers;
    std::vector<Shown> shown;

    // The texts of the boxes shown so far.
    std::vector<QString> texts() const;

    void info(const QString& text) override;
    Answer warnYesNo(const QString& text) override;
    Answer confirmYesNoCancel(const QString& text) override;
    Answer warnOkCancel(const QString& text) override;
    void error(const QString& text) override;

private:
    Answer next(Kind kind, const QString& text, Answer fallback);
    Dialogs* m_previous;
};

// While an object lives, the boxes shown on the screen belong to the given window
// (the one that raised them) and show above it; otherwise to the active window.
class MessageOwner {
public:
    explicit MessageOwner(QWidget* window);
    ~MessageOwner();
    MessageOwner(const MessageOwner&) = delete;
    MessageOwner& operator=(const MessageOwner&) = delete;

private:
    QWidget* m_previous;
};

// The application's title, the caption of every box.
QString applicationTitle();

} // namespace plat
