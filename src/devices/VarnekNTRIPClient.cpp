/*
 * Runs one NTRIP caster connection at a time on a worker thread and manages its life from the
 * user-interface thread. Connect checks the settings and copies them into a new
 * TNTRIPWorkerThread. StopWorker ends that worker and waits until it finishes. A status change to
 * nsDisconnected arms ReconnectTimer, and each tick counts one attempt and calls Connect again, as
 * long as AutoReconnect holds and the limit has not been reached. The position, the receive
 * history and the serial handle are shared with the worker under m_lock.
 */
#include "devices/VarnekNTRIPClient.h"

#include "devices/NTRIPProtocol.h"

#include "platform/Clock.h"

TVarnekNTRIPClient::TVarnekNTRIPClient(QObject* Owner)
    : QObject(Owner), ReconnectTimer(std::make_unique<plat::Timer>())
{
    ReconnectTimer->setInterval(kReconnectIntervalMs);
    ReconnectTimer->setEnabled(false);
    ReconnectTimer->onTimer = [this] { ReconnectTimerTick(); };
}

TVarnekNTRIPClient::~TVarnekNTRIPClient()
{
    Disconnect();
    ReconnectTimer.reset();
    MountPoints.clear();
    ntrip::wipeSecret(Password);
}

void TVarnekNTRIPClient::Connect()
{
    // Any earlier worker is stopped first, so a second Connect replaces the running connection.
    if (Connected || Worker)
        StopWorker();
    // The earlier connection has already ended here; this return leaves State as StopWorker set it
    // and raises no status event.
    if (Server.empty()) {
        LogText("Error: Caster address is empty");
        return;
    }
    // Texts that would add lines or fields to the request are never sent.
    if (!ntrip::requestTextsValid(MountPoint, Username, Password)) {
        State = nsError;
        DoStatusChange(nsError, "Invalid mount point or credentials");
        return;
    }
    // The counters describe only the connection being started.
    BytesReceived = 0;
    BytesSent = 0;
    // This keeps an armed reconnect tick from calling Connect a second time while this connection
    // is starting.
    ReconnectTimer->setEnabled(false);
    LogText("Connecting to " + Server + ":" + std::to_string(ServerPort));

    TNTRIPWorkerThread::Settings settings;
    settings.Server = Server;
    settings.ServerPort = ServerPort;
    settings.Username = Username;
    settings.Password = Password;
    settings.MountPoint = MountPoint;
    settings.TimeoutMs = SocketTimeoutMs;
    // Automatic is true once at least one reconnect attempt has been counted by
    // ReconnectTimerTick.
    settings.Automatic = ReconnectAttempts > 0;
    Worker = std::make_shared<TNTRIPWorkerThread>(this, std::move(settings));
    ntrip::wipeSecret(settings.Password); // what the move left behind
    Worker->Start();
}

void TVarnekNTRIPClient::Disconnect()
{
    // AutoReconnect is cleared before the wait, so a nsDisconnected status raised while stopping
    // does not arm the timer. It stays false until the owner sets it again.
    AutoReconnect = false;
    StopWorker();
}

void TVarnekNTRIPClient::StopWorker()
{
    ReconnectTimer->setEnabled(false);
    // The local copy keeps the worker alive through the wait, even if a handler resets or replaces
    // Worker meanwhile.
    if (const std::shared_ptr<TNTRIPWorkerThread> worker = Worker) {
        worker->Stopped = true;
        worker->Socket.stop();
        m_sync.waitUntil([&worker] { return worker->Finished(); });
        // A handler run during the wait may already have replaced the worker.
        if (Worker == worker)
            Worker.reset();
    }
    // These lines also run when there was no worker, so Disconnect on an idle client still logs
    // "Disconnected". They raise no status event.
    Connected = false;
    State = nsDisconnected;
    LogText("Disconnected");
}

void TVarnekNTRIPClient::FetchSourceTable()
{
    // An empty mount point is what makes the request ask for the source table. AutoReconnect is
    // cleared so that the end of that reply starts no reconnection.
    MountPoint.clear();
    AutoReconnect = false;
    Connect();
}

