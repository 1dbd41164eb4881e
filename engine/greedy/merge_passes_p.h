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

void RunMergePasses(TermTable& terms);

// What the passes leave of the row terms of distinct rows, given in rising
// order (at most TermTableSize, of the named variables in table order, in
// capitals A-Z; the first variable is the row number's highest bit), written
// packed into the table. It finds the same result on the rows' cubes.
void MergeRowTerms(std::string_view names, std::span<const std::uint16_t> rows, TermTable& terms);

}  // namespace kalvorin
