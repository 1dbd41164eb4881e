// SPDX-License-Identifier: MIT
// Cuts for the cover search's bound: three rows that no column holds
// together take at least two columns among those that hold one of them. The
// linear relaxation often covers such rows with halves of columns, one and
// a half in all; where the Lagrangian bound's guess at its optimum does so,
// the cut lifts the bound (for the multiples of 5 in 8 variables, from 49.3
// towards 53.3 terms).
#include <algorithm>
#include <array>
#include <bit>

#include "cover_search_p.h"

namespace kalvorin::minimal {
namespace {

// Rounds of cuts at the top; the runs of the bound in each, each aimed a
// little above the bound it starts from (the last run guesses the
// relaxation's optimum); the cuts kept from one round (the most broken
// first) and how far below its need a cut must fall to be kept. After
// FirstLook rounds, or at the end, cuts that have lifted the bound by less
// than half MinLift, or MinLift, go.
constexpr int Rounds = 6;
constexpr std::array<int, 3> RoundSteps = {500, 500, 300};
constexpr double Lift = 0.3;
constexpr int CutsPerRound = 48;
constexpr double MinBreak = 0.1;
constexpr double MinLift = 0.5;
constexpr int FirstLook = 1;

template <typename Visit>
void ForEachRowOf(const RowSet& rows, Visit visit)
{
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1)
            visit(64 * w + std::countr_zero(bits));
}

bool Any(const std::uint64_t* a, const std::uint64_t* b, const std::uint64_t* c, int words)
{
    for (int w = 0; w < words; ++w)
        if ((a[w] & b[w] & c[w]) != 0) return true;
    return false;
}

}  // namespace

// Rounds of long runs of the bound, which guess the relaxation's optimum,
// and of the cuts that guess breaks; until none is broken. Cuts that lift
// the bound too little are dropped: they would slow every node for nothing.
void CoverSearch::CutRounds(int depth, const RowSet& uncovered, int room)
{
    double first = 0;
    double last = 0;
    bound_.Deep(true);
    for (int round = 0; round < Rounds; ++round) {
        bound_.Gather(uncovered, Available(depth), words_);
        double terms = bound_.Improve(Metric::Terms, room, 0);
        for (int steps : RoundSteps) {
            LookAtStop();  // a deep run takes as long as many nodes
            terms = bound_.Improve(Metric::Terms, std::min(terms + Lift, room + 0.0), steps);
        }
        if (round == 0) first = terms;
        last = terms;
        if (terms > room + Margin) break;  // the node ends anyway
        if (round == FirstLook && last - first < MinLift / 2) break;
        if (AddBrokenCuts(depth, uncovered) == 0) break;
    }
    bound_.Deep(false);
    if (last - first < MinLift)
        bound_.KeepUsedCuts(true);
    else
        bound_.KeepUsedCuts(false);
}

// The cuts of three rows left that the columns' shares break the most: a
// row in the middle, two rows that share a column with it, and no core
// column that holds all three (so the cut holds wherever the three are left
// to cover, whatever columns are left out). Returns how many were added.
int CoverSearch::AddBrokenCuts(int depth, const RowSet& uncovered)
{
    const std::uint64_t* available = Available(depth);
    std::array<float, RowSet::Capacity> rowShare{};
    ForEachRowOf(uncovered, [&](int r) {
        double sum = 0;
        const std::uint64_t* holders = RowColumns(r);
        for (int w = 0; w < words_; ++w)
            for (std::uint64_t bits = holders[w] & available[w]; bits != 0; bits &= bits - 1)
                sum += bound_.Share(64 * w + std::countr_zero(bits));
        rowShare[r] = static_cast<float>(sum);
    });
    auto shared = [&](int a, int b) {
        double sum = 0;
        const std::uint64_t* x = RowColumns(a);
        const std::uint64_t* y = RowColumns(b);
        for (int w = 0; w < words_; ++w)
            for (std::uint64_t bits = x[w] & y[w] & available[w]; bits != 0; bits &= bits - 1)
                sum += bound_.Share(64 * w + std::countr_zero(bits));
        return sum;
    };
    auto meet = [&](int a, int b) {
        const std::uint64_t* x = RowColumns(a);
        const std::uint64_t* y = RowColumns(b);
        for (int w = 0; w < words_; ++w)
            if ((x[w] & y[w]) != 0) return true;
        return false;
    };

    // The most broken cuts, kept sorted by how much their columns hold.
    std::array<RowSet, CutsPerRound> cut;
    std::array<double, CutsPerRound> held;
    int kept = 0;
    std::array<std::uint8_t, RowSet::Capacity> near;
    ForEachRowOf(uncovered, [&](int middle) {
        RowSet reach;
        const std::uint64_t* holders = RowColumns(middle);
        for (int w = 0; w < words_; ++w)
            for (std::uint64_t bits = holders[w]; bits != 0; bits &= bits - 1)
                reach |= coreRows_[64 * w + std::countr_zero(bits)];
        reach &= uncovered;
        reach.Reset(middle);
        int count = 0;
        ForEachRowOf(reach, [&](int r) { near[count++] = static_cast<std::uint8_t>(r); });
        for (int i = 0; i < count; ++i) {
            const int a = near[i];
            const double withA = rowShare[middle] + rowShare[a] - shared(middle, a);
            for (int j = i + 1; j < count; ++j) {
                const int b = near[j];
                if (Any(holders, RowColumns(a), RowColumns(b), words_)) continue;
                const bool triangle = meet(a, b);
                if (triangle && middle > a) continue;  // a triangle is met from its first row
                const double sum =
                    withA + rowShare[b] - shared(middle, b) - (triangle ? shared(a, b) : 0.0);
                if (sum > 2 - MinBreak) continue;
                if (kept == CutsPerRound && sum >= held[kept - 1]) continue;
                RowSet rows;
                rows.Set(middle);
                rows.Set(a);
                rows.Set(b);
                if (bound_.HasCut(rows)) continue;
                int at = kept < CutsPerRound ? kept++ : kept - 1;
                while (at > 0 && held[at - 1] > sum) {
                    cut[at] = cut[at - 1];
                    held[at] = held[at - 1];
                    --at;
                }
                cut[at] = rows;
                held[at] = sum;
            }
        }
    });
    int added = 0;
    for (int i = 0; i < kept; ++i)
        if (bound_.AddCut(cut[i], 2)) ++added;
    return added;
}

}  // namespace kalvorin::minimal
