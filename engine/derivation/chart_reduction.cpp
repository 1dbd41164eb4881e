// SPDX-License-Identifier: MIT
#include "chart_reduction_p.h"

#include <array>
#include <bit>

#include "row_loops_p.h"

namespace kalvorin::derivation {

// Works the prime implicant chart down to its cyclic core. ReduceChart finds the rows that a
// single prime covers, records those primes as essential and sets out the rows and primes that
// remain. A ChartReducer then works on its own copy of the rows and one flag per prime, and logs
// each removal in side.reductions in the order made. RowHolders is the chart turned round, from
// rows to primes; the passes that need it build it afresh, since earlier passes change what is
// left. The side's rows and primes must be known first, and its result lists are appended to, so
// they should start empty.
RowHolders::RowHolders(const DerivationSide& side, const RowSet& rows, const std::vector<bool>& alive)
    : words_((static_cast<int>(side.primes.size()) + 63) / 64),
      holders_(static_cast<std::size_t>(RowSet::Capacity) * words_, 0)
{
    for (int p = 0; p < static_cast<int>(side.primes.size()); ++p)
        if (alive[p]) Add(p, side.ChartRows(p) & rows);
}

// Takes the primes in play as a list of numbers instead of flags. Bits still go by prime number,
// so the width comes from all the side's primes, not from the length of the list.
RowHolders::RowHolders(const DerivationSide& side, const RowSet& rows, const std::vector<int>& alive)
    : words_((static_cast<int>(side.primes.size()) + 63) / 64),
      holders_(static_cast<std::size_t>(RowSet::Capacity) * words_, 0)
{
    for (int p : alive) Add(p, side.ChartRows(p) & rows);
}

void RowHolders::Add(int p, const RowSet& rows)
{
    // Each row owns words_ consecutive words. Prime 70 sets bit 6 of the row's word 1, as 70 / 64
    // = 1 and 70 % 64 = 6.
    ForEachRow(rows, [&](int row) { holders_[row * words_ + p / 64] |= std::uint64_t{1} << (p % 64); });
}

bool RowHolders::Within(int narrow, int wide) const
{
    const std::uint64_t* n = Of(narrow);
    const std::uint64_t* w = Of(wide);
    // A bit of `narrow` missing from `wide` is a prime that holds one row and not the other. A row
    // without holders lies within any row.
    for (int k = 0; k < words_; ++k)
        if ((n[k] & ~w[k]) != 0) return false;
    return true;
}

int RowHolders::Count(int row) const
{
    int count = 0;
    for (int w = 0; w < words_; ++w) count += std::popcount(Of(row)[w]);
    return count;
}

int RowHolders::Single(int row) const
{
    int single = -1;
    for (int w = 0; w < words_; ++w) {
        const std::uint64_t bits = Of(row)[w];
        if (bits == 0) continue;
        // bits & (bits - 1) clears the lowest set bit, so a nonzero result means two holders in
        // this word: 0110 & 0101 = 0100. A holder found in an earlier word makes this one the
        // second as well.
        if (single >= 0 || (bits & (bits - 1)) != 0) return -1;
        single = 64 * w + std::countr_zero(bits);
    }
    return single;
}

namespace {

// The reductions of the chart that the essentials leave. Each round takes
// the secondary essentials, drops the primes with no row left, the rows that
// dominate another and the primes that another dominates; the rounds go on
// while one of them changes something.
class ChartReducer {
public:
    explicit ChartReducer(DerivationSide& side)
        : side_(side), rows_(side.reducedRows), alive_(side.primes.size(), false)
    {
        for (int p : side.reducedPrimes) alive_[p] = true;
    }

    void Run()
    {
        // Each change removes a row or a prime, so the rounds come to an end.
        for (bool changed = true; changed && !rows_.Empty();) {
            changed = TakeSecondaryEssentials();
            // The call stands left of || so that it runs even when `changed` is already true; the
            // other way round, short-circuiting would skip the pass.
            changed = DropEmptyPrimes() || changed;
            changed = DropDominatingRows() || changed;
            changed = DropDominatedPrimes() || changed;
        }
        DropEmptyPrimes();
        side_.coreRows = rows_;
        for (int p = 0; p < static_cast<int>(alive_.size()); ++p)
            if (alive_[p]) side_.corePrimes.push_back(p);
    }

private:
    RowSet Left(int p) const { return side_.ChartRows(p) & rows_; }

    // Taking a prime drops only its own rows, so the others keep their
    // holders: one look at them serves the whole pass.
    bool TakeSecondaryEssentials()
    {
        const RowHolders holders(side_, rows_, alive_);
        bool changed = false;
        for (int row : rows_.Rows()) {
            const int holder = holders.Single(row);
            // A row may have gone earlier in this pass: if rows 3 and 7 are both held by prime 2
            // alone, taking it for row 3 removes row 7 too, and the prime is logged once.
            if (!rows_.Test(row) || holder < 0) continue;
            // Left(holder) has to be read before rows_ shrinks, so that the step records the rows
            // the prime newly covers.
            Reduction step{ReductionKind::SecondaryEssential, holder, -1, row, -1, Left(holder)};
            rows_ -= step.rows;
            alive_[holder] = false;
            side_.reductions.push_back(step);
            changed = true;
        }
        return changed;
    }

