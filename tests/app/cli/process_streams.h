// SPDX-License-Identifier: MIT
// The real kalvorin-cli with its standard streams set up the way a hostile
// shell leaves them: onto /dev/full, into a pipe whose reader is gone, closed,
// or in a live dialogue over pipes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvorin::test {

enum class Target {
    Capture,     // a file, read back afterwards
    Full,        // /dev/full: every write fails with ENOSPC
    ClosedPipe,  // a pipe whose read end is closed: EPIPE, SIGPIPE ignored
    Closed,      // no descriptor at all
};

struct StreamRun {
    int code = -1;    // the exit code; -2 when killed after ten seconds, -1 for a signal
    std::string out;  // what a captured stream received
    std::string err;
};

// kalvorin-cli on the arguments, with the bytes as its standard input.
StreamRun RunWithStreams(const std::vector<std::string>& arguments, const std::string& input, Target out,
                         Target err);

// kalvorin-cli with its standard output a pipe read as `head` reads it: the
// test takes the first block, then closes its end while the program still
// writes. SIGPIPE keeps the action a shell leaves it (the default: the
// signal ends the program), or is ignored, as some programs that start
// others leave it.
struct HeadRun {
    int code = -1;    // the exit code; -1 when a signal ended it, -2 when killed after ten seconds
    int signal = 0;   // the signal that ended it
    std::string out;  // what the test read before it closed the pipe
    std::string err;
};

HeadRun RunIntoHead(const std::vector<std::string>& arguments, const std::string& input, bool ignoreSigpipe);

// kalvorin-cli in a live dialogue: its standard input, output and error are
// pipes held by the test, as a person at a terminal would type and read.
class Dialogue {
public:
    explicit Dialogue(const std::vector<std::string>& arguments);
    ~Dialogue();
    Dialogue(const Dialogue&) = delete;
    Dialogue& operator=(const Dialogue&) = delete;

    void Write(std::string_view bytes);
    void CloseInput();
    // Reads stdout (or stderr) until what was received holds `wanted`;
    // false when five seconds pass without it (the program waits for input
    // it has not asked for visibly) or the stream ends.
    bool ReadOutUntil(std::string_view wanted) { return ReadUntil(out_, out, wanted); }
    bool ReadErrUntil(std::string_view wanted) { return ReadUntil(err_, err, wanted); }
    // Closes stdin and waits; the exit code, or -1 (killed when asked).
    int Finish(bool kill = false);

    std::string out;  // received so far
    std::string err;

private:
    static bool ReadUntil(int fd, std::string& received, std::string_view wanted);

    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
};

}  // namespace kalvorin::test
