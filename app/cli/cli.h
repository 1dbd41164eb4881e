// SPDX-License-Identifier: MIT
// The command line: the "Résoudre" entry for scripts.
//
//   kalvorin-cli [--table] EQUATION                  one run, its listing on stdout
//   kalvorin-cli --table --column=BITS EQUATION      the rows' values given in advance
//   kalvorin-cli --compare EQUATION1 EQUATION2       equivalent as functions?
//   kalvorin-cli --file=FILE                         one input per line
//   with --minimal (the exact minimal forms) and --json (JSON Lines)
//
// The exit codes are outcomes.h's.
#pragma once

#include <string_view>
#include <vector>

#include "cli_streams.h"
#include "outcomes.h"

namespace kalvorin {

// Runs the command and flushes both outputs; a failed write is told on the
// standard error and gives ExitWriteFailure.
int RunCommandLine(const std::vector<std::string_view>& arguments, CliStreams& streams);

}  // namespace kalvorin
