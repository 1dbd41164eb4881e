// SPDX-License-Identifier: MIT
// The merge passes of the minimizer over the term table's entries: every
// ordered pair (i, j) in turn goes through MergeTermPair, pass after pass,
// until a pass changes nothing. Pairs that cannot act are not visited, which
// changes nothing in the result.
#pragma once

#include "minimizer_p.h"

namespace kalvorin {

void RunMergePasses(TermTable& terms);

}  // namespace kalvorin
