// SPDX-License-Identifier: MIT
// The real kalvorin-cli with its standard streams set up the way a hostile
// shell leaves them: onto /dev/full, into a pipe whose reader is gone, closed,
// or in a live dialogue over pipes.
#pragma once

#include <string>
#include <vector>

namespace kalvorin::test {

enum class Target {
    Capture,     // a file, read back afterwards
    Full,        // /dev/full: every write fails with ENOSPC
    ClosedPipe,  // a pipe whose read end is closed: EPIPE, SIGPIPE ignored
    Closed,      // no descriptor at all
};

struct StreamRun {
    int code = -1;  // the exit code; -2 when killed after ten seconds, -1 for a signal
    std::string out;  // what a captured stream received
    std::string err;
};

// kalvorin-cli on the arguments, with the bytes as its standard input.
StreamRun RunWithStreams(const std::vector<std::string>& arguments, const std::string& input, Target out,
                         Target err);

}  // namespace kalvorin::test
