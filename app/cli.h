// SPDX-License-Identifier: MIT
// The command line: the "Résoudre" entry for scripts.
//
//   kalvorin-cli [--table] EQUATION
//
// Exit codes: 0 the run completed (the listing is on stdout); 1 the run ended
// with a report (on stderr); 2 a usage fault (bad option, bad UTF-8, an input
// on which "Résoudre" stays disabled); 3 the equation has no variable.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorin {

enum ExitCode : int {
    ExitCompleted = 0,
    ExitReported = 1,
    ExitUsage = 2,
    ExitNoVariable = 3,
};

struct CliStreams {
    // One line of the standard input, without its line end; false at the end.
    std::function<bool(std::string& line)> readLine;
    // Writes to the standard error at once (prompts must show before the answer).
    std::function<void(std::string_view bytes)> writeError;
    // The standard output, written by the caller when the run is over.
    std::string output;
};

int RunCommandLine(const std::vector<std::string_view>& arguments, CliStreams& streams);

}  // namespace kalvorin
