// SPDX-License-Identifier: MIT
// How GoogleTest shows a run's outcome in a failure line.
#pragma once

#include <ostream>
#include <string>

#include "engine.h"

namespace kalvorin {

// Turns a run's end, message and error position into text, so a failed comparison shows names and
// not raw bytes. GoogleTest finds PrintTo by argument-dependent lookup, in the namespace of the
// printed type.
inline const char* RunEndName(RunEnd end)
{
    switch (end) {
    case RunEnd::Completed: return "Completed";
    case RunEnd::ErrorBox: return "ErrorBox";
    case RunEnd::ErrorPosition: return "ErrorPosition";
    case RunEnd::NoVariable: return "NoVariable";
    case RunEnd::Interrupted: return "Interrupted";
    }
    return "?";
}

inline void PrintTo(RunEnd end, std::ostream* out) { *out << RunEndName(end); }

inline void PrintTo(const SolveOutcome& outcome, std::ostream* out)
{
    *out << RunEndName(outcome.end);
    if (!outcome.message.empty()) {
        *out << " \"";
        for (char16_t c : outcome.message) {
            if (c < 0x80) {
                *out << static_cast<char>(c);
            } else {
                *out << "\\u" << std::hex << static_cast<unsigned>(c) << std::dec;
            }
        }
        *out << '"';
    }
    if (outcome.end == RunEnd::ErrorPosition) *out << " at " << outcome.position;
}

}  // namespace kalvorin