void TVarnekNTRIPClient::SetSerialHandle(plat::SerialHandlePtr Handle)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_serialHandle = std::move(Handle);
    }
    LogText("Serial port handle set");
}

plat::SerialHandlePtr TVarnekNTRIPClient::SerialHandle() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_serialHandle;
}

void TVarnekNTRIPClient::SetPosition(double ALatitude, double ALongitude, double AAltitude)
{
    // With a manual position, the GPS feed is ignored, but the SetLatitude, SetLongitude and
    // SetAltitude setters still write.
    if (UseManualPosition)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    m_latitude = ALatitude;
    m_longitude = ALongitude;
    m_altitude = AAltitude;
}

double TVarnekNTRIPClient::Latitude() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_latitude;
}

double TVarnekNTRIPClient::Longitude() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_longitude;
}

double TVarnekNTRIPClient::Altitude() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_altitude;
}

void TVarnekNTRIPClient::SetLatitude(double Value)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_latitude = Value;
}

void TVarnekNTRIPClient::SetLongitude(double Value)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_longitude = Value;
}

void TVarnekNTRIPClient::SetAltitude(double Value)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_altitude = Value;
}

std::string TVarnekNTRIPClient::ReceiveHistory() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_history;
}

void TVarnekNTRIPClient::AppendHistory(const std::uint8_t* Data, std::size_t Length)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A block of at least 8192 bytes replaces the whole history with its own tail. For example, a
    // 9000-byte block keeps its bytes 808 to 8999. Otherwise the block is appended and the front
    // is trimmed: 8000 stored bytes plus 500 new ones make 8500, and the first 308 are erased.
    if (Length >= kHistoryBytes) {
        m_history.assign(reinterpret_cast<const char*>(Data) + (Length - kHistoryBytes), kHistoryBytes);
        return;
    }
    m_history.append(reinterpret_cast<const char*>(Data), Length);
    if (m_history.size() > kHistoryBytes)
        m_history.erase(0, m_history.size() - kHistoryBytes);
}

std::optional<std::string> TVarnekNTRIPClient::BuildGGA() const
{
    // The three values are taken in one locked snapshot, so the sentence never mixes two
    // positions, and the lock is not held while the sentence is formatted.
    double latitude, longitude, altitude;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        latitude = m_latitude;
        longitude = m_longitude;
        altitude = m_altitude;
    }
    return ntrip::buildGGA(plat::Clock::get().now().toUTC().time(), latitude, longitude, altitude);
}

void TVarnekNTRIPClient::ParseSourceTable(const std::string& Text)
{
    // The new list replaces any earlier one completely.
    MountPoints = ntrip::parseSourceTable(Text);
    LogText("Source table parsed: " + std::to_string(MountPoints.size()) + " mount points");
    if (OnSourceTable)
        OnSourceTable(this, MountPoints);
}

void TVarnekNTRIPClient::DoStatusChange(int AState, const std::string& Message)
{
    if (OnStatusChange)
        OnStatusChange(this, AState, Message);
    LogText(Message);
    // Only nsDisconnected arms a reconnect; nsError, for example from invalid request texts, does
    // not.
    if (AState == nsDisconnected)
        ArmReconnectTimer();
}

void TVarnekNTRIPClient::ArmReconnectTimer()
{
    if (AutoReconnect && ReconnectAttempts < MaxReconnectAttempts)
        ReconnectTimer->setEnabled(true);
}

void TVarnekNTRIPClient::ReconnectTimerTick()
{
    // The timer fires once per arming. The conditions are checked again because Disconnect may
    // have cleared AutoReconnect after the timer was armed. With MaxReconnectAttempts 10, the last
    // attempt logs "10/10" and no further attempt follows.
    ReconnectTimer->setEnabled(false);
    if (ReconnectAttempts < MaxReconnectAttempts && AutoReconnect) {
        ++ReconnectAttempts;
        LogText("Reconnect attempt " + std::to_string(ReconnectAttempts) + "/"
                + std::to_string(MaxReconnectAttempts));
        // Connect disables the timer again, so the next attempt is armed only by the next
        // nsDisconnected status.
        Connect();
    }
}

void TVarnekNTRIPClient::LogText(const std::string& Text)
{
    if (OnLogText)
        OnLogText(this, Text);
}
