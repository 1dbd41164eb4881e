// SPDX-License-Identifier: MIT
// The command line: the "Résoudre" entry for scripts.
//
//   kalvorin-cli [--table] EQUATION                  one run, its listing on stdout
//   kalvorin-cli --table --column=BITS EQUATION      the rows' values given in advance
//   kalvorin-cli --compare EQUATION1 EQUATION2       equivalent as functions?
//   kalvorin-cli --file=FILE                         one input per line
//   with --minimal (the exact minimal forms) and --json (JSON Lines)
//
// Exit codes: 0 the run completed (batch: every line); 1 the run ended with
// a report on stderr, or was interrupted (batch: any line did not complete);
// 2 a usage fault (bad option, bad UTF-8, an input on which "Résoudre" stays
// disabled, an unreadable file, a bad column); 3 the equation has no
// variable; 4 the compared equations differ; 5 stdout or stderr could not be
// written, which wins over every other code.
#pragma once

#include <string_view>
#include <vector>

namespace kalvorin {

enum ExitCode : int {
    ExitCompleted = 0,
    ExitReported = 1,
    ExitUsage = 2,
    ExitNoVariable = 3,
    ExitNotEquivalent = 4,
    ExitWriteFailure = 5,
};

class LineSource;
class OutputBuffer;

struct CliStreams {
    LineSource& input;  // table-mode answers; the lines of --file -
    OutputBuffer& out;
    OutputBuffer& err;  // prompts, reports and usage faults
};

// Runs the command and flushes both outputs; a failed write is told on the
// standard error and gives ExitWriteFailure.
int RunCommandLine(const std::vector<std::string_view>& arguments, CliStreams& streams);

}  // namespace kalvorin
