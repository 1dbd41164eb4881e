// SPDX-License-Identifier: MIT
#include "lagrangian_bound_p.h"

#include <algorithm>
#include <bit>
#include <limits>
#ifdef KALVORIN_MINIMAL_PROBE
extern long g_steps;
long g_improveCalls;
#endif

namespace kalvorin::minimal {
namespace {

// Step control: the first step's share of the way to the target, the
// steps without gain before it halves, and the share of the last direction
// kept in the next.
constexpr double StartScale = 1.0;
// Stalled steps are counted from the last gain or the last halving, whichever came later.
constexpr int Patience = 8;
constexpr double Deflection = 0.5;
// Improve leaves its loop at the seventh evaluation made with the best bound within one of the
// target.
constexpr int TightSteps = 6;

}  // namespace

// Copies the columns into one flat list: the rows of column c stand in rising order from
// columnStart_[c] up to, not including, columnStart_[c + 1]. Two columns with rows {3, 70} and {5}
// give starts 0, 2, 3. The other methods read this copy, so this call comes first.
void LagrangianBound::SetColumns(const RowSet* columnRows, const std::uint8_t* literals, int count)
{
    columns_ = count;
    int next = 0;
    for (int c = 0; c < count; ++c) {
        columnStart_[c] = static_cast<std::uint16_t>(next);
        for (int w = 0; w < 4; ++w)
            for (std::uint64_t bits = columnRows[c].Word(w); bits != 0; bits &= bits - 1)
                columnRows_[next++] = static_cast<std::uint8_t>(64 * w + std::countr_zero(bits));
        // The first index is the value of Metric: 0 for terms, 1 for literals.
        cost_[0][c] = 1.0;
        cost_[1][c] = literals[c];
    }
    columnStart_[count] = static_cast<std::uint16_t>(next);
}

// Each column splits its cost evenly over all its rows, and a row keeps the smallest share
// offered. A column of 3 literals over 4 rows offers 0.75, one of 4 over 8 rows offers 0.5, so a
// row in both starts at 0.5. No column's rows then sum to more than its cost, so no reduced cost
// starts below 0 (but for rounding). Each row needs a column that holds it, or its multiplier
// stays at the huge starting value.
void LagrangianBound::StartMultipliers(const RowSet& rows)
{
    for (int m = 0; m < 2; ++m) {
        for (int w = 0; w < 4; ++w)
            for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1)
                multipliers_[m][64 * w + std::countr_zero(bits)] = std::numeric_limits<double>::max();
        for (int c = 0; c < columns_; ++c) {
            const int size = columnStart_[c + 1] - columnStart_[c];
            const double share = cost_[m][c] / size;
            for (int k = columnStart_[c]; k < columnStart_[c + 1]; ++k) {
                double& u = multipliers_[m][columnRows_[k]];
                u = std::min(u, share);
            }
        }
    }
}

