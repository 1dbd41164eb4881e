// SPDX-License-Identifier: MIT
#include "lagrange_bound_p.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kalvorin::multi {
namespace {

// Step control: the first step's share of the way past the target, the
// steps without gain before it halves, the share of the last direction
// kept in the next, and the steps allowed once the bound is within 1 of
// the target (past it the node ends; short of it, more steps rarely pay).
constexpr double StartScale = 1.0;

constexpr double Deflection = 0.5;
constexpr int TightSteps = 32;

}  // namespace

// A bound of 4.2 gives 5, while 4.0000004, which may be 4 plus noise, stays 4.
int LeastCost(double bound) { return static_cast<int>(std::ceil(bound - BoundMargin)); }

void LagrangeBound::Load(const CoveringProblem& problem)
{
    problem_ = &problem;
    rows_ = problem.Rows();
    columns_ = problem.Columns();
    rowWords_ = WordsFor(rows_);
    columnWords_ = WordsFor(columns_);
    fewestLiterals_ = std::numeric_limits<int>::max();
    for (int c = 0; c < columns_; ++c) fewestLiterals_ = std::min(fewestLiterals_, problem.Literals(c));
    if (columns_ == 0) fewestLiterals_ = 0;
    for (int m = 0; m < 2; ++m) {
        cost_[m].resize(columns_);
        reduced_[m].assign(columns_, 0.0);
        multipliers_[m].assign(rows_, 0.0);
    }
    for (int c = 0; c < columns_; ++c) {
        cost_[0][c] = 1.0;
        // Literals of 2, 3 and 5 become costs 0, 1 and 3. A cover of t terms has t *
        // fewestLiterals_ literals more than this cost says.
        cost_[1][c] = problem.Literals(c) - fewestLiterals_;
    }
    denseOf_.assign(rows_, 0);
    rowOf_.resize(rows_);
    holders_.resize(rows_ + 1);
    u_.resize(rows_);
    best_.resize(rows_);
    direction_.resize(rows_);
    activeColumn_.resize(columns_);
    activeCost_.resize(columns_);
    activeReduced_.resize(columns_);
    activeStart_.resize(columns_ + 1);
    offset_ = 0;
    // Row and column sets of the last problem could have the same bits as new ones, so its lists
    // must not be reused.
    gathered_ = false;
}

// Each row first takes the cheapest share of a column that holds it; then,
// rows of fewest columns first, each takes what all its columns have left.
void LagrangeBound::StartMultipliers()
{
    std::vector<int> columnsOfRow(rows_, 0);
    for (int c = 0; c < columns_; ++c)
        for (std::uint32_t r : problem_->RowsOf(c)) ++columnsOfRow[r];
    std::vector<int> order(rows_);
    for (int r = 0; r < rows_; ++r) order[r] = r;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return columnsOfRow[a] < columnsOfRow[b]; });
    // Lists the columns of each row end to end: row r owns byRow from start[r] up to start[r + 1],
    // and next[r] is where its next column goes.
    std::vector<std::uint32_t> start(rows_ + 1, 0);
    for (int r = 0; r < rows_; ++r) start[r + 1] = start[r] + columnsOfRow[r];
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    std::vector<int> byRow(start[rows_]);
    for (int c = 0; c < columns_; ++c)
        for (std::uint32_t r : problem_->RowsOf(c)) byRow[next[r]++] = c;

    for (int m = 0; m < 2; ++m) {
        std::vector<double>& u = multipliers_[m];
        u.assign(rows_, std::numeric_limits<double>::max());
        for (int c = 0; c < columns_; ++c) {
            const auto rows = problem_->RowsOf(c);
            // A column of cost 1 with 4 rows offers 0.25 to each. As a row keeps the least offer
            // it gets, no column's rows together take more than its cost.
            const double share = cost_[m][c] / static_cast<double>(rows.size());
            for (std::uint32_t r : rows) u[r] = std::min(u[r], share);
        }
        // The slack is the reduced cost, written straight into reduced_, so Reduced() already
        // answers for these multipliers.
        std::vector<double>& slack = reduced_[m];
        for (int c = 0; c < columns_; ++c) {
            slack[c] = cost_[m][c];
            for (std::uint32_t r : problem_->RowsOf(c)) slack[c] -= u[r];
        }
        for (int r : order) {
            double rise = std::numeric_limits<double>::max();
            // The tightest column limits the rise: slacks of 0.5 and 0.25 let the row rise by
            // 0.25, leaving 0.25 and 0. A row with a column already used up gains nothing.
            for (std::uint32_t k = start[r]; k < start[r + 1]; ++k) rise = std::min(rise, slack[byRow[k]]);
            if (rise <= 0) continue;
            u[r] += rise;
            for (std::uint32_t k = start[r]; k < start[r + 1]; ++k) slack[byRow[k]] -= rise;
        }
    }
}

