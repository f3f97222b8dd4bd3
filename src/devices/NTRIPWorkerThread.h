#pragma once
// The thread of one NTRIP connection: resolves the caster, sends the request,
// reads the reply and then either collects the source table or receives the
// correction stream, uploading the vessel's GGA position. It reaches the
// user-interface thread only through its client's synchronous calls.
#include "devices/NTRIPState.h"
#include "platform/TcpClient.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class TVarnekNTRIPClient;

class TNTRIPWorkerThread {
public:
    // What the worker needs of its client's settings, copied when it is made.
    struct Settings {
        std::string Server;
        int ServerPort = 0;
        std::string Username;
        std::string Password;
        std::string MountPoint;
        int TimeoutMs = 30000;
        // An automatic reconnection attempt: a failure before the request arms the next one.
        bool Automatic = false;
    };

    // Made suspended; Start runs Execute on a thread of its own.
    TNTRIPWorkerThread(TVarnekNTRIPClient* AClient, Settings ASettings);
    // Waits for the thread (the client waits first, serving the thread's calls).
    ~TNTRIPWorkerThread();
    TNTRIPWorkerThread(const TNTRIPWorkerThread&) = delete;
    TNTRIPWorkerThread& operator=(const TNTRIPWorkerThread&) = delete;

    void Start();
    void Terminate() { Terminated = true; }
    bool Finished() const { return m_finished.load(); }

    TVarnekNTRIPClient* const Client;
    plat::TcpClient Socket;
    std::atomic<bool> Stopped{false};
    std::atomic<bool> Terminated{false};
    std::atomic<int> State{0};
    std::string StatusMessage;
    // The block being delivered to the data event; shared with that call.
    std::shared_ptr<const std::vector<std::uint8_t>> DataBlock;
    std::string SourceTableText;

private:
    struct ReceiveState {
        std::string Header;
        std::string SourceTable;
        bool HeaderDone = false;
        bool InSourceTable = false;
        std::chrono::steady_clock::time_point LastGGA;
    };

    void Run();
    void Execute();
    void ReceiveLoop();
    // One pass of the receive loop with a received block; false leaves the loop.
    bool ReceivePass(ReceiveState& rs, const char* data, std::size_t size);
    bool HandleHeader(ReceiveState& rs, std::size_t headerEnd);
    bool AppendSourceTable(ReceiveState& rs, const char* data, std::size_t size);
    void HandleStreamBlock(ReceiveState& rs, const char* data, std::size_t size);
    // A refusal that ended before its blank line; false when the text is none.
    bool ReportUnfinishedHeader(ReceiveState& rs);
    void ReportUnknownReply(const std::string& header);
    void HandleReceivedData(const std::uint8_t* Data, int Length);
    void HandOverSourceTable(std::string text);
    void SendGGA();
    void SetStatus(int AState, const std::string& Message);
    void FailBeforeRequest(const std::string& Message);
    void LogText(const std::string& Text);

    Settings m_settings;
    std::thread m_thread;
    std::atomic<bool> m_finished{false};
};
