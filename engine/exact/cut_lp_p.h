// SPDX-License-Identifier: MIT
// The linear relaxation of a covering problem, with cuts that make it tight
// where the Lagrangian bound stays far below the least cover.
//
// Every constraint is an integer row, sum of coef(c) x(c) >= rhs over the
// columns: the problem's own rows (coefficients 1, right-hand side 1), then
// cuts and fixings. The relaxation is solved through its dual, a packing
// problem, by the primal simplex on a dense tableau: adding a row adds a
// variable to the dual, so the basis stays feasible and the simplex goes on
// from where it was.
//
// Cuts are Gomory's mixed-integer cuts, from the rows of the relaxation's
// optimal basis. Each is derived in exact integer arithmetic from
// multipliers rounded to fractions of a small denominator: whatever the
// multipliers, a combination of the rows with the slacks as whole numbers
// is an equation over non-negative integers, and Gomory's rounding of it
// holds for every cover. So the solver's rounding never makes a cut wrong;
// it only chooses which cuts come. Bounds are Lagrangian bounds of the
// solver's multipliers (lagrangian_bound_p.h), sound for any multipliers.
//
// For 0/1 covers, a cut's coefficient beyond its right-hand side is cut
// down to it: one such column alone meets the row.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kalvorin::minimal {

struct IntegerRow {
    std::vector<std::int64_t> coef;  // by column
    std::int64_t rhs = 0;
};

class CutLp {
public:
    // The problem: per column its rows (0 .. rows-1) and its cost (a whole
    // number above 0), and room for `extra` rows beyond the problem's own.
    void Load(int rows, const std::vector<std::vector<int>>& columnRows, const std::vector<int>& cost,
              int extra);
    // Adds a row; false when there is no room left (or its numbers are too
    // large for the tableau), the row then left out.
    bool AddRow(const IntegerRow& row);
    int Rows() const { return static_cast<int>(rows_.size()); }
    const IntegerRow& Row(int k) const { return rows_[k]; }

    enum class Outcome { Optimal, Infeasible, Stalled };
    // Solves from the current basis. `poll` is called every so many pivots
    // (it may end the search by throwing). Infeasible: the packing problem
    // is unbounded, so no point meets the rows (InfeasibleAbove checks it).
    Outcome Solve(const std::function<void()>& poll);

    // A lower bound on the cost of every 0/1 point that meets the rows, from
    // the current multipliers.
    double Bound() const;
    // The multipliers of the rows at the current basis (0 for non-basic).
    std::vector<double> Multipliers() const;
    // The bound of the current multipliers, and each column's reduced cost
    // under them: a point holding column c costs at least the bound plus
    // the reduced cost, when that is positive.
    double ReducedCosts(std::vector<double>& reduced) const;
    // After an Infeasible solve: whether the multipliers along the dual's
    // unbounded ray prove every 0/1 point meeting the rows costs above `cost`.
    bool InfeasibleAbove(double cost) const;
    // After an Optimal solve: each column's value in the relaxation.
    const std::vector<double>& Values() const { return values_; }

    // Drops the rows from `from` on that the optimum does not hold (their
    // multipliers are 0): the solution stays, and pivots get cheaper.
    void DropSlackRows(int from);
    // Adds at most `most` Gomory cuts that the current solution breaks, the
    // most fractional rows first; returns how many. `poll` as for Solve.
    int AddGomoryCuts(int most, const std::function<void()>& poll = {});

    // The whole state, to come back to after a trial.
    struct Snapshot {
        std::vector<double> tableau, rhs, objective;
        std::vector<int> basis;
        double value = 0;
        int rows = 0, ray = -1;
        std::vector<double> values;
    };
    void Save(Snapshot& to) const;
    void Restore(const Snapshot& from);

private:
    double* Line(int j) { return tableau_.get() + static_cast<std::size_t>(j) * width_; }
    const double* Line(int j) const { return tableau_.get() + static_cast<std::size_t>(j) * width_; }
    int Used() const { return columns_ + static_cast<int>(rows_.size()); }
    void Pivot(int line, int enter);
    double BoundOf(const std::vector<double>& multipliers) const;
    bool GomoryCut(int variable, IntegerRow& cut) const;

    int columns_ = 0;
    int width_ = 0;
    std::vector<int> cost_;
    std::vector<IntegerRow> rows_;
    std::vector<double> scale_;  // each row enters the tableau divided by its scale
    // Per column: the rows that hold it, with their coefficients.
    std::vector<std::vector<std::pair<int, std::int64_t>>> columnEntries_;
    // One line per column (the dual's constraints): the column's slack,
    // then one variable per row. Only the cells of the variables so far
    // are ever read, and each new variable's are written whole: the rest
    // is left as it is (neither zeroed nor, on a first use, touched).
    std::unique_ptr<double[]> tableau_;
    std::size_t cells_ = 0;
    std::vector<double> rhs_;
    std::vector<double> objective_;  // reduced costs of the dual, negated
    std::vector<int> basis_;
    double value_ = 0;
    int ray_ = -1;  // the entering variable of an unbounded dual
    std::vector<double> values_;
    std::vector<int> nonzero_;
    std::vector<std::pair<int, double>> entries_;  // the row being added, scaled
};

}  // namespace kalvorin::minimal
