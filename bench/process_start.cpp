// SPDX-License-Identifier: MIT
// process_start RUNS INPUT COMMAND... [-- COMMAND...]...
//
// Starts each command RUNS times, the commands taking turns so that they
// meet the same load, each with the bytes of the file INPUT waiting in a
// pipe on its standard input and its output thrown away; prints the median
// and mean wall time of a run of each, and each median as a multiple of the
// first command's.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

double RunOnce(std::vector<char*>& argv, const std::string& input)
{
    int answers[2];
    if (pipe(answers) != 0) return -1;
    // A pipe holds 64 KiB: the input is waiting before the program starts.
    if (write(answers[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) return -1;
    close(answers[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, answers[0], 0);
    posix_spawn_file_actions_addclose(&actions, answers[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    if (started) waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    close(answers[0]);
    if (!started || !WIFEXITED(status)) return -1;
    return std::chrono::duration<double, std::micro>(end - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage : process_start RUNS INPUT COMMAND... [-- COMMAND...]...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::ostringstream bytes;
    bytes << std::ifstream(argv[2], std::ios::binary).rdbuf();
    const std::string input = bytes.str();

    std::vector<std::vector<char*>> commands(1);
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            commands.emplace_back();
        } else {
            commands.back().push_back(argv[i]);
        }
    }
    for (auto& command : commands) command.push_back(nullptr);

    std::vector<std::vector<double>> times(commands.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const double micros = RunOnce(commands[c], input);
            if (micros < 0) {
                std::fprintf(stderr, "échec de %s\n", commands[c][0]);
                return 1;
            }
            times[c].push_back(micros);
        }
    }
    double firstMedian = 0;
    for (std::size_t c = 0; c < commands.size(); ++c) {
        std::vector<double>& t = times[c];
        std::sort(t.begin(), t.end());
        const double median = t[t.size() / 2];
        const double mean = std::accumulate(t.begin(), t.end(), 0.0) / static_cast<double>(t.size());
        if (c == 0) firstMedian = median;
        std::string name;
        for (char** word = commands[c].data(); *word != nullptr; ++word)
            name += std::string(name.empty() ? "" : " ") + *word;
        std::printf("%8.0f µs médiane  %8.0f µs moyenne  %5.2f fois  %s\n", median, mean,
                    median / firstMedian, name.c_str());
    }
    return 0;
}
