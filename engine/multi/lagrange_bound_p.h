// SPDX-License-Identifier: MIT
// Lower bounds on the cost of covering rows, by Lagrangian relaxation: with
// a multiplier u(r) >= 0 per row, every cover costs at least
//
//   L(u) = sum of u(r) over the rows + sum over the columns of min(0, d(c)),
//   d(c) = cost(c) - sum of u(r) over the rows of c (its reduced cost),
//
// whatever u is, so stale multipliers and rounding never make it unsound.
// Subgradient steps move u towards the best bound, close to the bound of
// the linear relaxation. A cover holding column c costs at least
// L + max(0, d(c)); one without it, L + max(0, -d(c)).
//
// Two costs are bounded apart: terms (one per column) and literals beyond
// the fewest that any column has (see FewestLiterals).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bit_words_p.h"
#include "covering_problem_p.h"
#include "packing_lp_p.h"

namespace kalvorin::multi {

enum class Metric { Terms = 0, Literals = 1 };

// A bound as a whole number: the least integer cost it allows. The margin
// keeps rounding noise from lifting a bound to the next integer.
inline constexpr double BoundMargin = 1e-6;
int LeastCost(double bound);

class LagrangeBound {
public:
    // The problem whose rows and columns the later calls name.
    void Load(const CoveringProblem& problem);
    int FewestLiterals() const { return fewestLiterals_; }
    // Multipliers that no column's rows take more than it costs: their sum
    // is already a bound.
    void StartMultipliers();

    // Takes the problem of covering `rows` with the columns of `available`,
    // leaving out of `available` those that cover none of them.
    void Gather(const Word* rows, Word* available);
    // Raises the bound of the gathered problem by at most `steps`
    // subgradient steps aimed past `target`, and returns it. The reduced
    // costs of the best multipliers stay for Reduced(). Literals bounded for
    // covers of exactly `terms` terms (when above 0) take a further
    // multiplier, on that count: every column's cost less an offset, and
    // the offset times the terms added. The step halves after `patience`
    // steps without gain: a long first run gains from more.
    double Improve(Metric metric, double target, int steps, int terms = 0, int patience = ShortPatience);
    static constexpr int ShortPatience = 5;
    // Sets the multipliers of the gathered problem to the optimum of its
    // linear relaxation (with `terms` as for Improve). False, leaving them,
    // when the problem is too large for it.
    bool SolveLinear(Metric metric, int terms = 0);
    // After SolveLinear: each column's share in the relaxation's solution
    // (by column of the problem; 0 for columns not gathered).
    const std::vector<double>& Shares() const { return shares_; }
    double Reduced(Metric metric, int column) const { return reduced_[Index(metric)][column]; }

    // Copies out, and back, the multipliers of some rows (both metrics).
    void SaveMultipliers(const Word* rows, std::vector<double>& to) const;
    void RestoreMultipliers(const Word* rows, const std::vector<double>& from, std::size_t at);

private:
    static int Index(Metric metric) { return static_cast<int>(metric); }
    // L(u) of the gathered problem, with each active column's reduced cost
    // and, per row, how many columns of negative reduced cost hold it.
    double Evaluate(const double* u, const double* cost);

    int rows_ = 0;
    int columns_ = 0;
    int rowWords_ = 0;
    int columnWords_ = 0;
    int fewestLiterals_ = 0;
    const CoveringProblem* problem_ = nullptr;
    std::array<std::vector<double>, 2> cost_;
    std::array<std::vector<double>, 2> reduced_;
    std::array<std::vector<double>, 2> multipliers_;

    // The gathered problem: rows by dense number, and each active column's
    // dense rows end to end.
    int activeRowCount_ = 0;
    int activeCount_ = 0;
    int negatives_ = 0;  // active columns of negative reduced cost
    double offset_ = 0;  // the multiplier of the number of terms, kept from call to call
    std::vector<int> rowOf_;
    std::vector<int> denseOf_;
    std::vector<int> activeColumn_;
    std::vector<std::uint32_t> activeStart_;
    std::vector<std::uint32_t> activeRows_;
    std::vector<double> activeCost_;
    std::vector<double> activeReduced_;
    std::vector<int> holders_;  // per dense row: columns of negative reduced cost
    std::vector<double> u_;
    std::vector<double> best_;
    std::vector<double> direction_;
    PackingLp linear_;
    std::vector<double> shares_;
    // The same problem again keeps its lists.
    std::vector<Word> gatheredRows_;
    std::vector<Word> gatheredColumns_;
    bool gathered_ = false;
};

}  // namespace kalvorin::multi
