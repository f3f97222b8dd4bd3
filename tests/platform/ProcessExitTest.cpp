/*
 * Checks plat::endProcess in forked children. With -1 the parent sees exit status 255, and no
 * destructor, atexit handler or static object destructor runs; buffered stdio output is still
 * written and the given status is passed on. A marker file, whose path is in g_markFile, records
 * whether any shutdown step ran.
 */
#include "platform/ProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Set by the parent before fork, so the child inherits the path.
std::string g_markFile;

struct WritesAMarkWhenDestroyed {
    ~WritesAMarkWhenDestroyed()
    {
        if (FILE* f = std::fopen(g_markFile.c_str(), "w"))
            std::fclose(f);
    }
};

// Runs work in a child process; returns how it ended as the parent sees it.
int exitStatusOfChild(void (*work)())
{
    // Flushing before fork keeps the parent's pending output from being written twice, once by
    // each process.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        work();
        std::_Exit(99); // not reached
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // -1000 stands for a child killed by a signal; no exit status can take that value.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

} // namespace

TEST(ProcessExit, MinusOneIsSeenAs255AndNoShutDownStepRuns)
{
    // The process id in the name keeps concurrent runs from sharing a marker.
    g_markFile = (std::filesystem::temp_directory_path() / ("ovx-exit-mark-" + std::to_string(getpid()))).string();
    std::filesystem::remove(g_markFile);
    const int status = exitStatusOfChild([] {
        std::atexit([] { WritesAMarkWhenDestroyed mark; });
        static WritesAMarkWhenDestroyed staticObject;
        WritesAMarkWhenDestroyed local;
        (void)staticObject;
        (void)local;
        plat::endProcess(-1);
    });
    // Only the low 8 bits of the status reach the parent: -1 becomes 255.
    EXPECT_EQ(status, 255);
    EXPECT_FALSE(std::filesystem::exists(g_markFile)) << "no destructor or exit handler ran";
    std::filesystem::remove(g_markFile);
}

TEST(ProcessExit, TheStatusIsPassedAndBufferedOutputIsWritten)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        std::printf("buffered"); // no line end: still in the buffer
        plat::endProcess(3);
    }
    close(fds[1]);
    char buf[64] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(std::string(buf, n > 0 ? size_t(n) : 0), "buffered");
}
