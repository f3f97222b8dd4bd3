/*
 * Shows the program's message boxes through a replaceable service. Dialogs::get returns whatever
 * install or a living TestDialogs last stored in an atomic pointer, else one ScreenDialogs made on
 * first use. Each ScreenDialogs box goes through showBox, which parents the QMessageBox to the
 * MessageOwner's window or the active window and maps the pressed button to an Answer. TestDialogs
 * and MessageOwner each save the value they replace and restore it when destroyed, so they must be
 * destroyed in the reverse order of their construction.
 */
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <atomic>

namespace plat {
namespace {

// The installed service, not owned; null means the screen. Only the pointer's reads and writes are
// atomic.
std::atomic<Dialogs*> g_installed{nullptr};
// The window the boxes belong to while a MessageOwner lives (user-interface thread).
QPointer<QWidget> g_owner;

// Any button value other than the four listed gives `closed`.
Answer toAnswer(int button, Answer closed)
{
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return closed;
    }
}

Answer showBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
               QMessageBox::StandardButton defaultButton, QMessageBox::StandardButton escape)
{
    // A QPointer reads null once its window is destroyed, so a vanished owner falls back to the
    // active window; window() takes the top-level window of a child widget.
    QWidget* parent = g_owner ? g_owner->window() : QApplication::activeWindow();
    QMessageBox box(icon, applicationTitle(), text, buttons, parent);
    // Above the program's tool windows that stay on top (offsets, navigation
    // settings, runline generator): they would hide a box that belongs to the
    // main window, which the box keeps from taking any click.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escape);
    // An unexpected result answers what the escape button would: warnYesNo escapes with No, so it
    // answers No; info escapes with Ok.
    return toAnswer(box.exec(), toAnswer(escape, Answer::Cancel));
}

} // namespace

// Keeps the previous owner so the destructor restores it, which lets owners nest as scopes.
MessageOwner::MessageOwner(QWidget* window) : m_previous(g_owner)
{
    g_owner = window;
}

MessageOwner::~MessageOwner() { g_owner = m_previous; }

QString applicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

Dialogs& Dialogs::get()
{
    // Constructed on the first call and used whenever nothing is installed.
    static ScreenDialogs screen;
    Dialogs* d = g_installed.load();
    return d ? *d : screen;
}

void Dialogs::install(Dialogs* dialogs)
{
    g_installed.store(dialogs);
}

void ScreenDialogs::info(const QString& text)
{
    showBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

Answer ScreenDialogs::warnYesNo(const QString& text)
{
    return showBox(QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                   QMessageBox::No);
}

Answer ScreenDialogs::confirmYesNoCancel(const QString& text)
{
    return showBox(QMessageBox::Question, text,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
                   QMessageBox::Cancel);
}

Answer ScreenDialogs::warnOkCancel(const QString& text)
{
    return showBox(QMessageBox::Warning, text, QMessageBox::Ok | QMessageBox::Cancel,
                   QMessageBox::Ok, QMessageBox::Cancel);
}

void ScreenDialogs::error(const QString& text)
{
    showBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

// exchange installs this and returns the service it replaces in one atomic step.
TestDialogs::TestDialogs() : m_previous(g_installed.exchange(this)) {}

TestDialogs::~TestDialogs()
{
    // Restores the replaced service rather than null, so nested test doubles unwind correctly.
    g_installed.store(m_previous);
}

std::vector<QString> TestDialogs::texts() const
{
    std::vector<QString> out;
    for (const Shown& s : shown)
        out.push_back(s.text);
    return out;
}

// Records the box, then takes the queue's front. With answers {Yes}, a first warnYesNo returns Yes
// and a second returns the fallback No.
Answer TestDialogs::next(Kind kind, const QString& text, Answer fallback)
{
    // The caption is recorded so a test can check it against applicationTitle().
    shown.push_back({kind, text, applicationTitle()});
    if (answers.empty())
        return fallback;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

// info and error take no answer, so they leave the queue untouched.
void TestDialogs::info(const QString& text)
{
    shown.push_back({Kind::Info, text, applicationTitle()});
}

Answer TestDialogs::warnYesNo(const QString& text)
{
    return next(Kind::WarnYesNo, text, Answer::No);
}

Answer TestDialogs::confirmYesNoCancel(const QString& text)
{
    return next(Kind::ConfirmYesNoCancel, text, Answer::Cancel);
}

Answer TestDialogs::warnOkCancel(const QString& text)
{
    return next(Kind::WarnOkCancel, text, Answer::Cancel);
}

void TestDialogs::error(const QString& text)
{
    shown.push_back({Kind::Error, text, applicationTitle()});
}

} // namespace plat