void LagrangianBound::Gather(Metric metric, const RowSet& rows, std::uint64_t* available, int words)
{
    const int m = static_cast<int>(metric);
    rows_ = 0;
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1) {
            const int row = 64 * w + std::countr_zero(bits);
            denseOf_[row] = static_cast<std::uint8_t>(rows_);
            rowOf_[rows_] = static_cast<std::uint8_t>(row);
            u_[rows_++] = multipliers_[m][row];
        }
    // The spare takes the number just past the real rows; its zero multiplier lets Evaluate add up
    // full groups without a length test.
    const std::uint8_t spare = static_cast<std::uint8_t>(rows_);
    u_[spare] = 0;

    // Columns of one group go to the front of the lists; wider ones (rare)
    // wait in wideGroups_ and follow once all are known.
    single_ = 0;
    int wide = 0;
    int wideGroups = 0;
    std::array<std::uint16_t, MaxCubes> wideColumn;
    std::array<std::uint16_t, MaxCubes + 1> wideStart;
    for (int w = 0; w < words; ++w) {
        for (std::uint64_t bits = available[w]; bits != 0; bits &= bits - 1) {
            const int c = 64 * w + std::countr_zero(bits);
            // The groups are built past the wide columns kept so far. Unless the column proves
            // wide, wideGroups does not advance and the next column overwrites them.
            const int start = wideGroups;
            int groups = 0;
            // A slot of 4 means the current group is full, so the first row found opens one. Six
            // rows give two groups, the second ending in two spares.
            int slot = 4;
            for (int k = columnStart_[c]; k < columnStart_[c + 1]; ++k) {
                if (!rows.Test(columnRows_[k])) continue;
                if (slot == 4) {
                    wideGroups_[start + groups++].fill(spare);
                    slot = 0;
                }
                wideGroups_[start + groups - 1][slot++] = denseOf_[columnRows_[k]];
            }
            if (groups == 0) {
                // The loop walks a copy of the word, so clearing the bit here does not disturb it.
                available[w] &= ~(std::uint64_t{1} << (c & 63));
            } else if (groups == 1) {
                groups_[single_] = wideGroups_[start];
                activeColumn_[single_] = static_cast<std::uint16_t>(c);
                activeCost_[single_++] = cost_[m][c];
            } else {
                wideStart[wide] = static_cast<std::uint16_t>(start);
                wideColumn[wide++] = static_cast<std::uint16_t>(c);
                wideGroups += groups;
            }
        }
    }
    // Closing entry, so that the last wide column also ends where the next would start.
    wideStart[wide] = static_cast<std::uint16_t>(wideGroups);
    active_ = single_;
    int group = single_;
    for (int i = 0; i < wide; ++i) {
        // Only entries from single_ on are filled: a column before that has its one group at its
        // own index.
        activeGroup_[active_] = static_cast<std::uint16_t>(group);
        for (int g = wideStart[i]; g < wideStart[i + 1]; ++g) groups_[group++] = wideGroups_[g];
        activeColumn_[active_] = wideColumn[i];
        activeCost_[active_++] = cost_[m][wideColumn[i]];
    }
    activeGroup_[active_] = static_cast<std::uint16_t>(group);
}

// The caller passes the sum of u over the gathered rows, which it has at hand from updating them.
// The reduced costs are left in activeReduced_ and match only the u of the latest call.
double LagrangianBound::Evaluate(const double* u, double rowSum, bool countCover)
{
    double bound = rowSum;
    if (countCover) std::fill_n(covered_.data(), rows_, 0);
    for (int a = 0; a < single_; ++a) {
        const std::array<std::uint8_t, 4>& i = groups_[a];
        const double reduced = activeCost_[a] - ((u[i[0]] + u[i[1]]) + (u[i[2]] + u[i[3]]));
        activeReduced_[a] = reduced;
        if (reduced < 0) {
            bound += reduced;
            if (countCover) {
                // Spares may be counted too, in a slot past the real rows that Improve does not
                // read.
                ++covered_[i[0]];
                ++covered_[i[1]];
                ++covered_[i[2]];
                ++covered_[i[3]];
            }
        }
    }
    for (int a = single_; a < active_; ++a) {
        double reduced = activeCost_[a];
        for (int g = activeGroup_[a]; g < activeGroup_[a + 1]; ++g) {
            const std::array<std::uint8_t, 4>& i = groups_[g];
            reduced -= (u[i[0]] + u[i[1]]) + (u[i[2]] + u[i[3]]);
        }
        activeReduced_[a] = reduced;
        if (reduced < 0) {
            bound += reduced;
            if (countCover)
                for (int g = activeGroup_[a]; g < activeGroup_[a + 1]; ++g)
                    for (std::uint8_t r : groups_[g]) ++covered_[r];
        }
    }
    return bound;
}

