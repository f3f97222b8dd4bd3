// A port whose program side is opened and never read, beside one that is read as
// the program reads it: the replay ends on time, says once that the first stopped
// taking bytes, drops what it could not take and loses nothing of the other.
#include "Replay.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The program's side of a pseudo-terminal, opened at once and read only once
// reading starts, on a thread of its own; each complete line with its moment.
class ProgramSide {
public:
    explicit ProgramSide(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK)) {}
    ~ProgramSide()
    {
        stop();
        ::close(m_fd);
    }
    bool opened() const { return m_fd >= 0; }
    void startReading()
    {
        m_thread = std::thread([this] {
            while (!m_stop) {
                pollfd p{m_fd, POLLIN, 0};
                ::poll(&p, 1, 10);
                takeWaiting();
            }
        });
    }
    // Ends the reading thread; what is still in the terminal stays there.
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // Reads what the terminal holds now.
    void takeWaiting()
    {
        char buf[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buf, sizeof buf)) > 0) {
            const auto now = Clock::now();
            for (ssize_t i = 0; i < n; ++i) {
                bytes += buf[i];
                if (buf[i] == '\n')
                    lineMoments.push_back(now);
            }
        }
    }

    std::string bytes;
    std::vector<Clock::time_point> lineMoments;

private:
    int m_fd;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

std::size_t linesOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        count += line.find(part) != std::string::npos;
    return count;
}

} // namespace

TEST(PortStall, AnUnreadPortDropsWhatItCannotTakeAndHoldsUpNothing)
{
    const double stallSeconds = 1;
    replay::SyntheticRun run;
    run.seconds = 240; // the GNSS sentences fill the terminal three times over
    std::string gnssBytes, sounderBytes;
    std::vector<double> sounderMoments;
    std::size_t sentences = 0;
    for (const replay::Source source = replay::Synthetic(run); auto s = source(); ++sentences) {
        (s->port == replay::Port::Gnss ? gnssBytes : sounderBytes) += s->text + "\r\n";
        if (s->port == replay::Port::Sounder)
            sounderMoments.push_back(s->at);
    }

    for (const double speed : {120.0, 0.0}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        std::ostringstream notes;
        replay::PtyPort gnss({"COM1", &notes, stallSeconds});
        replay::PtyPort sounder({"COM2", &notes, stallSeconds});
        ProgramSide gnssSide(gnss.path());
        ProgramSide sounderSide(sounder.path());
        ASSERT_TRUE(gnssSide.opened());
        ASSERT_TRUE(sounderSide.opened());
        sounderSide.startReading();

        const double runSeconds = speed > 0 ? run.seconds / speed : 0;
        const auto limit = std::chrono::duration<double>(runSeconds + stallSeconds + 0.5);
        const auto start = Clock::now();
        auto playing = std::async(std::launch::async,
                                  [&] { return replay::Play(replay::Synthetic(run), gnss, sounder, speed); });
        const bool ended = playing.wait_for(limit) == std::future_status::ready;
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        if (!ended)
            gnssSide.startReading(); // let the run end before reporting
        const replay::PlayCounts counts = playing.get();
        sounderSide.stop();
        sounderSide.takeWaiting();
        gnssSide.stop();
        gnssSide.takeWaiting();
        ASSERT_TRUE(ended) << "the run did not end within " << limit.count() << " s";
        EXPECT_LE(took, limit.count());
        EXPECT_EQ(counts.gnss + counts.sounder, sentences);

        // Said once, of the unread port only.
        EXPECT_EQ(linesOf(notes.str(), ""), 1u) << notes.str();
        EXPECT_EQ(linesOf(notes.str(), "COM1 (" + gnss.path() + ")"), 1u) << notes.str();

        // The unread port holds the beginning of its sentences, up to what the
        // terminal takes; the rest was dropped.
        EXPECT_GT(gnss.droppedBytes(), 0u);
        EXPECT_EQ(gnssSide.bytes.size() + gnss.droppedBytes(), gnssBytes.size());
        EXPECT_EQ(gnssSide.bytes, gnssBytes.substr(0, gnssSide.bytes.size()));

        // The port that is read loses nothing, and at a given pace each line comes
        // at its moment.
        EXPECT_EQ(sounder.droppedBytes(), 0u);
        EXPECT_EQ(sounderSide.bytes, sounderBytes);
        if (speed > 0 && sounderSide.lineMoments.size() == sounderMoments.size()) {
            double latest = 0;
            for (std::size_t i = 0; i < sounderMoments.size(); ++i)
                latest = std::max(latest, std::chrono::duration<double>(sounderSide.lineMoments[i] - start).count()
                                              - sounderMoments[i] / speed);
            EXPECT_LT(latest, stallSeconds / 2) << "a sounder line came late by " << latest << " s";
        }
    }
}
