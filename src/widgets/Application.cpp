/*
 * Routes every exception that escapes an event handler, or work passed to runGuarded, to
 * showException, which turns it into an error box or into silence according to its type.
 */
#include "widgets/Application.h"

#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"

#include <clocale>

namespace plat {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Set in the body, after QApplication's constructor has taken the user's locale, so this "C"
    // numeric setting is the one that stays.
    std::setlocale(LC_NUMERIC, "C");
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

void showException(const std::exception_ptr& error)
{
    if (!error)
        return;
    try {
        // Rethrowing lets the catch clauses sort the stored exception by type; they are tried in
        // order, so ConvertError gets its own text first.
        std::rethrow_exception(error);
    } catch (const Abort&) {
    } catch (const ConvertError& e) {
        if (e.pattern().empty())
            Dialogs::get().error(QString::fromStdString(e.message()));
        else
            Dialogs::get().error(QCoreApplication::translate(kTextContext, e.pattern().c_str())
                                     .arg(QString::fromStdString(e.text())));
    } catch (const Exception& e) {
        Dialogs::get().error(QString::fromStdString(e.message()));
    } catch (...) {
        Dialogs::get().error(QString());
    }
}

bool runGuarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

} // namespace plat
