/*
 * Runs one NTRIP connection on its own thread. Start launches Run, which calls Execute, then sets
 * m_finished and wakes the client's sync so that a waiting destructor can go on. Execute connects
 * and sends the request, and ReceiveLoop passes each received block to ReceivePass. ReceivePass
 * collects the header, then routes the bytes either to the source table or to the stream handler.
 * Status changes, data blocks and the source table reach the client through m_sync.call. The
 * destructor sets Stopped and Terminated to end the loop.
 */
#include "devices/NTRIPWorkerThread.h"

#include "devices/NTRIPProtocol.h"
#include "devices/VarnekNTRIPClient.h"

#include <algorithm>

namespace {
constexpr std::size_t kReceiveBlock = 4095;
constexpr std::string_view kEndSourceTable = "ENDSOURCETABLE";
} // namespace

TNTRIPWorkerThread::TNTRIPWorkerThread(TVarnekNTRIPClient* AClient, Settings ASettings)
    : Client(AClient), m_settings(std::move(ASettings))
{
    // A short password is copied by the move and stays in the moved-from text.
    ntrip::wipeSecret(ASettings.Password);
}

TNTRIPWorkerThread::~TNTRIPWorkerThread()
{
    // A worker that was never started has no thread to wait for or join.
    if (!m_thread.joinable())
        return;
    // Terminated and Stopped are set before the socket is stopped. Once recv returns, the loop
    // then leaves without reporting "Connection closed", and Execute skips its Disconnected
    // status.
    if (!Finished()) {
        Terminate();
        Stopped = true;
        Socket.stop();
        Client->m_sync.waitUntil([this] { return Finished(); });
    }
    m_thread.join();
    // Execute wipes the password right after sending the request; this call also covers a thread
    // that failed before sending.
    ntrip::wipeSecret(m_settings.Password);
}

void TNTRIPWorkerThread::Start()
{
    m_thread = std::thread([this] { Run(); });
}

void TNTRIPWorkerThread::Run()
{
    Execute();
    // m_finished is set only after Execute returns, so once Finished() is true no further status
    // or data call comes from this thread.
    m_finished = true;
    Client->m_sync.wake();
}

void TNTRIPWorkerThread::Execute()
{
    const Settings& s = m_settings;
    SetStatus(nsConnecting, "Connecting to " + s.Server + ":" + std::to_string(s.ServerPort));

    // Only an IPv4 address is looked up.
    const auto address = plat::TcpClient::resolveIPv4(s.Server);
    if (!address) {
        FailBeforeRequest("Failed to resolve host: " + s.Server);
        return;
    }
    if (!Socket.open()) {
        FailBeforeRequest("Failed to create socket");
        return;
    }
    Socket.setTimeouts(s.TimeoutMs);
    if (!Socket.connect(*address, static_cast<std::uint16_t>(s.ServerPort), s.TimeoutMs)) {
        // Closed here because Execute returns before reaching its final close; the two earlier
        // failures have no connection to close.
        Socket.close();
        FailBeforeRequest("Failed to connect to " + s.Server);
        return;
    }

    std::string request = ntrip::buildRequest(s.MountPoint, s.Username, s.Password);
    Socket.send(request.data(), request.size());
    // The request holds the credentials in Base64, so both it and the kept password are wiped
    // right after the send.
    ntrip::wipeSecret(request);
    ntrip::wipeSecret(m_settings.Password);

    ReceiveLoop();

    // Reached after every end of the receive loop: a refusal, a finished or oversized source
    // table, a closed connection or a stop.
    Socket.close();
    Client->Connected = false;
    // After a stop, no Disconnected status is sent.
    if (!Stopped)
        SetStatus(nsDisconnected, "Disconnected");
}

void TNTRIPWorkerThread::ReceiveLoop()
{
    ReceiveState rs;
    // HandleHeader resets LastGGA when the stream begins, after sending the first GGA.
    rs.LastGGA = std::chrono::steady_clock::now();
    char buffer[kReceiveBlock];
    while (!Terminated) {
        const long n = Socket.recv(buffer, sizeof buffer);
        // Zero or less means the connection closed or recv failed. An unfinished header gets the
        // first chance to explain the end.
        if (n <= 0) {
            if (!Stopped && !ReportUnfinishedHeader(rs))
                SetStatus(nsDisconnected, "Connection closed");
            break;
        }
        // false means the reply has been dealt with: a refusal, a finished source table or an
        // oversized one. Execute then closes the connection.
        if (!ReceivePass(rs, buffer, static_cast<std::size_t>(n)))
            break;
        // Stopped is also checked after each block, so a stop still ends the loop while data keeps
        // flowing.
        if (Stopped)
            break;
    }
}

