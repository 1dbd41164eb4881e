// SPDX-License-Identifier: MIT
// The command line as the tests run it: in-process, or as the real program.
#pragma once

#include <sys/types.h>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "input.h"
#include "output.h"
#include "x_plus_b_listing.h"

namespace kalvorin::test {

struct CliRun {
    int code = -1;  // -2: killed after ten seconds
    std::string out;
    std::string err;
};

// The lines of a standard input, its end after the last one.
class ScriptedLines final : public LineSource {
public:
    explicit ScriptedLines(std::deque<std::string> lines) : lines_(std::move(lines)) {}
    bool ReadLine(std::string& line) override
    {
        if (lines_.empty()) return false;
        line = std::move(lines_.front());
        lines_.pop_front();
        return true;
    }

private:
    std::deque<std::string> lines_;
};

// RunCommandLine in-process, with the answer
// lines of the standard input (its end comes after the last one).
CliRun RunCli(const std::vector<std::string_view>& arguments, std::deque<std::string> input = {});

// The program at `program` on the arguments, with the bytes as its standard
// input; killed after ten seconds.
// Waits for process `pid`, killing it once ten seconds have passed: its exit
// code, -1 when a signal ended it, -2 when it was killed.
int WaitOrKill(pid_t pid);

CliRun RunProcess(const char* program, const std::vector<std::string>& arguments, const std::string& input);

}  // namespace kalvorin::test
