// SPDX-License-Identifier: MIT
// How an input of the command line ends, and the exit code of each end: the
// one place where the engine's RunEnd becomes what the command line tells.
//
// Exit codes: 0 the run completed (batch: every line); 1 the run ended with
// a report on stderr, or was interrupted (batch: any line did not complete);
// 2 a usage fault (bad option, bad UTF-8, an input on which "Résoudre" stays
// disabled, an unreadable file, a bad column); 3 the equation has no
// variable; 4 the compared equations differ; 5 stdout or stderr could not be
// written, which wins over every other code; 6 the file of --export could
// not be made or written, after a completed run. A pipe whose reader is gone
// ends the program by SIGPIPE, as it ends the system's tools; it is a write
// failure only where SIGPIPE is ignored.
#pragma once

#include <cstdint>
#include <string>

#include "engine.h"

namespace kalvorin {

enum ExitCode : int {
    ExitCompleted = 0,
    ExitReported = 1,
    ExitUsage = 2,
    ExitNoVariable = 3,
    ExitNotEquivalent = 4,
    ExitWriteFailure = 5,
    ExitExportFailure = 6,
};

enum class InputEnd : std::uint8_t { Completed, Position, Message, NoVariable, Interrupted, Usage };

// How a run's end is told: an error box as a message, an error position as
// a position; the others keep their names.
InputEnd InputEndOf(RunEnd end);

// What a single run returns for each end.
int ExitCodeOf(InputEnd end);

struct InputReport {
    InputEnd end = InputEnd::Completed;
    int exit = ExitCompleted;    // ExitCodeOf(end)
    std::uint32_t position = 0;  // Position: from 1, in the blank-free line
    // Message, Interrupted, NoVariable and Usage: the text, its lines joined by "\n".
    std::string message;
    // What a single run writes on the standard error; empty when completed.
    std::string text;
    // Completed, but the --export file could not be written: why (exit 6).
    std::string exportFault = {};
    // Position: why, in French (the line after the caret); may be empty.
    std::string reason = {};
};

}  // namespace kalvorin
