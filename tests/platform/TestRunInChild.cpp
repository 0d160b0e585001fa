// Work run in a child process of its own: what it hands back, what becomes
// of a child that overruns, fails or dies, and the memory it uses.

#include "platform/accessibility/RunInChild.h"
#include "tests/support/ProcessStatus.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using seven::RunInChild;
using namespace std::chrono_literals;

namespace {

auto DeadlineIn(std::chrono::milliseconds time)
{
    // The deadline is a point in time, fixed before RunInChild starts, so making the child counts
    // against it.
    return std::chrono::steady_clock::now() + time;
}

long PeakKilobytes()
{
    // A high-water mark does not fall when memory is freed, so even a passing use of memory shows.
    return seven::test::StatusKilobytes("VmHWM");
}

long OpenDescriptors()
{
    // The listing's own descriptor is counted too, but equally in each call, so comparing two
    // counts is sound.
    auto const entries = std::filesystem::directory_iterator("/proc/self/fd");
    return std::distance(std::filesystem::begin(entries), std::filesystem::end(entries));
}

TEST(RunInChild, HandsBackEveryByteTheWorkReturned)
{
    // Larger than a pipe holds, so the child writes while the caller reads.
    std::string expected(300'000, 'x');
    // Zero bytes inside and at the end would be lost if the answer were handled as a C string.
    expected[7] = '\0';
    expected.back() = '\0';
    long const descriptors = OpenDescriptors();
    EXPECT_EQ(RunInChild([&] { return expected; }, DeadlineIn(5s)), expected);
    // An empty answer is still an answer, distinct from the nullopt of a failure.
    EXPECT_EQ(RunInChild([] { return std::string(); }, DeadlineIn(5s)), std::string());
    EXPECT_EQ(OpenDescriptors(), descriptors) << "a descriptor of the pipe left open";
}

TEST(RunInChild, HandsBackTheAnswerWhereTheProcessIgnoresSigchld)
{
    // Then the system reaps the child itself, and waitpid finds none.
    auto const previous = std::signal(SIGCHLD, SIG_IGN);
    ASSERT_NE(previous, SIG_ERR);
    auto const result = RunInChild([] { return std::string("answer"); }, DeadlineIn(5s));
    // The signal's handling belongs to the whole process, so it is put back before the result is
    // checked.
    std::signal(SIGCHLD, previous);
    EXPECT_EQ(result, "answer");
}

TEST(RunInChild, RunsTheWorkHereWhereNoChildCanBeMade)
{
    // Every descriptor below a low limit taken, so there is none for the pipe.
    rlimit previous {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &previous), 0);
    rlimit low = previous;
    // Only the soft limit is lowered, which lets the process raise it again afterwards.
    low.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> taken;
    for (int fd = dup(STDERR_FILENO); fd >= 0; fd = dup(STDERR_FILENO))
        taken.push_back(fd);
    // Saved at once, since later calls may overwrite errno.
    int const refusal = errno;
    pid_t ranIn = 0;
    auto const result = RunInChild(
        [&] {
            // In a child this would set the child's copy and leave 0 here, so a match with
            // getpid() proves the work ran in this process.
            ranIn = getpid();
            return std::string("here");
        },
        DeadlineIn(5s));
    // Descriptors and limit are restored before the assertions, because a failed ASSERT returns
    // early and later tests need both.
    for (int fd : taken)
        close(fd);
    setrlimit(RLIMIT_NOFILE, &previous);
    ASSERT_EQ(refusal, EMFILE);
    EXPECT_EQ(result, "here");
    EXPECT_EQ(ranIn, getpid());
}

struct FailingWork {
    char const* name;
    std::function<std::string()> work;
};

class RunInChildFailure : public testing::TestWithParam<FailingWork> { };

TEST_P(RunInChildFailure, GivesNothing)
{
    EXPECT_EQ(RunInChild(GetParam().work, DeadlineIn(5s)), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Works, RunInChildFailure,
    testing::Values(FailingWork { "Throws", []() -> std::string { throw std::runtime_error("no"); } },
        FailingWork { "IsKilled", []() -> std::string {
                         // SIGKILL cannot be caught, so the return after it is never reached and
                         // only satisfies the compiler.
                         raise(SIGKILL);
                         return "after death";
                     } },
        FailingWork { "EndsUnwell", []() -> std::string { _exit(3); } }),
    [](auto const& info) { return std::string(info.param.name); });

TEST(RunInChild, KillsAChildNotDoneByTheDeadlineAndReturnsThen)
{
    // The child's memory is its own, so its process number has to come back through a pipe.
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    auto const began = std::chrono::steady_clock::now();
    auto const result = RunInChild(
        [&]() -> std::string {
            pid_t const self = getpid();
            (void)!write(told[1], &self, sizeof self);
            // pause returns after a handled signal, so the loop keeps the child from ever
            // finishing by itself.
            for (;;)
                pause();
        },
        began + 300ms);
    auto const took = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(result, std::nullopt);
    EXPECT_GE(took, 300ms) << "not before the deadline";
    EXPECT_LT(took, 300ms + 200ms) << "by the deadline, give or take a busy machine";
    pid_t child = 0;
    ASSERT_EQ(read(told[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
    close(told[0]);
    close(told[1]);
    errno = 0;
    // Signal 0 sends nothing and only asks whether the process exists. A zombie still does, so
    // ESRCH shows that the child was reaped as well as killed.
    EXPECT_EQ(kill(child, 0), -1) << "the child " << child << " is still there";
    EXPECT_EQ(errno, ESRCH) << "and reaped, not left a zombie";
}

TEST(RunInChild, KeepsTheWorksMemoryOutOfTheCaller)
{
    long const before = PeakKilobytes();
    ASSERT_GT(before, 0);
    auto const result = RunInChild(
        [] {
            // Filling with 1 writes to every page, so all 64 MB become resident in the child.
            std::vector<char> touched(64 << 20, 1);
            return std::to_string(touched.size());
        },
        DeadlineIn(5s));
    EXPECT_EQ(result, std::to_string(64 << 20));
    // The 8 MB leave room for the caller's own growth, well below the 65,536 kB that running the
    // work here would add.
    EXPECT_LT(PeakKilobytes() - before, 8 * 1024) << "the child's 64 MB counted in the caller's peak";
}

}