bool TNTRIPWorkerThread::ReceivePass(ReceiveState& rs, const char* data, std::size_t size)
{
    if (!rs.HeaderDone) {
        rs.Header.append(data, size);
        // The whole accumulated header is searched again each time, so an end marker split across
        // two blocks is still found.
        const auto end = ntrip::findHeaderEnd(rs.Header);
        if (!end) {
            // The limit is checked only while no end has been found; a header whose end arrives in
            // the same block can be larger than kMaxHeaderBytes.
            if (rs.Header.size() > ntrip::kMaxHeaderBytes) {
                ReportUnknownReply(rs.Header);
                return false;
            }
            return true;
        }
        // Any bytes after the header end in this block are still in rs.Header, and HandleHeader
        // passes them on.
        return HandleHeader(rs, *end);
    }
    if (rs.InSourceTable)
        return AppendSourceTable(rs, data, size);
    HandleStreamBlock(rs, data, size);
    return true;
}

bool TNTRIPWorkerThread::HandleHeader(ReceiveState& rs, std::size_t headerEnd)
{
    const std::string& header = rs.Header;
    // Each refusal returns false and ends the loop; only SourceTable and Stream go on.
    switch (ntrip::classifyReply(header)) {
    case ntrip::ReplyKind::InvalidCredentials:
        SetStatus(nsError, "401 - Invalid username or password");
        return false;
    case ntrip::ReplyKind::MountPointNotFound:
        SetStatus(nsError, "404 - Mount point not found: " + m_settings.MountPoint);
        return false;
    case ntrip::ReplyKind::Forbidden:
        SetStatus(nsError, "403 - Access forbidden");
        return false;
    case ntrip::ReplyKind::Unknown:
        ReportUnknownReply(header);
        return false;
    case ntrip::ReplyKind::SourceTable: {
        rs.HeaderDone = true;
        rs.InSourceTable = true;
        const std::size_t start = ntrip::sourceTableOffset(header, headerEnd);
        // rest is copied out before rs.Header is cleared, because header refers to rs.Header.
        std::string rest = header.substr(start);
        rs.Header.clear();
        // A short table can arrive complete in the header's block, so the end-marker check runs on
        // it at once.
        return AppendSourceTable(rs, rest.data(), rest.size());
    }
    case ntrip::ReplyKind::Stream:
        break;
    }

    SetStatus(nsConnected, "Connected to " + m_settings.MountPoint);
    Client->Connected = true;
    // A reply accepted as a stream resets the reconnection count.
    Client->ReconnectAttempts = 0;
    // The first GGA goes out right after the header, and LastGGA restarts the interval from that
    // moment.
    SendGGA();
    rs.LastGGA = std::chrono::steady_clock::now();
    const std::size_t start = ntrip::streamDataOffset(header, headerEnd);
    // Correction bytes that arrived in the header's block are delivered first. With none, the
    // Receiving status waits for the next block.
    if (start < header.size()) {
        HandleReceivedData(reinterpret_cast<const std::uint8_t*>(header.data()) + start,
                           static_cast<int>(header.size() - start));
        SetStatus(nsReceiving, "Receiving correction data");
    }
    rs.HeaderDone = true;
    rs.Header.clear();
    // With HeaderDone set, ReceivePass never reads the header again, so its memory is released.
    rs.Header.shrink_to_fit();
    return true;
}

bool TNTRIPWorkerThread::AppendSourceTable(ReceiveState& rs, const char* data, std::size_t size)
{
    std::string& table = rs.SourceTable;
    // Only the new bytes and the few before them can complete the end marker.
    const std::size_t from = table.size() >= kEndSourceTable.size() ? table.size() - (kEndSourceTable.size() - 1) : 0;
    table.append(data, size);
    if (table.find(kEndSourceTable, from) != std::string::npos) {
        // The table is moved out, and returning false ends the loop without waiting for the caster
        // to close.
        HandOverSourceTable(std::move(table));
        return false;
    }
    // A table that never ends is dropped, as if the caster had closed early.
    return table.size() <= ntrip::kMaxSourceTableBytes;
}

void TNTRIPWorkerThread::HandleStreamBlock(ReceiveState& rs, const char* data, std::size_t size)
{
    HandleReceivedData(reinterpret_cast<const std::uint8_t*>(data), static_cast<int>(size));
    // The status is sent only when it changes, not for every block.
    if (Client->State != nsReceiving)
        SetStatus(nsReceiving, "Receiving correction data");
    // GGAInterval is read from the client on every block, so a change takes effect without
    // reconnecting, and 0 or less stops periodic uploads. The check runs only when data arrives,
    // so no GGA is sent while the stream is silent.
    const int interval = Client->GGAInterval;
    const auto now = std::chrono::steady_clock::now();
    if (interval > 0 && now - rs.LastGGA >= std::chrono::seconds(interval)) {
        SendGGA();
        rs.LastGGA = now;
    }
}

