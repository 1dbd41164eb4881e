// SPDX-License-Identifier: MIT
// The solve run, from the input line to the last line of the listing.
//
//   struct MyHost : kalvorin::MemoryListingHost { ... dialogs ... };
//   MyHost host;
//   kalvorin::SolveInput(host, kalvorin::RemoveSpaces(u"X = a + b"), true);
//   // host.Lines(): the title, the truth table, a blank line, "X=/(/X)=a+b";
//   // ShowResults() was called, or one report (ShowErrorBox/ShowErrorPosition).
#pragma once

#include <string_view>

#include "solve_host.h"

namespace kalvorin {

// Whether the main window lets a run start for the input as typed: the first
// "=" of the blank-free text is its second character, and something other
// than blanks follows the first two typed characters.
bool SolveButtonEnabled(std::u16string_view typed);

// The entry behind "Résoudre" once the blanks are removed from the input line:
// folds the text, stores it as the equation or the table input, empties the
// listing and runs Solve, all with `host` as the active host.
void SolveInput(SolveHost& host, std::u16string_view blankFreeText, bool equationMode);

// The driver: checks, truth table, simplification and result, on the run
// state. Ends with ShowResults, with one report, or silently when the
// equation has no variable.
void Solve();

}  // namespace kalvorin
