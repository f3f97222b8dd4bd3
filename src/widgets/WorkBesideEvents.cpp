#include "widgets/WorkBesideEvents.h"

#include "widgets/Dialogs.h"
#include "widgets/ModalWindows.h"
#include "widgets/ProgressBar.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <system_error>
#include <thread>

namespace plat {
namespace {

// Work that ends within this time shows no window.
constexpr int kWindowAfterMs = 300;
// How often the end of the work and its progress are looked at.
constexpr int kLookMs = 10;

// Keeps the operator's input from the window system (clicks, keys and the shortcuts they
// make, closing a window from its frame) away from every window of the program.
class InputHold final : public QObject {
public:
    InputHold() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Shortcut:
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::Close:
            return event->spontaneous();
        default:
            return false;
        }
    }
};

// What is being done and how far it is; it cannot be closed.
class WorkWindow final : public QDialog {
public:
    WorkWindow(QWidget* owner, const QString& text, const WorkProgress& progress)
        : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_progress(progress)
    {
        setWindowTitle(applicationTitle());
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(text, this));
        m_bar = new ProgressBar(this);
        m_bar->setMinimumWidth(320);
        layout->addWidget(m_bar);
        keepAboveToolWindows(*this);
        refresh();
    }

    void refresh()
    {
        if (m_progress.total == 0) {
            m_bar->setRange(0, 0); // goes on, without a count
            return;
        }
        m_bar->setRange(0, 1000);
        const std::size_t done = std::min(m_progress.done.load(), m_progress.total);
        m_bar->setPosition(int(done * 1000 / m_progress.total));
    }

protected:
    void reject() override {}

private:
    const WorkProgress& m_progress;
    ProgressBar* m_bar = nullptr;
};

} // namespace

void runBesideEvents(QWidget* owner, const QString& text, WorkProgress& progress, const std::function<void()>& work)
{
    const InputHold hold;
    // The thread only sets the flag: a timer of this thread looks at it, so nothing of Qt's is
    // called from the thread.
    std::atomic<bool> ended = false;
    std::exception_ptr failed;
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                work();
            } catch (...) {
                failed = std::current_exception();
            }
            ended = true;
        });
    } catch (const std::system_error&) {
        work(); // no thread to be had: the work holds the events, as it would without one
        return;
    }
    struct Joined {
        std::thread& thread;
        ~Joined() { thread.join(); }
    } joined{worker};
    WorkWindow window(owner, text, progress);
    QElapsedTimer since;
    since.start();
    QTimer look;
    look.setInterval(kLookMs);
    QObject::connect(&look, &QTimer::timeout, &window, [&] {
        if (!window.isVisible() && since.elapsed() >= kWindowAfterMs)
            window.show();
        window.refresh();
    });
    look.start();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    look.stop();
    window.hide();
    if (failed)
        std::rethrow_exception(failed);
}

} // namespace plat
