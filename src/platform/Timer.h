#pragma once
// A timer run by the thread's event loop, with these rules:
//
//  - A new timer is off; its interval is 1000 ms.
//  - Switching it on when it is already on changes nothing: the running period
//    is not restarted. Switching it off and on again starts a fresh period.
//  - Setting the interval it already has changes nothing; a different interval
//    restarts the period when the timer is on.
//  - An interval of 0 or less never fires (the timer stays "on" and starts
//    ticking as soon as it gets a positive interval).
//  - A handler may switch its own timer off or free it with deleteLater().
#include <QObject>
#include <QTimer>
#include <functional>

namespace plat {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);

    int interval() const { return m_interval; }
    void setInterval(int ms);

    // Called on every tick while the timer is on.
    std::function<void()> onTimer;

private:
    void restart();
    void tick();

    QTimer m_timer;
    bool m_enabled = false;
    int m_interval = 1000;
};

} // namespace plat
