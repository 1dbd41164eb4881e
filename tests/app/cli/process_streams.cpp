// SPDX-License-Identifier: MIT
#include "process_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "command_line_runs.h"
#include "temporary_folder.h"

// POSIX leaves this declaration to the program. Each spawn below passes it on, so the child runs
// with the test's own environment.
extern char** environ;

namespace kalvorin::test {

namespace {

// Sets descriptor `fd` of the child up as `target`; `capture` is its file.
void AddTarget(posix_spawn_file_actions_t& actions, int fd, Target target, const std::string& capture,
               std::vector<int>& pipeEnds)
{
    // Nothing is opened on the child's descriptors here: the actions are only recorded, and the
    // child carries them out in the order they were added when posix_spawn runs.
    switch (target) {
    case Target::Capture:
        posix_spawn_file_actions_addopen(&actions, fd, capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        break;
    case Target::Full: posix_spawn_file_actions_addopen(&actions, fd, "/dev/full", O_WRONLY, 0); break;
    case Target::ClosedPipe: {
        int ends[2];
        if (pipe(ends) != 0) return;
        close(ends[0]);  // the reader is gone before the program starts
        posix_spawn_file_actions_adddup2(&actions, ends[1], fd);
        // The write end has to stay open in the test until the spawn, since the child duplicates
        // it only then. The caller closes what is collected here.
        pipeEnds.push_back(ends[1]);
        break;
    }
    case Target::Closed: posix_spawn_file_actions_addclose(&actions, fd); break;
    }
}

}  // namespace

StreamRun RunWithStreams(const std::vector<std::string>& arguments, const std::string& input, Target out,
                         Target err)
{
    TemporaryFolder folder;
    const std::string in = (folder.Path() / "in").string();
    const std::string outFile = (folder.Path() / "out").string();
    const std::string errFile = (folder.Path() / "err").string();
    std::ofstream(in, std::ios::binary) << input;

    // The pointers lead into `arguments`, which outlives the spawn. The casts are there because
    // posix_spawn takes char* const[], and the list must end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(KALVORIN_CLI_PATH)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input from a file needs nobody to feed it: the child reads the bytes, then meets the end of
    // the file.
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    std::vector<int> pipeEnds;
    AddTarget(actions, 1, out, outFile, pipeEnds);
    AddTarget(actions, 2, err, errFile, pipeEnds);

    // An ignored signal stays ignored across exec: the child writes into the
    // closed pipe and gets EPIPE instead of dying.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before = {};
    sigaction(SIGPIPE, &ignore, &before);
    StreamRun run;
    pid_t pid = 0;
    // posix_spawn returns 0 on success and an error number otherwise; after a failure the code
    // keeps its initial -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) run.code = WaitOrKill(pid);
    // The action belongs to the whole test process, so later tests would inherit the ignored
    // signal if it were not put back.
    sigaction(SIGPIPE, &before, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    for (int end : pipeEnds) close(end);

    // Only a captured stream has a file to read; for the other targets the string stays empty.
    if (out == Target::Capture) run.out = ReadFile(outFile);
    if (err == Target::Capture) run.err = ReadFile(errFile);
    return run;
}

HeadRun RunIntoHead(const std::vector<std::string>& arguments, const std::string& input, bool ignoreSigpipe)
{
    TemporaryFolder folder;
    const std::string in = (folder.Path() / "in").string();
    const std::string errFile = (folder.Path() / "err").string();
    std::ofstream(in, std::ios::binary) << input;
    HeadRun run;
    int ends[2];
    if (pipe(ends) != 0) return run;

    std::vector<char*> argv{const_cast<char*>(KALVORIN_CLI_PATH)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    // The child must not keep a copy of the read end. With one, the pipe would still have a reader
    // after the test closes its own, and the program would block on a full pipe instead of getting
    // SIGPIPE or EPIPE.
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The default action whatever this test program does with SIGPIPE; an
    // ignored signal is handed on across exec.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    if (!ignoreSigpipe) {
        posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
        // The signal set takes effect only with this flag.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before = {};
    // Spawn attributes can reset a signal to its default but not ignore it, so the test ignores it
    // itself for the length of the spawn and the child inherits that.
    if (ignoreSigpipe) sigaction(SIGPIPE, &ignore, &before);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) == 0;
    if (ignoreSigpipe) sigaction(SIGPIPE, &before, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // This must come before the read: with a write end still open here, a program that ends
    // without writing would leave the read waiting forever.
    close(ends[1]);

    if (started) {
        char buffer[4096];
        // One read returns whatever is there, from 1 to 4096 bytes, so `out` may hold less than a
        // full block.
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got > 0) run.out.assign(buffer, static_cast<std::size_t>(got));
    }
    close(ends[0]);  // the reader leaves, the program still has more to write
    if (started) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        pid_t ended = 0;
        // waitpid gives 0 while the child still runs, so the loop looks every 5 ms until it ends
        // or ten seconds have gone.
        while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (ended == 0) {
            kill(pid, SIGKILL);
            // The second wait blocks until the killed child is collected, so no zombie remains.
            waitpid(pid, &status, 0);
            run.code = -2;
        } else if (WIFEXITED(status)) {
            run.code = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            run.signal = WTERMSIG(status);
        }
    }
    run.err = ReadFile(errFile);
    return run;
}

Dialogue::Dialogue(const std::vector<std::string>& arguments)
{
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // The child drops all six originals once they are duplicated. A leftover in[1] would hold its
    // own standard input open, and CloseInput would never bring it the end of input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv{const_cast<char*>(KALVORIN_CLI_PATH)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The test gives up the child's ends; while it held out[1] or err[1], its reads could not see
    // those streams end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
}

Dialogue::~Dialogue()
{
    // A test that stops early leaves the program running, so it is killed and collected here.
    // Finish also sets in_ to -1, which keeps the loop from closing it twice.
    if (pid_ > 0) Finish(true);
    for (int fd : {in_, out_, err_}) {
        if (fd >= 0) close(fd);
    }
}

void Dialogue::Write(std::string_view bytes)
{
    // A failed or partial write closes the input, and later calls then do nothing.
    if (in_ >= 0 && write(in_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        CloseInput();
}

void Dialogue::CloseInput()
{
    if (in_ >= 0) close(in_);
    in_ = -1;
}

bool Dialogue::ReadUntil(int fd, std::string& received, std::string_view wanted)
{
    // The search covers everything received so far, so text that came with an earlier read is
    // found without waiting, and text split over two reads is found once joined.
    while (received.find(wanted) == std::string::npos) {
        pollfd ready{fd, POLLIN, 0};
        // The five seconds start afresh for each block.
        if (poll(&ready, 1, 5000) <= 0) return false;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return false;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

int Dialogue::Finish(bool killIt)
{
    // Closing first lets a program that waits for input see its end and finish. Output still in
    // the pipes is not collected here; `out` and `err` hold only what the read calls took.
    CloseInput();
    if (pid_ <= 0) return -1;
    if (killIt) kill(pid_, SIGKILL);
    const int code = WaitOrKill(pid_);
    // A collected pid may be given to another process, so it is forgotten: a second call returns
    // -1 and the destructor sends no signal.
    pid_ = -1;
    return code;
}

}  // namespace kalvorin::test
