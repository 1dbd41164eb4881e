// SPDX-License-Identifier: MIT
#include "minimal_solutions_p.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace kalvorin::derivation {

namespace {

FormCost CostOf(const DerivationSide& side, const std::vector<int>& primes)
{
    FormCost cost{static_cast<int>(primes.size()), 0};
    for (int p : primes) cost.literals += side.primes[p].cube.Literals();
    return cost;
}

std::uint64_t SaturatedProduct(std::uint64_t a, std::uint64_t b)
{
    if (a == 0 || b == 0) return 0;
    return a > MaxCountedSolutions / b ? MaxCountedSolutions + 1 : a * b;
}

// The covers of one part of a given least cost, depth first. Primes are
// numbered within the part (0 to count - 1, in term order).
class PartCovers {
public:
    PartCovers(const DerivationSide& side, const std::vector<int>& primes, const RowSet& rows, FormCost least,
               std::uint64_t& steps, const std::stop_token& stop)
        : least_(least), steps_(steps), stop_(stop)
    {
        for (int p : primes) {
            rows_.push_back(side.ChartRows(p) & rows);
            literals_.push_back(side.primes[p].cube.Literals());
        }
        for (int i = 0; i < static_cast<int>(primes.size()); ++i)
            for (int row : rows_[i].Rows()) holders_[row].push_back(i);
        left_.assign(primes.size(), true);
        taken_.assign(primes.size(), 0);
    }

    // Calls found(cover) for each cover, until it returns false.
    void Run(const RowSet& rows, std::function<bool(const std::vector<int>&)> found)
    {
        onFound_ = std::move(found);
        Visit(rows, {});
    }

    bool Ended() const { return ended_; }
    bool Stopped() const { return stopped_; }

private:
    void Visit(const RowSet& uncovered, FormCost cost)
    {
        if (ended_) return;
        if (++steps_ > MaxSolutionSearchSteps || ((steps_ & 1023u) == 0 && stop_.stop_requested())) {
            stopped_ = stop_.stop_requested();
            ended_ = true;
            return;
        }
        if (uncovered.Empty()) {
            if (cost == least_ && !onFound_(chosen_)) ended_ = true;
            return;
        }
        if (cost.terms >= least_.terms || !BoundAdmits(uncovered, cost)) return;

        int branchRow = -1;
        int fewest = 0;
        for (int row : uncovered.Rows()) {
            int count = 0;
            for (int i : holders_[row]) count += left_[i] ? 1 : 0;
            if (count == 0) return;
            if (branchRow < 0 || count < fewest) {
                branchRow = row;
                fewest = count;
            }
        }
        std::vector<int> barred;
        for (int i : holders_[branchRow]) {
            if (!left_[i]) continue;
            chosen_.push_back(i);
            Visit(uncovered - rows_[i], {cost.terms + 1, cost.literals + literals_[i]});
            chosen_.pop_back();
            if (ended_) break;
            left_[i] = false;  // the covers below the next branches leave it out
            barred.push_back(i);
        }
        for (int i : barred) left_[i] = true;
    }

    // Rows of which no two share a prime left need a term each, and at least
    // the fewest literals among their primes.
    bool BoundAdmits(const RowSet& uncovered, FormCost cost)
    {
        ++stamp_;
        FormCost needed = cost;
        for (int row : uncovered.Rows()) {
            bool shares = false;
            int fewestLiterals = 8;
            for (int i : holders_[row]) {
                if (!left_[i]) continue;
                shares = shares || taken_[i] == stamp_;
                fewestLiterals = std::min(fewestLiterals, literals_[i]);
            }
            if (shares) continue;
            for (int i : holders_[row]) taken_[i] = stamp_;
            ++needed.terms;
            needed.literals += fewestLiterals;
        }
        return needed.terms < least_.terms || (needed.terms == least_.terms && needed.literals <= least_.literals);
    }

    FormCost least_;
    std::uint64_t& steps_;
    const std::stop_token& stop_;
    std::vector<RowSet> rows_;
    std::vector<int> literals_;
    std::array<std::vector<int>, RowSet::Capacity> holders_;
    std::vector<bool> left_;
    std::vector<unsigned> taken_;
    unsigned stamp_ = 0;
    std::vector<int> chosen_;
    std::function<bool(const std::vector<int>&)> onFound_;
    bool ended_ = false;
    bool stopped_ = false;
};

}  // namespace

