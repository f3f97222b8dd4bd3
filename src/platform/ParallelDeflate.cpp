// Pieces of a zlib stream deflated on worker threads and joined in order.
#include "platform/ParallelDeflate.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <zlib.h>

namespace plat {

namespace {

constexpr std::size_t kWindowBytes = std::size_t(32) << 10;
// The zlib header deflateInit writes for the default level and a 32 KB window.
constexpr unsigned char kZlibHeader[] = {0x78, 0x9C};

// Raw deflate (no header or trailer) at the default level, one per worker.
class RawDeflater {
public:
    RawDeflater()
    {
        m_ok = deflateInit2(&m_zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~RawDeflater()
    {
        if (m_ok)
            deflateEnd(&m_zs);
    }
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;

    // The deflate data of text, primed with dictionary; ended on a byte boundary, or as
    // the end of the stream when last.
    std::string deflatePiece(const std::string& text, const std::string& dictionary, bool last)
    {
        if (!m_ok || deflateReset(&m_zs) != Z_OK ||
            (!dictionary.empty() &&
             deflateSetDictionary(&m_zs, reinterpret_cast<const Bytef*>(dictionary.data()),
                                  static_cast<uInt>(dictionary.size())) != Z_OK))
            throw Exception("Error compressing the data");
        m_zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        m_zs.avail_in = static_cast<uInt>(text.size());
        const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
        std::string out;
        std::size_t block = deflateBound(&m_zs, static_cast<uLong>(text.size())) + 16;
        for (;;) {
            const std::size_t used = out.size();
            out.resize(used + block);
            m_zs.next_out = reinterpret_cast<Bytef*>(out.data() + used);
            m_zs.avail_out = static_cast<uInt>(block);
            const int rc = deflate(&m_zs, flush);
            out.resize(used + block - m_zs.avail_out);
            if (rc == Z_STREAM_ERROR)
                throw Exception("Error compressing the data");
            if (last ? rc == Z_STREAM_END : m_zs.avail_in == 0 && m_zs.avail_out != 0)
                return out;
            block = std::size_t(64) << 10;
        }
    }

private:
    z_stream m_zs{};
    bool m_ok = false;
};

} // namespace

struct ParallelDeflate::Piece {
    std::string text; // released once deflated
    std::string dictionary;
    bool last = false;
    std::size_t length = 0;
    uLong adler = 1;
    std::string out;
    std::exception_ptr error;
};

ParallelDeflate::ParallelDeflate()
{
    m_current.reserve(kPieceBytes);
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    // Fewer workers when the system refuses more threads; none at all is an error.
    try {
        for (unsigned i = 0; i < workers; ++i)
            m_workers.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        if (m_workers.empty())
            throw Exception("Error compressing the data: no thread could be started");
    }
}

ParallelDeflate::~ParallelDeflate()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_queued.notify_all();
    for (std::thread& t : m_workers)
        t.join();
}

void ParallelDeflate::add(std::string_view text)
{
    while (!text.empty()) {
        // A full piece goes only when more text follows: the last piece is never empty
        // unless the whole text is.
        if (m_current.size() == kPieceBytes)
            submit(false);
        const std::size_t n = std::min(text.size(), kPieceBytes - m_current.size());
        m_current.append(text.data(), n);
        text.remove_prefix(n);
    }
}

void ParallelDeflate::submit(bool last)
{
    auto piece = std::make_unique<Piece>();
    piece->text = std::move(m_current);
    piece->dictionary = m_tail;
    piece->last = last;
    piece->length = piece->text.size();
    m_tail += piece->text.substr(piece->text.size() - std::min(piece->text.size(), kWindowBytes));
    m_tail.erase(0, m_tail.size() - std::min(m_tail.size(), kWindowBytes));
    m_current = std::string();
    if (!last)
        m_current.reserve(kPieceBytes);

    // At most two pieces per worker wait or are being deflated: memory stays bounded
    // whatever the size of the text.
    std::unique_lock lock(m_mutex);
    m_deflated.wait(lock, [this] { return m_inFlight < 2 * m_workers.size(); });
    ++m_inFlight;
    m_queue.push_back(piece.get());
    m_pieces.push_back(std::move(piece));
    lock.unlock();
    m_queued.notify_one();
}

void ParallelDeflate::work()
{
    RawDeflater deflater;
    for (;;) {
        Piece* piece = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_queued.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            piece = m_queue.front();
            m_queue.pop_front();
        }
        try {
            piece->adler = adler32_z(1, reinterpret_cast<const Bytef*>(piece->text.data()), piece->text.size());
            piece->out = deflater.deflatePiece(piece->text, piece->dictionary, piece->last);
        } catch (...) {
            piece->error = std::current_exception();
        }
        piece->text = std::string();
        piece->dictionary = std::string();
        {
            std::lock_guard lock(m_mutex);
            --m_inFlight;
        }
        m_deflated.notify_all();
    }
}

std::string ParallelDeflate::finish()
{
    submit(true);
    {
        std::unique_lock lock(m_mutex);
        m_deflated.wait(lock, [this] { return m_inFlight == 0; });
    }
    std::size_t size = sizeof kZlibHeader + 4;
    for (const auto& piece : m_pieces) {
        if (piece->error)
            std::rethrow_exception(piece->error);
        size += piece->out.size();
    }
    std::string stream;
    stream.reserve(size);
    stream.append(reinterpret_cast<const char*>(kZlibHeader), sizeof kZlibHeader);
    uLong adler = 1;
    for (const auto& piece : m_pieces) {
        stream += piece->out;
        adler = adler32_combine(adler, piece->adler, static_cast<z_off_t>(piece->length));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        stream += static_cast<char>((adler >> shift) & 0xFF);
    return stream;
}

} // namespace plat
