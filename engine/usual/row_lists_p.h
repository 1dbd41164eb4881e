// SPDX-License-Identifier: MIT
// A right side written as a list of rows: m(…), Σm(…), M(…), ΠM(…) and their
// kin, with + d(…) or + x(…) for the don't-care rows.
#pragma once

#include "minimal_forms.h"
#include "reading_p.h"

namespace kalvorin::usual {

// The length of the list word that the right side [begin, end) starts with
// at `begin` (its first character that is not a blank): a word written
// exactly as listed, "(" right after it, then blanks and a digit. 0 when the
// right side is no list.
std::size_t ListWordLength(const Reading& reading, std::size_t begin, std::size_t end);

// Reads the list that starts at `begin` with a word of `wordLength`
// characters into `function`, a function of `inputs` variables. False on a
// fault, which `reading` then holds.
bool ReadRowLists(Reading& reading, std::size_t begin, std::size_t wordLength, std::size_t end, int inputs,
                  TruthFunction& function);

}  // namespace kalvorin::usual