// The rows the essentials leave, split into parts that share no prime. A
// prime whose rows another covers with fewer literals is in no minimal
// solution and is left out first.
std::vector<SolutionSearch::Part> SolutionSearch::SplitParts(const DerivationSide& side) const
{
    std::vector<int> candidates;
    for (int p : side.reducedPrimes) {
        const RowSet rows = side.ChartRows(p) & side.reducedRows;
        const int literals = side.primes[p].cube.Literals();
        const bool useless = std::any_of(side.reducedPrimes.begin(), side.reducedPrimes.end(), [&](int q) {
            return side.primes[q].cube.Literals() < literals && rows.IsSubsetOf(side.ChartRows(q));
        });
        if (!useless) candidates.push_back(p);
    }

    std::array<int, RowSet::Capacity> parent;
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int row) {
        while (parent[row] != row) row = parent[row] = parent[parent[row]];
        return row;
    };
    for (int p : candidates) {
        const RowSet rows = side.ChartRows(p) & side.reducedRows;
        const int first = rows.First();
        for (int row : rows.Rows()) parent[root(row)] = root(first);
    }
    std::vector<Part> parts;
    std::array<int, RowSet::Capacity> partOf;
    partOf.fill(-1);
    for (int row : side.reducedRows.Rows()) {
        int& part = partOf[root(row)];
        if (part < 0) {
            part = static_cast<int>(parts.size());
            parts.emplace_back();
        }
        parts[part].rows.Set(row);
    }
    for (int p : candidates) {
        const RowSet rows = side.ChartRows(p) & side.reducedRows;
        parts[partOf[root(rows.First())]].primes.push_back(p);
    }
    return parts;
}

bool SolutionSearch::EnumeratePart(const DerivationSide& side, Part& part, minimal::CoverSearch& search,
                                   const std::stop_token& stop)
{
    std::vector<RowSet> columnRows;
    std::vector<std::uint8_t> literals;
    for (int p : part.primes) {
        columnRows.push_back(side.ChartRows(p) & part.rows);
        literals.push_back(static_cast<std::uint8_t>(side.primes[p].cube.Literals()));
    }
    std::vector<int> essentials;
    std::vector<int> first;
    if (!search.Solve(columnRows, literals, part.rows, essentials, first, stop)) return false;
    part.least = {static_cast<int>(first.size()), 0};
    for (int c : first) part.least.literals += literals[c];

    PartCovers covers(side, part.primes, part.rows, part.least, steps_, stop);
    covers.Run(part.rows, [&](const std::vector<int>& cover) {
        if (part.covers.size() < static_cast<std::size_t>(MaxListedSolutions)) {
            std::vector<int> sorted = cover;
            std::sort(sorted.begin(), sorted.end());
            part.covers.push_back(sorted);
        }
        return ++part.count < MaxCountedSolutions;
    });
    if (covers.Stopped()) return false;
    part.exact = !covers.Ended();

    // The search's own cover is the first in tie-break order: it leads, also
    // when the enumeration ended before it met it.
    std::sort(part.covers.begin(), part.covers.end());
    if (part.covers.empty() || part.covers.front() != first) {
        part.covers.insert(part.covers.begin(), first);
        if (part.covers.size() > static_cast<std::size_t>(MaxListedSolutions)) part.covers.pop_back();
        part.count = std::max<std::uint64_t>(part.count, part.covers.size());
    }
    for (std::vector<int>& cover : part.covers)
        for (int& c : cover) c = part.primes[c];
    return true;
}

// The solutions are the essentials with one cover of each part: listed in
// the order of an odometer whose last part turns fastest, then sorted.
void SolutionSearch::Combine(DerivationSide& side, const std::vector<Part>& parts) const
{
    std::uint64_t count = 1;
    bool exact = true;
    for (const Part& part : parts) {
        count = SaturatedProduct(count, part.count);
        exact = exact && part.exact;
    }
    side.solutionCountExact = exact && count <= MaxCountedSolutions;
    side.solutionCount = std::min(count, MaxCountedSolutions);

    std::vector<int> base;
    for (const EssentialPrime& e : side.essentials) base.push_back(e.prime);
    std::vector<std::size_t> turn(parts.size(), 0);
    for (;;) {
        std::vector<int> solution = base;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const std::vector<int>& cover = parts[k].covers[turn[k]];
            solution.insert(solution.end(), cover.begin(), cover.end());
        }
        std::sort(solution.begin(), solution.end());
        side.solutions.push_back(std::move(solution));
        if (side.solutions.size() == static_cast<std::size_t>(MaxListedSolutions)) break;
        std::size_t k = parts.size();
        while (k > 0 && ++turn[k - 1] == parts[k - 1].covers.size()) turn[--k] = 0;
        if (k == 0) break;
    }
    std::sort(side.solutions.begin(), side.solutions.end());
}

bool SolutionSearch::Find(DerivationSide& side, const std::vector<int>& given, minimal::CoverSearch& search,
                          const std::stop_token& stop)
{
    steps_ = 0;
    side.cost = CostOf(side, given);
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
    std::vector<Part> parts = SplitParts(side);
    for (Part& part : parts)
        if (!EnumeratePart(side, part, search, stop)) return false;
    Combine(side, parts);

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
