#pragma once
// One zlib stream (header, deflate data, Adler-32 trailer) at zlib's default level, deflated
// on a few worker threads while the caller goes on producing the text.
//
// The text is cut into pieces of kPieceBytes; each piece is deflated on its own, primed with
// the last 32 KB of the text before it as dictionary and ended on a byte boundary (a sync
// flush; the last piece finishes the stream), so the pieces' outputs joined in order form one
// stream that any inflater reads as a whole. The bytes depend on the text only, not on how it
// was handed to add().
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace plat {

class ParallelDeflate {
public:
    static constexpr std::size_t kPieceBytes = std::size_t(1) << 20;

    // Starts min(hardware threads, 4) workers; throws plat::Exception when none starts.
    ParallelDeflate();
    // Stops the workers; what was not finished is dropped.
    ~ParallelDeflate();
    ParallelDeflate(const ParallelDeflate&) = delete;
    ParallelDeflate& operator=(const ParallelDeflate&) = delete;

    // Appends text; waits while the workers are several pieces behind.
    void add(std::string_view text);
    // The whole stream of everything added; called once, after the last add(). Throws
    // plat::Exception when zlib fails.
    std::string finish();

private:
    struct Piece;
    void submit(bool last);
    void work();

    std::string m_current; // the piece being filled
    std::string m_tail;    // the last 32 KB of the text before m_current
    std::vector<std::unique_ptr<Piece>> m_pieces;

    std::mutex m_mutex;
    std::condition_variable m_queued;   // a piece to deflate, or stop
    std::condition_variable m_deflated; // a piece is done
    std::deque<Piece*> m_queue;
    std::size_t m_inFlight = 0;
    bool m_stop = false;
    std::vector<std::thread> m_workers;
};

} // namespace plat