    bool DropEmptyPrimes()
    {
        bool changed = false;
        for (int p = 0; p < static_cast<int>(alive_.size()); ++p) {
            if (!alive_[p] || !Left(p).Empty()) continue;
            alive_[p] = false;
            side_.reductions.push_back({ReductionKind::EmptyPrime, p, -1, -1, -1, {}});
            changed = true;
        }
        return changed;
    }

    // A row whose holders include all those of another row (of equal
    // holders, the later one) goes: covering the other covers it.
    bool DropDominatingRows()
    {
        // This pass removes rows and no primes, so the holders and their counts stay valid to its
        // end.
        const RowHolders holders(side_, rows_, alive_);
        const std::vector<int> rows = rows_.Rows();
        std::array<int, RowSet::Capacity> count;
        for (int row : rows) count[row] = holders.Count(row);
        bool changed = false;
        for (int wide : rows) {
            for (int narrow : rows) {
                // The count comparison is a cheap way to rule out pairs before the word-by-word
                // test. A row already dropped can't justify dropping another, or two rows could
                // remove each other.
                if (narrow == wide || count[narrow] > count[wide] || !rows_.Test(narrow) ||
                    !holders.Within(narrow, wide))
                    continue;
                // With equal holders the lower row stays: for rows 3 and 5, wide = 3 skips narrow
                // = 5, then wide = 5 falls to narrow = 3.
                if (holders.Within(wide, narrow) && narrow > wide) continue;
                rows_.Reset(wide);
                side_.reductions.push_back({ReductionKind::DominatingRow, -1, -1, wide, narrow, {}});
                changed = true;
                break;
            }
        }
        return changed;
    }

    // A prime whose rows left another prime covers too, with no more
    // literals, goes; of two with the same rows and literals, the later one.
    bool DropDominatedPrimes()
    {
        const int count = static_cast<int>(alive_.size());
        std::vector<int> alive;
        std::vector<RowSet> left(count);
        std::vector<int> literals(count);
        std::vector<int> rows(count);
        for (int p = 0; p < count; ++p) {
            if (!alive_[p]) continue;
            alive.push_back(p);
            // No row goes during this pass, so the rows, row counts and literals can be worked out
            // once per prime.
            left[p] = Left(p);
            literals[p] = side_.primes[p].cube.Literals();
            rows[p] = left[p].Count();
        }
        bool changed = false;
        for (int p : alive) {
            for (int q : alive) {
                // The dominating prime must still be in play, cost no more literals and cover at
                // least the same rows; the two number comparisons avoid needless subset tests.
                if (q == p || literals[q] > literals[p] || rows[q] < rows[p] || !alive_[q] ||
                    !left[p].IsSubsetOf(left[q]))
                    continue;
                // On a full tie the lower prime number stays, so exactly one of two equal primes
                // goes.
                if (left[p] == left[q] && literals[q] == literals[p] && q > p) continue;
                alive_[p] = false;
                side_.reductions.push_back({ReductionKind::DominatedPrime, p, q, -1, -1, left[p]});
                changed = true;
                break;
            }
        }
        return changed;
    }

    DerivationSide& side_;
    RowSet rows_;
    std::vector<bool> alive_;
};

}  // namespace

void ReduceChart(DerivationSide& side)
{
    const int count = static_cast<int>(side.primes.size());
    RowSet once;
    RowSet twice;
    for (int p = 0; p < count; ++p) {
        const RowSet rows = side.ChartRows(p);
        // `twice` must be updated before `once`, or each prime would meet its own rows there. With
        // primes holding {1,3} and {3,5}, once becomes {1,3,5} and twice {3}, which leaves rows 1
        // and 5 with a single holder.
        twice |= once & rows;
        once |= rows;
    }
    const RowSet lone = once - twice;
    for (int p = 0; p < count; ++p) {
        const RowSet own = side.ChartRows(p) & lone;
        if (own.Empty()) continue;
        side.essentials.push_back({p, own});
        // An essential prime covers its whole chart line, not just the rows it alone holds, so the
        // reduced chart loses them all.
        side.essentialRows |= side.ChartRows(p);
    }

    side.reducedRows = side.rowsToCover - side.essentialRows;
    std::vector<bool> essential(count, false);
    for (const EssentialPrime& e : side.essentials) essential[e.prime] = true;
    // A prime whose rows the essentials already cover is left out here, without an entry in the
    // reductions.
    for (int p = 0; p < count; ++p)
        if (!essential[p] && !(side.ChartRows(p) & side.reducedRows).Empty()) side.reducedPrimes.push_back(p);

    ChartReducer(side).Run();
}

}  // namespace kalvorin::derivation
