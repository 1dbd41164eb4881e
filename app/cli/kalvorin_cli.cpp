// SPDX-License-Identifier: MIT
// kalvorin-cli: the command line on the standard streams. See cli.h for the contract.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "cli.h"
#include "input.h"
#include "output.h"

namespace {

// A standard descriptor that was closed at the start gets /dev/null, so that
// no file the program opens takes its number; its writes still fail (EBADF).
bool TakeOverIfClosed(int fd)
{
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
    const int placeholder = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (placeholder >= 0 && placeholder != fd) close(placeholder);
    return true;
}

}  // namespace

// SIGPIPE keeps the action it was given: by default `kalvorin-cli --file=BIG
// | head -2` ends without a word when head leaves, as cat or grep do (the
// shell's status 141), and no message about the pipe spoils the terminal.
// Where the caller ignores it, a write gets EPIPE and the program says so
// and exits 5.
int main(int argc, char** argv)
{
    TakeOverIfClosed(0);
    const bool outClosed = TakeOverIfClosed(1);
    const bool errClosed = TakeOverIfClosed(2);
    kalvorin::FileDescriptorSink outSink(1, outClosed);
    kalvorin::FileDescriptorSink errSink(2, errClosed);
    kalvorin::OutputBuffer out(outSink);
    kalvorin::OutputBuffer err(errSink);
    // Prompts and output are written out only before a read that would wait.
    kalvorin::FileLineReader input(0, [&out, &err] {
        err.Flush();
        out.Flush();
    });
    kalvorin::CliStreams streams{input, out, err, !errClosed && isatty(2) == 1};
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return kalvorin::RunCommandLine(arguments, streams);
}
