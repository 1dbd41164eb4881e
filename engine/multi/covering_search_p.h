// SPDX-License-Identifier: MIT
// The exact minimum cover of a covering problem, cost (terms, literals),
// ties broken by term order: the reductions, then each part of the core
// searched apart (the first cover of a union of parts that share no column
// is the union of each part's first cover).
//
// Within limits: a limit ends the search of the part it meets; that part,
// and those not yet searched, keep a first greedy cover, and the answer
// says how many terms any cover needs at least, as far as the search got.
#pragma once

#include "core_search_p.h"
#include "covering_problem_p.h"
#include "covering_reduction_p.h"
#include "search_limits.h"

namespace kalvorin::multi {

class CoveringSearch {
public:
    // A cover of every row. A problem with a row that no column covers has
    // none: that row is left out.
    CoveringAnswer Solve(const CoveringProblem& problem, const SearchLimits& limits);

private:
    void BuildPart(const CoveringProblem& problem, int part);

    CoveringReduction reduction_;
    CoreSearch core_;
    CoveringProblem part_;
    std::vector<int> partRow_;  // problem row -> part row, or -1
};

}  // namespace kalvorin::multi
