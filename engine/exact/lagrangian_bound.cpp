// SPDX-License-Identifier: MIT
#include "lagrangian_bound_p.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace kalvorin::minimal {
namespace {

// Step control: the first step's share of the way to the target, the
// steps without gain before it halves, and the share of the last direction
// kept in the next.
constexpr double StartScale = 1.0;
constexpr int Patience = 5;
constexpr Weight Deflection = 0.5f;
constexpr int TightSteps = 32;
// A deep run (the cuts' rounds) steps longer and waits longer before its
// steps shrink, down to a smaller step.
constexpr double DeepStartScale = 2.0;
constexpr int DeepPatience = 30;
constexpr double DeepLeastScale = 0.0005;

// Sums in four lanes, which the compiler can keep in one vector register.
double SumOf(const Weight* values, int count)
{
    Weight lanes[4] = {0, 0, 0, 0};
    int i = 0;
    for (; i + 4 <= count; i += 4)
        for (int k = 0; k < 4; ++k) lanes[k] += values[i + k];
    double sum = (static_cast<double>(lanes[0]) + lanes[1]) + (static_cast<double>(lanes[2]) + lanes[3]);
    for (; i < count; ++i) sum += values[i];
    return sum;
}

}  // namespace

void LagrangianBound::SetColumns(const RowSet* columnRows, const std::uint8_t* literals, int count)
{
    columns_ = count;
    gathered_ = false;
    cuts_ = 0;
    activeCuts_ = 0;
    deep_ = false;  // a search ended during a deep run left it on
    std::fill_n(seenIn_.data(), count, -1);
    std::fill_n(shareOf_.data(), count, 0.0);
    fewestLiterals_ = count > 0 ? *std::min_element(literals, literals + count) : 0;
    int next = 0;
    for (int c = 0; c < count; ++c) {
        columnStart_[c] = static_cast<std::uint16_t>(next);
        for (int w = 0; w < 4; ++w)
            for (std::uint64_t bits = columnRows[c].Word(w); bits != 0; bits &= bits - 1)
                columnRows_[next++] = static_cast<std::uint8_t>(64 * w + std::countr_zero(bits));
        cost_[0][c] = 1.0;
        cost_[1][c] = literals[c] - fewestLiterals_;
    }
    columnStart_[count] = static_cast<std::uint16_t>(next);
}

// Each row first takes the cheapest share of a column that holds it; then,
// rows of fewest columns first, each takes what its columns have left. The
// result is feasible for the dual (no column's rows take more than it
// costs), so its sum is already a bound.
void LagrangianBound::StartMultipliers(const RowSet& rows)
{
    // The columns of each row.
    std::array<std::uint16_t, RowSet::Capacity + 1> start{};
    for (int k = 0; k < columnStart_[columns_]; ++k) ++start[columnRows_[k] + 1];
    for (int r = 0; r < RowSet::Capacity; ++r) start[r + 1] += start[r];
    rowStart_ = start;
    std::array<std::uint16_t, RowSet::Capacity> next;
    std::copy_n(start.begin(), RowSet::Capacity, next.begin());
    for (int c = 0; c < columns_; ++c)
        for (int k = columnStart_[c]; k < columnStart_[c + 1]; ++k)
            rowColumns_[next[columnRows_[k]]++] = static_cast<std::uint16_t>(c);
    std::array<std::uint8_t, RowSet::Capacity> order;
    int count = 0;
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1)
            order[count++] = static_cast<std::uint8_t>(64 * w + std::countr_zero(bits));
    std::stable_sort(order.begin(), order.begin() + count,
                     [&](int a, int b) { return start[a + 1] - start[a] < start[b + 1] - start[b]; });

    for (int m = 0; m < 2; ++m) {
        std::array<Weight, RowSet::Capacity>& u = multipliers_[m];
        for (int i = 0; i < count; ++i) u[order[i]] = std::numeric_limits<Weight>::max();
        for (int c = 0; c < columns_; ++c) {
            const Weight share = cost_[m][c] / static_cast<Weight>(columnStart_[c + 1] - columnStart_[c]);
            for (int k = columnStart_[c]; k < columnStart_[c + 1]; ++k)
                u[columnRows_[k]] = std::min(u[columnRows_[k]], share);
        }
        std::array<Weight, MaxCubes>& slack = reduced_[m];
        for (int c = 0; c < columns_; ++c) {
            slack[c] = cost_[m][c];
            for (int k = columnStart_[c]; k < columnStart_[c + 1]; ++k) slack[c] -= u[columnRows_[k]];
        }
        for (int i = 0; i < count; ++i) {
            const int row = order[i];
            Weight rise = std::numeric_limits<Weight>::max();
            for (int k = start[row]; k < start[row + 1]; ++k) rise = std::min(rise, slack[rowColumns_[k]]);
            if (rise <= 0) continue;
            u[row] += rise;
            for (int k = start[row]; k < start[row + 1]; ++k) slack[rowColumns_[k]] -= rise;
        }
    }
}

