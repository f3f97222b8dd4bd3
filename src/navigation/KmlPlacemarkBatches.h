#pragma once
// Placemark elements read by several threads at once. The elements are handed over in the
// order of their text and gathered into batches of about a given size, a copy of their text
// each; the next free thread reads a batch into placemarks of its own, and at the end the
// batches' placemarks are put together in the order of the text. No more than two batches per
// thread wait or are being read at a time. With one thread every element is read on the
// calling thread as it is handed over, without a copy.
#include "navigation/KmlReader.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace nav {

class KmlPlacemarkBatches {
public:
    // Reads the inner text of one element into `into` (nothing when it holds no geometry).
    // `points` is room of the reading thread for the points of one geometry.
    using ReadElement =
        std::function<void(std::string_view body, std::vector<KmlPoint>& points, std::vector<KmlPlacemark>& into)>;

    KmlPlacemarkBatches(ReadElement read, unsigned threads, std::size_t batchBytes);
    // Waits for the threads to end.
    ~KmlPlacemarkBatches();
    KmlPlacemarkBatches(const KmlPlacemarkBatches&) = delete;
    KmlPlacemarkBatches& operator=(const KmlPlacemarkBatches&) = delete;

    void add(std::string_view body);
    // The placemarks of every element, in the order the elements were added. What a reading
    // thread threw is thrown here.
    std::vector<KmlPlacemark> finish();

private:
    struct Batch {
        std::string text;               // the elements' texts one after another
        std::vector<std::size_t> ends;  // where each ends in it
        std::size_t bytes = 0;          // the elements' bytes
        std::vector<KmlPlacemark> placemarks;
    };

    // Hands the batch being gathered to the threads, once fewer than two per thread are waiting
    // or being read.
    void submit();
    void work();

    ReadElement m_read;
    std::size_t m_batchBytes;
    std::vector<KmlPoint> m_points; // the calling thread's room
    std::unique_ptr<Batch> m_current;
    std::vector<std::unique_ptr<Batch>> m_batches; // in the order of the text

    std::mutex m_mutex;
    std::condition_variable m_wake;     // a batch was handed over, or the threads must end
    std::condition_variable m_progress; // a batch was read
    std::size_t m_taken = 0;            // batches a thread has taken
    std::size_t m_done = 0;             // batches read
    bool m_closing = false;
    std::exception_ptr m_error;
    std::vector<std::thread> m_threads;
};

} // namespace nav
