#pragma once
// The application object. Exceptions that escape an event handler end at
// notify() and are shown there:
//  - Abort ends the operation silently;
//  - another plat::Exception shows the error box with its message;
//  - anything else shows the error box with an empty message.
// The error box comes from the Dialogs service, captioned with the
// application's title. No exception unwinds through Qt's own code. A conversion
// error made from a pattern is shown in the user's language: the pattern is asked
// of the application's translators in the context kTextContext.
#include <QApplication>
#include <exception>
#include <functional>

namespace plat {

// The translation context of the program's own texts that this layer shows.
inline constexpr const char* kTextContext = "Ostrevan";

class Application : public QApplication {
    Q_OBJECT
public:
    // Also sets the numeric locale to "C" (Qt takes the user's locale), so that
    // number texts never depend on it.
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an exception the way notify() does.
void showException(const std::exception_ptr& error);

// Runs work; an exception escaping it is shown the way notify() does. True when
// work ran to its end.
bool runGuarded(const std::function<void()>& work);

} // namespace plat
