/*
 * Drives the batch reader through shared state under m_mutex: add() either reads an element at
 * once on the calling thread or appends it to m_current, submit() queues a full batch in
 * m_batches, worker threads take batches by m_taken and count them in m_done, and finish() queues
 * the last batch, waits for every read and joins the placemarks in batch order. Batches stay in
 * m_batches until finish(), so m_taken and m_done are indices into it. finish() resets the
 * counters, so the object can gather again.
 */
#include "navigation/KmlPlacemarkBatches.h"

#include "platform/VectorState.h"

#include <algorithm>
#include <iterator>

namespace nav {

KmlPlacemarkBatches::KmlPlacemarkBatches(ReadElement read, unsigned threads, std::size_t batchBytes)
    : m_read(std::move(read)), m_batchBytes(std::max<std::size_t>(batchBytes, 1))
{
    // With zero or one thread no worker starts and add() reads inline; otherwise all `threads`
    // workers start, and the calling thread only gathers.
    if (threads > 1) {
        m_threads.reserve(threads);
        for (unsigned i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { work(); });
    }
}

KmlPlacemarkBatches::~KmlPlacemarkBatches()
{
    {
        const std::lock_guard lock(m_mutex);
        // Setting the flag under the lock means a worker between its predicate check and its wait
        // cannot miss the notify; workers still read any queued batches before they return.
        m_closing = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void KmlPlacemarkBatches::add(std::string_view body)
{
    if (!m_current)
        m_current = std::make_unique<Batch>();
    Batch& batch = *m_current;
    if (m_threads.empty()) {
        m_read(body, m_points, batch.placemarks);
        batch.bytes += body.size();
        if (batch.bytes >= m_batchBytes)
            m_batches.push_back(std::move(m_current));
        return;
    }
    batch.text.append(body);
    batch.ends.push_back(batch.text.size());
    batch.bytes += body.size();
    if (batch.bytes >= m_batchBytes)
        submit();
}

void KmlPlacemarkBatches::submit()
{
    if (!m_current)
        return;
    std::unique_lock lock(m_mutex);
    // m_batches also keeps batches already read, so the difference counts only unfinished ones;
    // with 4 threads submit blocks while 8 are queued or being read.
    m_progress.wait(lock, [this] { return m_batches.size() - m_done < 2 * m_threads.size(); });
    m_batches.push_back(std::move(m_current));
    lock.unlock();
    m_wake.notify_one();
}

void KmlPlacemarkBatches::work()
{
    // A thread starts with the vector state of the one that started it.
    plat::ClearUpperVectorState();
    std::vector<KmlPoint> points;
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_closing || m_taken < m_batches.size(); });
            if (m_taken == m_batches.size())
                return;
            // The pointer stays valid while m_batches grows, because each Batch lives in its own
            // unique_ptr.
            batch = m_batches[m_taken++].get();
        }
        try {
            std::size_t start = 0;
            for (const std::size_t end : batch->ends) {
                m_read(std::string_view(batch->text).substr(start, end - start), points, batch->placemarks);
                start = end;
            }
        } catch (...) {
            // The batch still counts as done below, so finish() does not wait forever; later
            // batches are still read.
            const std::lock_guard lock(m_mutex);
            if (!m_error)
                m_error = std::current_exception();
        }
        // The copied text is released at once; only the placemarks are kept until finish().
        std::string().swap(batch->text);
        std::vector<std::size_t>().swap(batch->ends);
        {
            const std::lock_guard lock(m_mutex);
            ++m_done;
        }
        m_progress.notify_all();
    }
}

std::vector<KmlPlacemark> KmlPlacemarkBatches::finish()
{
    // With no workers submit()'s limit of 2 * 0 could never be met, so the last batch is queued
    // directly.
    if (m_threads.empty() && m_current)
        m_batches.push_back(std::move(m_current));
    else
        submit();
    std::unique_lock lock(m_mutex);
    m_progress.wait(lock, [this] { return m_done == m_batches.size() || m_threads.empty(); });
    if (m_error)
        std::rethrow_exception(m_error);
    std::size_t count = 0;
    for (const auto& batch : m_batches)
        count += batch->placemarks.size();
    std::vector<KmlPlacemark> placemarks;
    placemarks.reserve(count);
    for (const auto& batch : m_batches) {
        std::move(batch->placemarks.begin(), batch->placemarks.end(), std::back_inserter(placemarks));
        std::vector<KmlPlacemark>().swap(batch->placemarks);
    }
    m_batches.clear();
    m_taken = m_done = 0;
    return placemarks;
}

} // namespace nav
