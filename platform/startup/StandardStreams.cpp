#include "platform/startup/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace seven {

namespace {

bool IsClosed(int fd)
{
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

}

void StandardStreams::OpenClosedOnNullDevice()
{
    for (int const fd : { STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO }) {
        if (!IsClosed(fd))
            continue;
        // The lowest free number is the closed stream's, as the ones below it
        // are open by now.
        int const opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened != -1) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

void StandardStreams::DropUnwritableOutput()
{
    // For the whole process: the sockets its libraries write to (X,
    // Wayland, D-Bus) then report a peer that has gone as a failed write,
    // which each of them handles already.
    std::signal(SIGPIPE, SIG_IGN);
}

}