// Starts from the multipliers left by the last call for this metric, so a related set of rows
// begins near its best. With steps 0 it only evaluates them.
double LagrangianBound::Improve(Metric metric, const RowSet& rows, std::uint64_t* available, int words,
                                double target, int steps)
{
    const int m = static_cast<int>(metric);
#ifdef KALVORIN_MINIMAL_PROBE
    ++g_improveCalls;
#endif
    Gather(metric, rows, available, words);
    double best = -std::numeric_limits<double>::max();
    double scale = StartScale;
    int stalled = 0;
    int tight = 0;
    std::fill_n(direction_.data(), rows_, 0.0);
    double rowSum = 0;
    for (int r = 0; r < rows_; ++r) rowSum += u_[r];
    for (int step = 0; step < steps; ++step) {
#ifdef KALVORIN_MINIMAL_PROBE
        ++g_steps;
#endif
        const double bound = Evaluate(u_.data(), rowSum, true);
        if (bound > best + 1e-9) {
            best = bound;
            stalled = 0;
            std::copy_n(u_.data(), rows_, best_.data());
        } else if (++stalled >= Patience) {
            scale /= 2;
            stalled = 0;
            // The scale never grows back within a call: the seventh halving, to 1/128, ends the
            // loop, which takes 56 steps if none gains.
            if (scale < 0.01) break;  // no gain for long: as good as it gets here
        }
        if (best > target) break;
        // Within one of the target the bound meets the limit; past it, it
        // would end the node. Beyond a few more steps that rarely pays.
        if (best > target - 1 && ++tight > TightSteps) break;

        // The subgradient is 1 - (columns of negative reduced cost holding
        // the row), not below 0 where the multiplier is 0; half the last
        // direction is added to it, which damps the zigzag of plain steps.
        double norm = 0;
        for (int r = 0; r < rows_; ++r) {
            // A row held by no such column gets 1, which raises its multiplier; one held by three
            // gets -2, which lowers it.
            double g = 1 - covered_[r];
            if (g < 0 && u_[r] <= 0) g = 0;
            direction_[r] = g + Deflection * direction_[r];
            norm += direction_[r] * direction_[r];
        }
        if (norm == 0) break;  // the relaxed columns cover each row once: nothing to gain
        // Having passed the checks above, the bound is not above the target beyond rounding, so
        // the length stays positive. With scale 1, target 10, bound 8 and norm 6 it is 3 / 6 =
        // 0.5.
        const double length = scale * (target + 1 - bound) / norm;
        rowSum = 0;
        for (int r = 0; r < rows_; ++r) {
            // Multipliers must not go below 0, or L(u) would no longer be a lower bound.
            u_[r] = std::max(0.0, u_[r] + length * direction_[r]);
            rowSum += u_[r];
        }
    }
    // Steps can lower the bound, and the last update may not have been evaluated, so the best
    // multipliers are put back.
    if (steps > 0) std::copy_n(best_.data(), rows_, u_.data());
    rowSum = 0;
    for (int r = 0; r < rows_; ++r) rowSum += u_[r];
    // Evaluated again so that the reduced costs stored below belong to the multipliers kept.
    const double bound = Evaluate(u_.data(), rowSum, false);
    for (int r = 0; r < rows_; ++r) multipliers_[m][rowOf_[r]] = u_[r];
    // Columns dropped by Gather keep an older value here, so Reduced() fits this call only for
    // columns still in `available`.
    for (int a = 0; a < active_; ++a) reduced_[m][activeColumn_[a]] = activeReduced_[a];
    return bound;
}

// Works straight from the stored multipliers and changes nothing. Since no column reaches into
// another part, the bounds of separate parts add up to that of the whole under the same
// multipliers.
double LagrangianBound::PartBound(Metric metric, const RowSet& rows, const std::uint64_t* available,
                                  int words) const
{
    const int m = static_cast<int>(metric);
    const std::array<double, RowSet::Capacity>& u = multipliers_[m];
    double bound = 0;
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1)
            bound += u[64 * w + std::countr_zero(bits)];
    for (int w = 0; w < words; ++w) {
        for (std::uint64_t bits = available[w]; bits != 0; bits &= bits - 1) {
            const int c = 64 * w + std::countr_zero(bits);
            double sum = 0;
            bool any = false;
            for (int k = columnStart_[c]; k < columnStart_[c + 1]; ++k) {
                const int row = columnRows_[k];
                if (rows.Test(row)) {
                    sum += u[row];
                    any = true;
                }
            }
            // Only a negative reduced cost counts: at cost 1, rows of 0.7 and 0.6 add 1.3 above
            // and -0.3 here, 1 in all.
            if (any) bound += std::min(0.0, cost_[m][c] - sum);
        }
    }
    return bound;
}

}  // namespace kalvorin::minimal
