// SPDX-License-Identifier: MIT
// The linear relaxation of a covering problem, solved exactly enough to
// give the best Lagrangian multipliers: the dual of "cover every row at
// least once at least cost" is the packing problem
//
//   maximise  sum of u(r)  -  T mu
//   such that for each column c:  sum of u(r) over c's rows  -  mu  <=  cost(c),
//             u >= 0, mu >= 0,
//
// where mu prices a bound of T on the number of columns (left out when T is
// 0). Its optimum is the bound of the linear relaxation, which the
// subgradient steps of lagrange_bound_p.h only approach; the multipliers it
// gives are then checked by the Lagrangian bound itself, which is sound for
// any multipliers, so the rounding of this solver never makes a bound wrong.
//
// The primal simplex on a dense tableau, from the slack basis (feasible:
// every cost is at least 0), entering the column of the largest gain for
// its Devex weight (an estimate of the length of its step, kept from pivot
// to pivot; the plain largest gain took 2.4 times the pivots on a 4-bit
// multiplier); the costs are perturbed a little, column by column, against
// cycling on these very degenerate problems.
#pragma once

#include <cstdint>
#include <vector>

namespace kalvorin::multi {

class PackingLp {
public:
    // The problem: `rows` rows, and per column its rows (dense numbers, the
    // lists end to end from columnStart) and its cost. False when it is too
    // large for a dense tableau (the caller keeps its subgradient steps) or
    // the pivots run out.
    bool Solve(int rows, const std::vector<std::uint32_t>& columnStart,
               const std::vector<std::uint32_t>& columnRows, const double* cost, int columns, int terms);

    // After Solve: the multipliers of the rows, and of the count.
    const std::vector<double>& RowPrices() const { return prices_; }
    double CountPrice() const { return countPrice_; }
    // And the covering relaxation's own solution: each column's share.
    const std::vector<double>& ColumnShares() const { return shares_; }

    // The most tableau cells, and pivots, a solve may take.
    static constexpr std::int64_t MaxCells = 4'000'000;

private:
    void UpdateWeights(const double* pivotLine, double pivot, int enter, int leaving, int variables);

    std::vector<double> tableau_;
    std::vector<int> basis_;
    std::vector<int> nonzero_;  // the pivot line's nonzero cells
    std::vector<double> weights_;  // Devex's, per variable
    std::vector<double> prices_;
    std::vector<double> shares_;
    double countPrice_ = 0;
};

}  // namespace kalvorin::multi
