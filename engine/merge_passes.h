// SPDX-License-Identifier: MIT
// The merge passes of the minimizer over TermTable[1..TermCount]: every
// ordered pair (i, j) in turn goes through MergeTermPair, pass after pass,
// until a pass changes nothing. Pairs that cannot act are not visited, which
// changes nothing in the result.
#pragma once

namespace kalvorin {

void RunMergePasses();

}  // namespace kalvorin
