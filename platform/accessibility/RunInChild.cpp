#include "platform/accessibility/RunInChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace seven {

namespace {

bool WriteAll(int fd, std::string const& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t const count = write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

bool Deliver(int output, std::function<std::string()> const& work) noexcept
{
    try {
        return WriteAll(output, work());
    } catch (...) {
        // Work that fails hands nothing back, which the caller takes as such.
        return false;
    }
}

[[noreturn]] void BeTheChild(int output, std::function<std::string()> const& work)
{
    // A child outliving a caller killed meanwhile would hold the buses it joined.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // _exit: the caller's buffered output and exit handlers are the caller's.
    _exit(Deliver(output, work) ? 0 : 1);
}

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
    auto const left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Everything the child writes until it closes its end, or nullopt at the deadline.
std::optional<std::string> ReadUntilClosed(int input, std::chrono::steady_clock::time_point deadline)
{
    std::string bytes;
    char chunk[4096];
    for (;;) {
        pollfd waiting { input, POLLIN, 0 };
        int const ready = poll(&waiting, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        ssize_t const count = read(input, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return bytes;
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
}

bool ExitedWell(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        // Where the process ignores SIGCHLD, the system reaps the child
        // itself, and what it wrote is all there is to judge it by.
        if (errno == ECHILD)
            return true;
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}

std::optional<std::string> RunInChild(std::function<std::string()> const& work, std::chrono::steady_clock::time_point deadline)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return work();
    pid_t const child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return work();
    }
    if (child == 0) {
        close(ends[0]);
        BeTheChild(ends[1], work);
    }
    close(ends[1]);
    std::optional<std::string> output = ReadUntilClosed(ends[0], deadline);
    close(ends[0]);
    if (!output)
        kill(child, SIGKILL);
    bool const exitedWell = ExitedWell(child);
    return exitedWell ? output : std::nullopt;
}

}
