// SPDX-License-Identifier: MIT
// --json: one JSON object per input, on one line (JSON Lines), in UTF-8.
//
//   {"input":"X=a+b","outcome":"completed","exit":0,"variables":["a","b"],
//    "column":"0111","result":"X=/(/X)=a+b","listing":["Equation à tester : X=a+b",…],
//    "minimal":{"sop":"X=a+b","pos":"X=(a+b)"}}
//
// outcome: completed, position, message, no_variable, interrupted or usage;
// exit: what a single run returns. "position" comes with a position,
// "message" with the others that are not completed (its lines joined by
// "\n"); "variables" and "column" once the table was listed (completed,
// interrupted); "result" and "listing" when completed; "minimal" when
// completed with --minimal. --compare writes one object of its own.
#pragma once

#include <string>
#include <string_view>

#include "compare.h"
#include "single_run.h"

namespace kalvorin {

// completed, position, message, no_variable, interrupted or usage.
std::string_view OutcomeName(InputEnd end);

// The object of one input; `input` is the argument or the line as read
// (bytes that are not UTF-8 become U+FFFD). Ends with a line end.
std::string InputJson(std::string_view input, const InputReport& report, const InputSolver& solver);

// --compare: {"inputs":[EQ1,EQ2],"outcome":…,"exit":…}. outcome: equivalent,
// not_equivalent, or the fault's (position, message, usage) with "equation"
// (1 or 2, none when the two hold too many variables together) and its
// "position" or "message"; once compared, "variables" (their union) and
// "differences" ([{"row":"01","first":1,"second":0}], row giving the
// variables' values).
std::string CompareJson(std::string_view first, std::string_view second, const Comparison& comparison);

}  // namespace kalvorin