void LagrangianBound::Gather(const RowSet& rows, std::uint64_t* available, int words)
{
    if (gathered_ && rows == gatheredRows_ && std::equal(available, available + words, gatheredColumns_.begin()))
        return;
    rows_ = 0;
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1) {
            const int row = 64 * w + std::countr_zero(bits);
            denseOf_[row] = static_cast<std::uint8_t>(rows_);
            rowOf_[rows_++] = static_cast<std::uint8_t>(row);
        }
    const std::uint8_t spare = static_cast<std::uint8_t>(rows_);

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
            const int start = wideGroups;
            int groups = 0;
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
                available[w] &= ~(std::uint64_t{1} << (c & 63));
            } else if (groups == 1) {
                groups_[single_] = wideGroups_[start];
                activeColumn_[single_++] = static_cast<std::uint16_t>(c);
            } else {
                wideStart[wide] = static_cast<std::uint16_t>(start);
                wideColumn[wide++] = static_cast<std::uint16_t>(c);
                wideGroups += groups;
            }
        }
    }
    wideStart[wide] = static_cast<std::uint16_t>(wideGroups);
    active_ = single_;
    int group = single_;
    for (int i = 0; i < wide; ++i) {
        activeGroup_[active_] = static_cast<std::uint16_t>(group);
        for (int g = wideStart[i]; g < wideStart[i + 1]; ++g) groups_[group++] = wideGroups_[g];
        activeColumn_[active_++] = wideColumn[i];
    }
    activeGroup_[active_] = static_cast<std::uint16_t>(group);
    GatherCuts(rows, available);
    gathered_ = true;
    gatheredRows_ = rows;
    std::copy_n(available, words, gatheredColumns_.begin());
}

