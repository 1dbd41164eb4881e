// SPDX-License-Identifier: MIT
// The command line as the tests run it: in-process, or as the real program.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorin::test {

struct CliRun {
    int code = -1;  // -2: killed after ten seconds
    std::string out;
    std::string err;
};

// RunCommandLine in-process, with the answer
// lines of the standard input (its end comes after the last one).
CliRun RunCli(const std::vector<std::string_view>& arguments, std::deque<std::string> input = {});

// The program at `program` on the arguments, with the bytes as its standard
// input; killed after ten seconds.
CliRun RunProcess(const char* program, const std::vector<std::string>& arguments, const std::string& input);

}  // namespace kalvorin::test