bool TNTRIPWorkerThread::ReportUnfinishedHeader(ReceiveState& rs)
{
    // A caster that refuses often sends its status line alone and hangs up
    // before the blank line: that line is its reply.
    if (rs.HeaderDone || rs.Header.empty())
        return false;
    // A partial reply that already reads as success is no refusal; the caller then reports
    // "Connection closed".
    const ntrip::ReplyKind kind = ntrip::classifyReply(rs.Header);
    if (kind == ntrip::ReplyKind::SourceTable || kind == ntrip::ReplyKind::Stream)
        return false;
    // The whole received text stands as the header. HandleHeader's result is not needed because
    // the loop is ending anyway.
    HandleHeader(rs, rs.Header.size());
    return true;
}

void TNTRIPWorkerThread::ReportUnknownReply(const std::string& header)
{
    // The status line is logged only when it ended with CR LF.
    if (const auto line = ntrip::firstLine(header))
        LogText("Server response: " + *line);
    SetStatus(nsError, "Unknown server response");
}

void TNTRIPWorkerThread::HandleReceivedData(const std::uint8_t* Data, int Length)
{
    // The counters and history are updated on this thread, before the client's data event runs.
    Client->BytesReceived += Length;
    Client->AppendHistory(Data, static_cast<std::size_t>(Length));
    // Nothing is written when SerialHandle gives no port.
    if (Client->ForwardToSerial && Length > 0) {
        if (const plat::SerialHandlePtr port = Client->SerialHandle())
            port->write(Data, static_cast<std::size_t>(Length));
    }
    // The closure holds a shared copy of the block, so the data it hands to the event does not
    // depend on the receive buffer. DataBlock also keeps the latest block reachable from the
    // worker.
    auto block = std::make_shared<const std::vector<std::uint8_t>>(Data, Data + Length);
    DataBlock = block;
    TVarnekNTRIPClient* client = Client;
    Client->m_sync.call([client, block] {
        if (client->OnDataReceived)
            client->OnDataReceived(client, block->data(), static_cast<int>(block->size()));
    });
}

void TNTRIPWorkerThread::HandOverSourceTable(std::string text)
{
    // A copy stays in SourceTableText, and the text itself moves into the call that has the client
    // parse it.
    SourceTableText = text;
    TVarnekNTRIPClient* client = Client;
    Client->m_sync.call([client, table = std::move(text)] { client->ParseSourceTable(table); });
}

void TNTRIPWorkerThread::SendGGA()
{
    // The sentence is dropped, not queued, when the socket is closed or the client's BuildGGA
    // gives none.
    if (!Socket.isOpen())
        return;
    const std::optional<std::string> sentence = Client->BuildGGA();
    if (!sentence)
        return;
    const std::string line = *sentence + "\r\n";
    const long n = Socket.send(line.data(), line.size());
    // Only bytes actually sent are counted, so a failed send adds nothing.
    if (n >= 1)
        Client->BytesSent += static_cast<int>(n);
}

void TNTRIPWorkerThread::SetStatus(int AState, const std::string& Message)
{
    // The state fields are written here on the worker thread, before the client's DoStatusChange
    // runs through m_sync.
    Client->State = static_cast<TNTRIPState>(AState);
    State = AState;
    StatusMessage = Message;
    TVarnekNTRIPClient* client = Client;
    Client->m_sync.call([client, AState, Message] { client->DoStatusChange(AState, Message); });
}

void TNTRIPWorkerThread::FailBeforeRequest(const std::string& Message)
{
    // A stop during the set-up is the operator's doing, not a failure to report.
    if (Stopped)
        return;
    Client->State = nsError;
    State = nsError;
    StatusMessage = Message;
    TVarnekNTRIPClient* client = Client;
    // Automatic is read now and captured, so the closure needs nothing from the worker.
    const bool automatic = m_settings.Automatic;
    Client->m_sync.call([client, Message, automatic] {
        client->DoStatusChange(nsError, Message);
        // Only an attempt made with Settings.Automatic arms the next one, and only for failures
        // before the request is sent.
        if (automatic)
            client->ArmReconnectTimer();
    });
}

void TNTRIPWorkerThread::LogText(const std::string& Text)
{
    TVarnekNTRIPClient* client = Client;
    // Log lines reach the client the same way as status changes.
    Client->m_sync.call([client, Text] { client->LogText(Text); });
}
