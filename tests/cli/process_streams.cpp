// SPDX-License-Identifier: MIT
#include "process_streams.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "temporary_folder.h"

// Starts the command-line program as a child process with its standard streams redirected, waits
// for it and hands back its exit code and captured output. RunWithStreams puts the input into a
// temporary file, gathers the redirections in one list of file actions with AddTarget, spawns the
// child and leaves the waiting to WaitOrKill. Captured output goes through files, so a child that
// writes a lot cannot block on a parent that only waits.
extern char** environ;

namespace kalvorin::test {

namespace {

int WaitOrKill(pid_t pid)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    pid_t ended = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so the loop polls every 2 ms
    // until it ends or the deadline passes.
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (ended == 0) {
        kill(pid, SIGKILL);
        // This blocking wait reaps the killed child, which would otherwise remain a zombie.
        waitpid(pid, &status, 0);
        return -2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Sets descriptor `fd` of the child up as `target`; `capture` is its file.
void AddTarget(posix_spawn_file_actions_t& actions, int fd, Target target, const std::string& capture,
               std::vector<int>& pipeEnds)
{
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
        // The write end has to stay open here until the spawn, since the dup2 runs only in the
        // child; RunWithStreams closes it afterwards.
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
    // The unnamed stream is destroyed at the end of this statement, which flushes the bytes before
    // the child opens the file.
    std::ofstream(in, std::ios::binary) << input;

    // The array only borrows the strings' memory, and posix_spawn needs the null pointer at its
    // end.
    std::vector<char*> argv{const_cast<char*>(KALVORIN_CLI_PATH)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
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
    // If the spawn fails, the code keeps its initial -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) run.code = WaitOrKill(pid);
    // The signal setting belongs to the whole test process, so the earlier one is put back once
    // the child has ended.
    sigaction(SIGPIPE, &before, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    for (int end : pipeEnds) close(end);

    if (out == Target::Capture) run.out = ReadFile(outFile);
    if (err == Target::Capture) run.err = ReadFile(errFile);
    return run;
}

}  // namespace kalvorin::test
