#pragma once

namespace seven {

// Standard input, output and error as the process was given them, made safe
// before anything else runs.
class StandardStreams final {
public:
    StandardStreams() = delete;

    // A stream the process was started without (2>&-) is opened on
    // /dev/null, so that the next file or socket opened does not take its
    // number: otherwise the X connection would become stderr, and the first
    // message would be written into the X server's request stream.
    static void OpenClosedOnNullDevice();
    // A message that cannot be written, to a pipe whose reader has quit, is
    // dropped: the write fails, and no SIGPIPE ends the process.
    static void DropUnwritableOutput();
};

}