void LagrangeBound::Gather(const Word* rows, Word* available)
{
    // The sets compared are those saved at the end, after `available` was trimmed, so a repeat
    // call with the trimmed set returns at once.
    if (gathered_ && std::equal(rows, rows + rowWords_, gatheredRows_.begin()) &&
        std::equal(available, available + columnWords_, gatheredColumns_.begin()))
        return;
    int dense = 0;
    ForEachBit(rows, rowWords_, [&](int r) {
        // Rows 3, 7 and 9 become 0, 1 and 2, so the inner loops run over short arrays without
        // gaps.
        denseOf_[r] = dense;
        rowOf_[dense++] = r;
    });
    activeRowCount_ = dense;
    int active = 0;
    activeRows_.clear();
    activeStart_[0] = 0;
    ForEachBit(available, columnWords_, [&](int c) {
        const std::size_t before = activeRows_.size();
        for (std::uint32_t r : problem_->RowsOf(c))
            if (TestBit(rows, static_cast<int>(r)))
                activeRows_.push_back(static_cast<std::uint32_t>(denseOf_[r]));
        if (activeRows_.size() == before) {
            ResetBit(available, c);
            return;
        }
        activeColumn_[active++] = c;
        activeStart_[active] = static_cast<std::uint32_t>(activeRows_.size());
    });
    activeCount_ = active;
    gathered_ = true;
    gatheredRows_.assign(rows, rows + rowWords_);
    gatheredColumns_.assign(available, available + columnWords_);
}

double LagrangeBound::Evaluate(const double* u, const double* cost)
{
    std::fill_n(holders_.begin(), activeRowCount_, 0);
    negatives_ = 0;
    double bound = 0;
    for (int r = 0; r < activeRowCount_; ++r) bound += u[r];
    for (int a = 0; a < activeCount_; ++a) {
        // With a cost of 1 and multipliers 0.5 and 0.75 on its two rows, the reduced cost is
        // -0.25, and the bound falls from 1.25 to 1, the column's true cost.
        double reduced = cost[a];
        for (std::uint32_t k = activeStart_[a]; k < activeStart_[a + 1]; ++k) reduced -= u[activeRows_[k]];
        activeReduced_[a] = reduced;
        if (reduced < 0) {
            bound += reduced;
            ++negatives_;
            for (std::uint32_t k = activeStart_[a]; k < activeStart_[a + 1]; ++k) ++holders_[activeRows_[k]];
        }
    }
    return bound;
}

