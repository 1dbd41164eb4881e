// SPDX-License-Identifier: MIT
#include "outcomes.h"

namespace kalvorin {

// Two switches carry a run's end from the engine's terms to the command line's, then to an exit
// code; no case of the first gives Usage.
InputEnd InputEndOf(RunEnd end)
{
    switch (end) {
    case RunEnd::Completed: return InputEnd::Completed;
    case RunEnd::ErrorBox: return InputEnd::Message;
    case RunEnd::ErrorPosition: return InputEnd::Position;
    case RunEnd::NoVariable: return InputEnd::NoVariable;
    case RunEnd::Interrupted: return InputEnd::Interrupted;
    }
    return InputEnd::Message;
}

int ExitCodeOf(InputEnd end)
{
    switch (end) {
    case InputEnd::Completed: return ExitCompleted;
    case InputEnd::Position:
    case InputEnd::Message:
    case InputEnd::Interrupted: return ExitReported;
    case InputEnd::NoVariable: return ExitNoVariable;
    case InputEnd::Usage: return ExitUsage;
    }
    // Reached only by a value outside the enumerators, since every named end returns above.
    return ExitReported;
}

}  // namespace kalvorin
