// SPDX-License-Identifier: MIT
// The merge passes of the minimizer over the term table's entries: every
// ordered pair (i, j) in turn goes through MergeTermPair, pass after pass,
// until a pass changes nothing. Pairs that cannot act are not visited, which
// changes nothing in the result.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "minimizer_p.h"

namespace kalvorin {

class StepRecorder;

// With a recorder, each merge, absorption and duplicate is noted there.
void RunMergePasses(TermTable& terms, StepRecorder* recorder = nullptr);
// The passes as the rule states them, every ordered pair visited, each
// change noted: the same changes in the same order, more slowly.
void RunNotedMergePasses(TermTable& terms, StepRecorder& recorder);

// What the passes leave of the row terms of distinct rows, given in rising
// order (at most TermTableSize, of the named variables in table order, in
// capitals A-Z; the first variable is the row number's highest bit), written
// packed into the table. It finds the same result on the rows' cubes. With
// a recorder, the sum of the row terms and each merge are noted there.
void MergeRowTerms(std::string_view names, std::span<const std::uint16_t> rows, TermTable& terms,
                   StepRecorder* recorder = nullptr);

}  // namespace kalvorin
