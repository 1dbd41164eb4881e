// SPDX-License-Identifier: MIT
#include "command_line_runs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli.h"
#include "input.h"
#include "output.h"

// Runs the command line for a test and gathers its exit code and both output texts in a CliRun.
// RunCli stays in the test's process, feeding scripted lines and collecting into strings, while
// RunProcess spawns a program with its standard streams tied to files in a fresh folder. Files
// take the child's output without a reader at the other end, so the parent can wait in WaitOrKill
// first and read the results afterwards.
extern char** environ;

namespace kalvorin::test {

CliRun RunCli(const std::vector<std::string_view>& arguments, std::deque<std::string> input)
{
    CliRun run;
    ScriptedLines lines(std::move(input));
    StringSink outSink(run.out);
    StringSink errSink(run.err);
    OutputBuffer out(outSink);
    OutputBuffer err(errSink);
    CliStreams streams{lines, out, err};
    run.code = RunCommandLine(arguments, streams);
    return run;
}

int WaitOrKill(pid_t pid)
{
    // The steady clock keeps the limit at ten seconds even if the system time is set meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (ended == 0) {
        kill(pid, SIGKILL);
        // SIGKILL cannot be caught, so this blocking wait ends, and it reaps the child, which
        // would otherwise stay a zombie.
        waitpid(pid, &status, 0);
        return -2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

std::string TakeFile(const std::string& path)
{
    std::ostringstream text;
    // A missing or empty file gives an empty string.
    text << std::ifstream(path, std::ios::binary).rdbuf();
    std::remove(path.c_str());
    return text.str();
}

}  // namespace

CliRun RunProcess(const char* program, const std::vector<std::string>& arguments, const std::string& input)
{
    char directory[] = "/tmp/kalvorin-process-XXXXXX";
    if (mkdtemp(directory) == nullptr) return {};
    const std::string base = directory;
    std::ofstream(base + "/in", std::ios::binary) << input;

    // The pointers refer to the caller's strings, which outlive the spawn; the list must end in a
    // null pointer.
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, (base + "/in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (base + "/out").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (base + "/err").c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = 0;
    CliRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) run.code = WaitOrKill(pid);
    posix_spawn_file_actions_destroy(&actions);
    run.out = TakeFile(base + "/out");
    run.err = TakeFile(base + "/err");
    std::remove((base + "/in").c_str());
    // rmdir removes only an empty folder, so the three files have to go first.
    rmdir(directory);
    return run;
}

}  // namespace kalvorin::test
