// SPDX-License-Identifier: MIT
// The work tables behind DerivationFinder, allocated once per finder.
#pragma once

#include "derivation.h"
#include "exact/cover_search_p.h"
#include "merge_table_p.h"
#include "minimal_solutions_p.h"

namespace kalvorin {

struct DerivationTables {
    MinimalFormFinder finder;  // the forms the derivation must reach, and the one shown
    derivation::MergeTable mergeTable;
    minimal::CoverSearch coverSearch;
    derivation::SolutionSearch solutions;
};

}  // namespace kalvorin
