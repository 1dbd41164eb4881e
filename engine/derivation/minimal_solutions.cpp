// SPDX-License-Identifier: MIT
#include "minimal_solutions_p.h"

#include <algorithm>
#include <array>

#include "chart_reduction_p.h"

namespace kalvorin::derivation {

// The reductions, until none applies. None of them loses a least cover: a
// row with one prime has it in every cover; a row whose primes include all
// of another row's is covered with it; a prime whose rows another covers
// with fewer literals gives way to it in any cover, at a lower cost.
SolutionSearch::Reduced SolutionSearch::Reduce(const DerivationSide& side) const
{
    Reduced reduced;
    RowSet& rows = reduced.rows;
    rows = side.reducedRows;
    std::vector<int> alive = side.reducedPrimes;
    auto left = [&](int p) { return side.ChartRows(p) & rows; };
    // Each round that asks for another has removed a prime or a row, so the loop ends. It must
    // repeat because a row gone can leave a prime with nothing to cover, and a prime gone can
    // leave a row with a single holder.
    for (bool changed = true; changed && !rows.Empty();) {
        changed = false;
        alive.erase(std::remove_if(alive.begin(), alive.end(), [&](int p) { return left(p).Empty(); }),
                    alive.end());
        const RowHolders single(side, rows, alive);
        for (int row : rows.Rows()) {
            const int holder = single.Single(row);
            // The holders were gathered before this pass took anything, so a row covered meanwhile
            // must be skipped. If one prime alone holds rows 4 and 6, row 4 takes it; row 6 would
            // take it again and erase at the end of the list.
            if (!rows.Test(row) || holder < 0) continue;
            reduced.taken.push_back(holder);
            rows -= side.ChartRows(holder);
            alive.erase(std::find(alive.begin(), alive.end(), holder));
            changed = true;
        }
        // A prime can only give way to one of fewer literals and no fewer rows.
        const std::size_t primes = side.primes.size();
        // Indexed by prime number; only the entries of primes still alive are filled.
        std::vector<char> dropped(primes, 0);
        std::vector<RowSet> rowsOf(primes);
        std::vector<int> literalsOf(primes);
        std::vector<int> rowCount(primes);
        for (int p : alive) {
            rowsOf[p] = left(p);
            literalsOf[p] = side.primes[p].cube.Literals();
            rowCount[p] = rowsOf[p].Count();
        }
        for (int p : alive) {
            for (int q : alive) {
                // Equal literals never drop a prime, since it may belong to another least cover. A
                // prime with rows {1, 3} and 3 literals gives way to one with rows {1, 3, 5} and
                // 2. Skipping a dropped q loses nothing: whatever dropped q has fewer literals
                // still and covers the rows of p too.
                if (literalsOf[q] >= literalsOf[p] || rowCount[q] < rowCount[p] || dropped[q] != 0 ||
                    !rowsOf[p].IsSubsetOf(rowsOf[q]))
                    continue;
                dropped[p] = 1;
                changed = true;
                break;
            }
        }
        alive.erase(std::remove_if(alive.begin(), alive.end(), [&](int p) { return dropped[p] != 0; }),
                    alive.end());

        const RowHolders holders(side, rows, alive);
        const std::vector<int> list = rows.Rows();
        // Left uninitialised except for the rows in the list, the only ones read below.
        std::array<int, RowSet::Capacity> count;
        for (int row : list) count[row] = holders.Count(row);
        for (int wide : list) {
            for (int narrow : list) {
                // A row held by primes {2, 5, 7} goes when a row held by {2, 5} is still there.
                // The narrow row must not have gone itself, or nothing would be left to force the
                // wide one's cover.
                if (narrow == wide || count[narrow] > count[wide] || !rows.Test(narrow) ||
                    !holders.Within(narrow, wide))
                    continue;
                // Of rows with the same holders the lowest stays: with 3 and 9 alike, 3 passes
                // over 9, then 9 goes because of 3. Without this test the choice would fall on the
                // last.
                if (holders.Within(wide, narrow) && narrow > wide) continue;
                rows.Reset(wide);
                changed = true;
                break;
            }
        }
    }
    std::sort(reduced.taken.begin(), reduced.taken.end());

    // Classes: the same rows left and the same literals.
    for (int p : alive) {
        // When the loop ends because no row is left, primes that cover nothing can still be alive.
        if (left(p).Empty()) continue;
        auto same =
            std::find_if(reduced.classes.begin(), reduced.classes.end(), [&](const std::vector<int>& c) {
                return left(c.front()) == left(p) &&
                       side.primes[c.front()].cube.Literals() == side.primes[p].cube.Literals();
            });
        if (same == reduced.classes.end()) {
            reduced.classes.push_back({p});
        } else {
            same->push_back(p);
        }
    }
    return reduced;
}

std::vector<std::vector<int>> SolutionSearch::Expand(const Reduced& reduced,
                                                     const LeastCovers::Covers& covers) const
{
    std::vector<std::vector<int>> solutions;
    for (const std::vector<int>& cover : covers.listed) {
        // turn[k] is the place, within class cover[k], of the prime used now. An empty cover goes
        // through the loop once and gives the taken primes alone.
        std::vector<std::size_t> turn(cover.size(), 0);
        for (;;) {
            std::vector<int> solution = reduced.taken;
            for (std::size_t k = 0; k < cover.size(); ++k)
                solution.push_back(reduced.classes[cover[k]][turn[k]]);
            std::sort(solution.begin(), solution.end());
            solutions.push_back(std::move(solution));
            if (solutions.size() == static_cast<std::size_t>(MaxListedSolutions)) return solutions;
            // Counts like an odometer, the last class fastest: classes of 2 and 3 primes give
            // turns 00, 01, 02, 10, 11, 12. The carry out of the first place leaves k at 0, which
            // ends this cover.
            std::size_t k = cover.size();
            while (k > 0 && ++turn[k - 1] == reduced.classes[cover[k - 1]].size()) turn[--k] = 0;
            if (k == 0) break;
        }
    }
    return solutions;
}

bool SolutionSearch::Find(DerivationSide& side, const std::vector<int>& given, minimal::CoverSearch& search,
                          const std::stop_token& stop)
{
    side.cost = side.CostOf(given);
    side.solutions.clear();
    if (side.rowsToCover.Empty()) {
        // Nothing to cover: the empty form, or the single empty sum of a
        // function whose every row is a don't-care.
        side.solutions.push_back(given);
        side.solutionCount = 1;
        side.solutionCountExact = true;
        side.shown = 0;
        return true;
    }
    const Reduced reduced = Reduce(side);
    std::vector<LeastCovers::Column> columns;
    // Column k is class k, so the numbers in a cover index reduced.classes again in Expand.
    for (const std::vector<int>& c : reduced.classes) {
        const int p = c.front();
        columns.push_back({side.ChartRows(p) & reduced.rows, side.primes[p].cube.Literals(), c.size()});
    }
    std::vector<int> fixed = reduced.taken;
    for (const EssentialPrime& e : side.essentials) fixed.push_back(e.prime);
    const FormCost fixedCost = side.CostOf(fixed);
    // What a cover of the remaining rows may cost: with 4 terms and 9 literals in all, and 2 terms
    // and 5 literals fixed, 2 terms and 4 literals. This relies on given being of least cost.
    const FormCost least{side.cost.terms - fixedCost.terms, side.cost.literals - fixedCost.literals};
    LeastCovers::Covers covers;
    // On a stop the side keeps its new cost and an empty solution list.
    if (!leastCovers_.Find(columns, reduced.rows, least, search, stop, covers)) return false;
    side.solutionCount = std::min(covers.count, MaxCountedSolutions);
    // Tests the count before clipping, which is one past the maximum when there are more.
    side.solutionCountExact = covers.complete && covers.count <= MaxCountedSolutions;
    side.solutions = Expand(reduced, covers);
    for (std::vector<int>& solution : side.solutions) {
        for (const EssentialPrime& e : side.essentials) solution.push_back(e.prime);
        std::sort(solution.begin(), solution.end());
    }
    std::sort(side.solutions.begin(), side.solutions.end());

    // Matches only if given is in ascending order, as each solution now is.
    const auto at = std::find(side.solutions.begin(), side.solutions.end(), given);
    if (at == side.solutions.end()) {
        side.solutions.insert(side.solutions.begin(), given);  // never expected: the search's own covers lead
        if (side.solutions.size() > static_cast<std::size_t>(MaxListedSolutions)) side.solutions.pop_back();
        side.shown = 0;
    } else {
        side.shown = static_cast<int>(at - side.solutions.begin());
    }
    return true;
}

}  // namespace kalvorin::derivation