double LagrangianBound::Evaluate(const Weight* u, double rowSum, bool countCover)
{
    // The sign of a reduced cost is hard to predict: the columns of negative
    // reduced cost are listed without a branch, then summed and counted.
    int negatives = 0;
    for (int a = 0; a < single_; ++a) {
        const std::array<std::uint8_t, 4>& i = groups_[a];
        const Weight reduced = activeCost_[a] - ((u[i[0]] + u[i[1]]) + (u[i[2]] + u[i[3]]));
        activeReduced_[a] = reduced;
        negative_[negatives] = static_cast<std::uint16_t>(a);
        negatives += reduced < 0;
    }
    for (int a = single_; a < active_; ++a) {
        Weight reduced = activeCost_[a];
        for (int g = activeGroup_[a]; g < activeGroup_[a + 1]; ++g) {
            const std::array<std::uint8_t, 4>& i = groups_[g];
            reduced -= (u[i[0]] + u[i[1]]) + (u[i[2]] + u[i[3]]);
        }
        activeReduced_[a] = reduced;
        negative_[negatives] = static_cast<std::uint16_t>(a);
        negatives += reduced < 0;
    }
    if (activeCuts_ > 0) {
        // The cuts' multipliers come off the columns that touch them; the
        // list of negative ones is made again.
        const Weight* v = u + rows_ + 1;
        for (int k = 0; k < activeCuts_; ++k) {
            const Weight vk = v[k];
            if (vk == 0) continue;
            for (std::uint32_t i = cutStart_[k]; i < cutStart_[k + 1]; ++i) activeReduced_[cutColumns_[i]] -= vk;
        }
        negatives = 0;
        for (int a = 0; a < active_; ++a) {
            negative_[negatives] = static_cast<std::uint16_t>(a);
            negatives += activeReduced_[a] < 0;
        }
    }
    negatives_ = negatives;
    double bound = rowSum;
    for (int n = 0; n < negatives; ++n) bound += activeReduced_[negative_[n]];
    if (countCover) {
        std::fill_n(covered_.data(), rows_ + 1, 0);  // the spare row too: its count must not grow for ever
        for (int n = 0; n < negatives; ++n) {
            const int a = negative_[n];
            if (a < single_) {
                const std::array<std::uint8_t, 4>& i = groups_[a];
                covered_[i[0]] += 1;
                covered_[i[1]] += 1;
                covered_[i[2]] += 1;
                covered_[i[3]] += 1;
            } else {
                for (int g = activeGroup_[a]; g < activeGroup_[a + 1]; ++g)
                    for (std::uint8_t r : groups_[g]) covered_[r] += 1;
            }
        }
        for (int k = 0; k < activeCuts_; ++k) {
            std::int32_t count = 0;
            for (std::uint32_t i = cutStart_[k]; i < cutStart_[k + 1]; ++i)
                count += activeReduced_[cutColumns_[i]] < 0;
            cutCovered_[k] = count;
        }
    }
    return bound;
}

