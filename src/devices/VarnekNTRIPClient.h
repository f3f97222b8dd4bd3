#pragma once
// The NTRIP client component: fetches RTK correction data from a caster over
// TCP, one worker thread per connection, and hands status changes, received
// blocks and the source table to the user-interface thread synchronously.
//
// Threads: everything here runs on the user-interface thread (the thread that
// made the client) except the worker's Execute and what it calls. Every event is
// raised on the user-interface thread. The position and the received-byte
// history are guarded by a lock; the counters and flags the worker shares are
// atomic; the worker works on its own copy of the connection texts.
#include "devices/NTRIPState.h"
#include "devices/NTRIPWorkerThread.h"
#include "platform/SerialHandle.h"
#include "platform/SyncCall.h"
#include "platform/Timer.h"

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class TVarnekNTRIPClient;

using TNTRIPStatusEvent = std::function<void(TVarnekNTRIPClient* Sender, int State, const std::string& Message)>;
using TNTRIPDataEvent = std::function<void(TVarnekNTRIPClient* Sender, const std::uint8_t* Data, int Length)>;
using TNTRIPSourceTableEvent =
    std::function<void(TVarnekNTRIPClient* Sender, const std::vector<std::string>& MountPoints)>;
using TNTRIPLogEvent = std::function<void(TVarnekNTRIPClient* Sender, const std::string& Text)>;

class TVarnekNTRIPClient : public QObject {
public:
    explicit TVarnekNTRIPClient(QObject* Owner = nullptr);
    ~TVarnekNTRIPClient() override;

    // Starts a connection with the current properties.
    void Connect();
    // Ends the connection and stops automatic reconnection.
    void Disconnect();
    // Asks the caster for its source table (empty mount point, no reconnection).
    void FetchSourceTable();
    // The port that receives the correction bytes (none: nullptr).
    void SetSerialHandle(plat::SerialHandlePtr Handle);
    plat::SerialHandlePtr SerialHandle() const;
    // Position for the GGA upload; ignored while UseManualPosition is true.
    void SetPosition(double ALatitude, double ALongitude, double AAltitude);

    // The position fields, read and written whole under the client's lock.
    double Latitude() const;
    double Longitude() const;
    double Altitude() const;
    void SetLatitude(double Value);
    void SetLongitude(double Value);
    void SetAltitude(double Value);

    // A copy of the newest received bytes (at most 8192).
    std::string ReceiveHistory() const;

    // The GGA sentence for the caster, without its line end; none when it
    // cannot be sent (see ntrip::buildGGA).
    std::optional<std::string> BuildGGA() const;

    // Connection settings; the worker copies them when it starts.
    std::string Server;
    int ServerPort = 2101;
    std::string Username;
    std::string Password;
    std::string MountPoint;

    bool UseManualPosition = false;
    std::atomic<bool> ForwardToSerial{true};
    std::atomic<TNTRIPState> State{nsDisconnected};
    std::atomic<bool> Connected{false};
    std::atomic<int> BytesReceived{0};
    std::atomic<int> BytesSent{0};
    std::atomic<int> ReconnectAttempts{0};
    int MaxReconnectAttempts = 10;
    bool AutoReconnect = true;
    std::shared_ptr<TNTRIPWorkerThread> Worker;
    std::unique_ptr<plat::Timer> ReconnectTimer;
    std::atomic<int> GGAInterval{10};
    std::vector<std::string> MountPoints;

    // Receive, send and connect time-out of the caster socket.
    int SocketTimeoutMs = 30000;

    TNTRIPStatusEvent OnStatusChange;
    TNTRIPDataEvent OnDataReceived;
    TNTRIPSourceTableEvent OnSourceTable;
    TNTRIPLogEvent OnLogText;

    static constexpr std::size_t kHistoryBytes = 8192;
    static constexpr int kReconnectIntervalMs = 5000;

private:
    friend class TNTRIPWorkerThread;

    void ReconnectTimerTick();
    void DoStatusChange(int AState, const std::string& Message);
    void ParseSourceTable(const std::string& Text);
    void ArmReconnectTimer();
    void StopWorker();
    void LogText(const std::string& Text);
    void AppendHistory(const std::uint8_t* Data, std::size_t Length);

    mutable std::mutex m_lock; // position, history, serial handle
    double m_latitude = 0;
    double m_longitude = 0;
    double m_altitude = 0;
    std::string m_history;
    plat::SerialHandlePtr m_serialHandle;
    plat::SyncCaller m_sync;
};
