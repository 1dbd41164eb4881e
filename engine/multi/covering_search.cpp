// SPDX-License-Identifier: MIT
#include "covering_search_p.h"

#include <algorithm>

namespace kalvorin::multi {

// Finds a cover by reducing the problem, then solving each part of the core as a small problem of
// its own. The fixed columns start both the cost and the lower bound; each part adds its best
// columns, translated back to problem numbers, and one budget is shared by all parts.
CoveringAnswer CoveringSearch::Solve(const CoveringProblem& problem, const SearchLimits& limits)
{
    SearchBudget budget(limits);
    reduction_.Reduce(problem);
    CoveringAnswer answer;
    answer.columns = reduction_.Fixed();
    for (int c : answer.columns) {
        answer.cost.terms += 1;
        answer.cost.literals += problem.Literals(c);
    }
    int lowerBound = answer.cost.terms;
    partRow_.assign(problem.Rows(), -1);
    for (int p = 0; p < reduction_.Parts(); ++p) {
        BuildPart(problem, p);
        core_.Load(part_);
        core_.Start();
        const bool proven = !budget.Exhausted() && core_.Minimize(budget);
        const std::vector<int>& columns = reduction_.PartColumns(p);
        for (int c : core_.BestColumns()) answer.columns.push_back(columns[c]);
        answer.cost.terms += core_.BestCost().terms;
        answer.cost.literals += core_.BestCost().literals;
        // Parts share no column, so their bounds add up: 3 fixed columns, a part proven at 4 and
        // one bounded at 5 give 12.
        lowerBound += proven ? core_.BestCost().terms : core_.LowerBoundTerms();
        answer.proof.proven = answer.proof.proven && proven;
    }
    std::sort(answer.columns.begin(), answer.columns.end());
    answer.proof.lowerBoundTerms = answer.proof.proven ? answer.cost.terms : lowerBound;
    return answer;
}

// The part as a problem of its own: its rows numbered from 0, its columns
// in their order with only the part's rows.
void CoveringSearch::BuildPart(const CoveringProblem& problem, int part)
{
    const std::vector<int>& rows = reduction_.PartRows(part);
    for (std::size_t i = 0; i < rows.size(); ++i) partRow_[rows[i]] = static_cast<int>(i);
    part_.Reset(static_cast<int>(rows.size()));
    for (int c : reduction_.PartColumns(part)) {
        // Rows that the reduction removed, or that lie in other parts, still map to -1 and are
        // skipped.
        for (std::uint32_t r : problem.RowsOf(c))
            if (partRow_[r] >= 0) part_.AddRow(partRow_[r]);
        part_.EndColumn(problem.Literals(c));
    }
    // Clears just the entries set above, so the next part starts from a map of -1.
    for (int r : rows) partRow_[r] = -1;
}

}  // namespace kalvorin::multi