double LagrangeBound::Improve(Metric metric, double target, int steps, int terms, int patience)
{
    const int m = Index(metric);
    const int rows = activeRowCount_;
    for (int r = 0; r < rows; ++r) u_[r] = multipliers_[m][rowOf_[r]];
    // Literals with a known number of terms: a multiplier of its own.
    const bool counted = metric == Metric::Literals && terms > 0;
    // The offset starts where the last counted call left it, like the multipliers. It is
    // subtracted from each column and added back `terms` times, so the bound holds just for covers
    // of exactly that many terms.
    double offset = counted ? offset_ : 0;
    auto price = [&](double by) {
        for (int a = 0; a < activeCount_; ++a) activeCost_[a] = cost_[m][activeColumn_[a]] - by;
    };
    price(offset);
    double best = -std::numeric_limits<double>::max();
    double bestOffset = offset;
    double offsetDirection = 0;
    double scale = StartScale;
    int stalled = 0;
    int tight = 0;
    std::fill_n(direction_.begin(), rows, 0.0);
    // With `steps` 0 the loop is skipped and the stored multipliers are evaluated as they are.
    std::copy_n(u_.begin(), rows, best_.begin());
    for (int step = 0; step < steps; ++step) {
        const double bound = Evaluate(u_.data(), activeCost_.data()) + offset * terms;
        if (bound > best + 1e-9) {
            best = bound;
            bestOffset = offset;
            stalled = 0;
            std::copy_n(u_.begin(), rows, best_.begin());
        } else if (++stalled >= patience) {
            // Halving from 1, the scale first falls below 0.01 at the seventh halving, 1/128.
            scale /= 2;
            stalled = 0;
            if (scale < 0.01) break;  // no gain for long: as good as it gets here
        }
        if (best > target) break;
        if (best > target - 1 && ++tight > TightSteps) break;

        // The subgradient is 1 - (columns of negative reduced cost holding
        // the row), not below 0 where the multiplier is 0; half the last
        // direction is added to it, which damps the zigzag of plain steps.
        double norm = 0;
        for (int r = 0; r < rows; ++r) {
            double g = 1.0 - holders_[r];
            if (u_[r] <= 0 && g < 0) g = 0;
            direction_[r] = g + Deflection * direction_[r];
            norm += direction_[r] * direction_[r];
        }
        if (counted) {
            // The slope of the bound in the offset: with 5 terms wanted and 7 columns of negative
            // reduced cost it is -2, so the offset falls and columns grow dearer.
            offsetDirection = (terms - negatives_) + Deflection * offsetDirection;
            norm += offsetDirection * offsetDirection;
        }
        if (norm == 0) break;  // the relaxed columns cover each row once: nothing to gain
        // Aiming one past the target keeps the length positive while the bound is not above it.
        // Target 10, bound 8, norm 6 and scale 1 give 3 / 6 = 0.5.
        const double length = scale * (target + 1 - bound) / norm;
        // Row multipliers must stay at or above 0, as a row may be covered more than once. The
        // offset below may take either sign, since the number of terms is fixed exactly.
        for (int r = 0; r < rows; ++r) u_[r] = std::max(0.0, u_[r] + length * direction_[r]);
        if (counted) {
            offset += length * offsetDirection;
            price(offset);
        }
    }
    // The last step may be worse than the best one, so the best multipliers are evaluated again;
    // the bound returned and the reduced costs then belong together.
    std::copy_n(best_.begin(), rows, u_.begin());
    offset = bestOffset;
    price(offset);
    const double bound = Evaluate(u_.data(), activeCost_.data()) + offset * terms;
    if (counted) offset_ = offset;
    for (int r = 0; r < rows; ++r) multipliers_[m][rowOf_[r]] = u_[r];
    // Columns not gathered keep the reduced costs of an earlier call.
    for (int a = 0; a < activeCount_; ++a) reduced_[m][activeColumn_[a]] = activeReduced_[a];
    return bound;
}

// The reduced costs are not refreshed here; Improve does that from the multipliers this leaves. On
// failure the offset and shares also stay as they were.
bool LagrangeBound::SolveLinear(Metric metric, int terms)
{
    const int m = Index(metric);
    for (int a = 0; a < activeCount_; ++a) activeCost_[a] = cost_[m][activeColumn_[a]];
    const bool counted = metric == Metric::Literals && terms > 0;
    if (!linear_.Solve(activeRowCount_, activeStart_, activeRows_, activeCost_.data(), activeCount_,
                       counted ? terms : 0))
        return false;
    const std::vector<double>& prices = linear_.RowPrices();
    for (int r = 0; r < activeRowCount_; ++r) multipliers_[m][rowOf_[r]] = prices[r];
    if (counted) offset_ = -linear_.CountPrice();
    shares_.assign(columns_, 0.0);
    for (int a = 0; a < activeCount_; ++a) shares_[activeColumn_[a]] = linear_.ColumnShares()[a];
    return true;
}

// Appends two values per row, terms then literals, so several saves can share one vector if the
// caller notes where each begins.
void LagrangeBound::SaveMultipliers(const Word* rows, std::vector<double>& to) const
{
    ForEachBit(rows, rowWords_, [&](int r) {
        to.push_back(multipliers_[0][r]);
        to.push_back(multipliers_[1][r]);
    });
}

// Needs the same row set as the save, and `at` as the size of the vector before it: the i-th row
// visited, from 0, reads at + 2i and the value after it.
void LagrangeBound::RestoreMultipliers(const Word* rows, const std::vector<double>& from, std::size_t at)
{
    ForEachBit(rows, rowWords_, [&](int r) {
        multipliers_[0][r] = from[at++];
        multipliers_[1][r] = from[at++];
    });
}

}  // namespace kalvorin::multi