double LagrangianBound::Improve(Metric metric, double target, int steps)
{
    const int m = static_cast<int>(metric);
    for (int r = 0; r < rows_; ++r) u_[r] = multipliers_[m][rowOf_[r]];
    u_[rows_] = 0;  // the spare row
    Weight* v = u_.data() + rows_ + 1;
    for (int k = 0; k < activeCuts_; ++k) v[k] = cutMultipliers_[m][activeCut_[k]];
    const int values = rows_ + 1 + activeCuts_;  // rows, spare, cuts
    for (int a = 0; a < active_; ++a) activeCost_[a] = cost_[m][activeColumn_[a]];
    if (deep_) std::fill_n(share_.data(), active_, 0.0f);
    double lengthSum = 0;
    double best = -std::numeric_limits<double>::max();
    double scale = deep_ ? DeepStartScale : StartScale;
    const int patience = deep_ ? DeepPatience : Patience;
    int stalled = 0;
    int tight = 0;
    std::fill_n(direction_.data(), values, 0.0);
    double rowSum = SumOf(u_.data(), rows_) + CutSum(v);
    for (int step = 0; step < steps; ++step) {
        const double bound = Evaluate(u_.data(), rowSum, true);
        if (bound > best + 1e-9) {
            best = bound;
            stalled = 0;
            std::copy_n(u_.data(), values, best_.data());
        } else if (++stalled >= patience) {
            scale /= 2;
            stalled = 0;
            if (scale < (deep_ ? DeepLeastScale : 0.01)) break;  // no gain for long: as good as it gets here
        }
        if (best > target) break;
        // Within one of the target the bound meets the limit; past it, it
        // would end the node. Beyond a few more steps that rarely pays.
        if (!deep_ && best > target - 1 && ++tight > TightSteps) break;

        // The subgradient is 1 - (columns of negative reduced cost holding
        // the row), not below 0 where the multiplier is 0; half the last
        // direction is added to it, which damps the zigzag of plain steps.
        Weight* u = u_.data();
        Weight* direction = direction_.data();
        const std::int32_t* covered = covered_.data();
        auto turn = [&](int r) {
            const Weight g = static_cast<Weight>(1 - covered[r]);
            const Weight kept = ((u[r] > 0) | (g > 0)) ? g : Weight{0};
            direction[r] = kept + Deflection * direction[r];
            return direction[r];
        };
        // The norm and the new sum add in four lanes, as SumOf does, each in
        // the pass that makes the values it adds.
        Weight lanes[4] = {0, 0, 0, 0};
        int r = 0;
        for (; r + 4 <= rows_; r += 4)
            for (int k = 0; k < 4; ++k) {
                const Weight d = turn(r + k);
                lanes[k] += d * d;
            }
        double norm = (static_cast<double>(lanes[0]) + lanes[1]) + (static_cast<double>(lanes[2]) + lanes[3]);
        for (; r < rows_; ++r) {
            const Weight d = turn(r);
            norm += static_cast<double>(d) * d;
        }
        // A cut's subgradient is its need less its columns of negative
        // reduced cost.
        Weight* cutDirection = direction + rows_ + 1;
        for (int k = 0; k < activeCuts_; ++k) {
            const Weight g = static_cast<Weight>(cutNeed_[activeCut_[k]] - cutCovered_[k]);
            const Weight kept = ((v[k] > 0) | (g > 0)) ? g : Weight{0};
            cutDirection[k] = kept + Deflection * cutDirection[k];
            norm += static_cast<double>(cutDirection[k]) * cutDirection[k];
        }
        if (norm == 0) break;  // the relaxed columns cover each row once: nothing to gain
        const Weight length = static_cast<Weight>(scale * (target + 1 - bound) / norm);
        if (deep_) {
            // The columns of negative reduced cost, weighed by the step
            // they lead to: their mean tends to the relaxation's optimum.
            lengthSum += length;
            for (int n = 0; n < negatives_; ++n) share_[negative_[n]] += length;
        }
        auto move = [&](int r) { return u[r] = std::max(Weight{0}, u[r] + length * direction[r]); };
        std::fill_n(lanes, 4, Weight{0});
        for (r = 0; r + 4 <= rows_; r += 4)
            for (int k = 0; k < 4; ++k) lanes[k] += move(r + k);
        rowSum = (static_cast<double>(lanes[0]) + lanes[1]) + (static_cast<double>(lanes[2]) + lanes[3]);
        for (; r < rows_; ++r) rowSum += move(r);
        for (int k = 0; k < activeCuts_; ++k) v[k] = std::max(Weight{0}, v[k] + length * cutDirection[k]);
        rowSum += CutSum(v);
    }
    if (steps > 0) std::copy_n(best_.data(), values, u_.data());
    rowSum = SumOf(u_.data(), rows_) + CutSum(v);
    const double bound = Evaluate(u_.data(), rowSum, false);
    for (int r = 0; r < rows_; ++r) multipliers_[m][rowOf_[r]] = u_[r];
    for (int k = 0; k < activeCuts_; ++k) cutMultipliers_[m][activeCut_[k]] = v[k];
    if (deep_) {
        std::fill_n(shareOf_.data(), columns_, 0.0);
        for (int a = 0; a < active_; ++a) shareOf_[activeColumn_[a]] = lengthSum > 0 ? share_[a] / lengthSum : 0.0;
    }
    for (int a = 0; a < active_; ++a) reduced_[m][activeColumn_[a]] = activeReduced_[a];
    return bound;
}

int LagrangianBound::SaveMultipliers(const RowSet& rows, Weight* to) const
{
    Weight* const start = to;
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1) {
            const int row = 64 * w + std::countr_zero(bits);
            *to++ = multipliers_[0][row];
            *to++ = multipliers_[1][row];
        }
    for (int t = 0; t < cuts_; ++t) {
        if (!cutRows_[t].IsSubsetOf(rows)) continue;
        *to++ = cutMultipliers_[0][t];
        *to++ = cutMultipliers_[1][t];
    }
    return static_cast<int>(to - start);
}

void LagrangianBound::RestoreMultipliers(const RowSet& rows, const Weight* from)
{
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1) {
            const int row = 64 * w + std::countr_zero(bits);
            multipliers_[0][row] = *from++;
            multipliers_[1][row] = *from++;
        }
    for (int t = 0; t < cuts_; ++t) {
        if (!cutRows_[t].IsSubsetOf(rows)) continue;
        cutMultipliers_[0][t] = *from++;
        cutMultipliers_[1][t] = *from++;
    }
}

double LagrangianBound::PartBound(Metric metric, const RowSet& rows, const std::uint64_t* available,
                                  int words) const
{
    const int m = static_cast<int>(metric);
    const std::array<Weight, RowSet::Capacity>& u = multipliers_[m];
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
            if (any) bound += std::min(0.0, static_cast<double>(cost_[m][c]) - sum);
        }
    }
    return bound;
}


double LagrangianBound::CutSum(const Weight* v) const
{
    double sum = 0;
    for (int k = 0; k < activeCuts_; ++k) sum += static_cast<double>(cutNeed_[activeCut_[k]]) * v[k];
    return sum;
}

// The cuts whose rows are all in the problem, each with its active columns
// (a column that holds two of its rows listed once).
void LagrangianBound::GatherCuts(const RowSet& rows, const std::uint64_t* available)
{
    activeCuts_ = 0;
    if (cuts_ == 0) return;
    for (int a = 0; a < active_; ++a) activeOf_[activeColumn_[a]] = a;
    std::uint32_t next = 0;
    for (int t = 0; t < cuts_; ++t) {
        if (!cutRows_[t].IsSubsetOf(rows)) continue;
        cutStart_[activeCuts_] = next;
        ++stamp_;
        for (int w = 0; w < 4; ++w)
            for (std::uint64_t bits = cutRows_[t].Word(w); bits != 0; bits &= bits - 1) {
                const int row = 64 * w + std::countr_zero(bits);
                for (int k = rowStart_[row]; k < rowStart_[row + 1]; ++k) {
                    const int c = rowColumns_[k];
                    if (((available[c >> 6] >> (c & 63)) & 1) == 0 || seenIn_[c] == stamp_) continue;
                    seenIn_[c] = stamp_;
                    cutColumns_[next++] = static_cast<std::uint16_t>(activeOf_[c]);
                }
            }
        activeCut_[activeCuts_++] = static_cast<std::uint16_t>(t);
    }
    cutStart_[activeCuts_] = next;
}

bool LagrangianBound::AddCut(const RowSet& rows, int need)
{
    if (cuts_ == MaxCuts) return false;
    cutRows_[cuts_] = rows;
    cutNeed_[cuts_] = static_cast<std::uint8_t>(need);
    cutMultipliers_[0][cuts_] = 0;
    cutMultipliers_[1][cuts_] = 0;
    ++cuts_;
    gathered_ = false;  // the same rows and columns now gather the cut too
    return true;
}

void LagrangianBound::KeepUsedCuts(bool none)
{
    int kept = 0;
    for (int t = 0; t < cuts_; ++t) {
        if (none || cutMultipliers_[0][t] <= 0) continue;
        cutRows_[kept] = cutRows_[t];
        cutNeed_[kept] = cutNeed_[t];
        cutMultipliers_[0][kept] = cutMultipliers_[0][t];
        cutMultipliers_[1][kept] = cutMultipliers_[1][t];
        ++kept;
    }
    cuts_ = kept;
    gathered_ = false;
}

bool LagrangianBound::HasCut(const RowSet& rows) const
{
    return std::find(cutRows_.begin(), cutRows_.begin() + cuts_, rows) != cutRows_.begin() + cuts_;
}

}  // namespace kalvorin::minimal
