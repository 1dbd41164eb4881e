// SPDX-License-Identifier: MIT
// Lower bounds on the cost of covering rows, by Lagrangian relaxation: with a
// multiplier u(r) >= 0 per row, every cover costs at least
//
//   L(u) = sum of u(r) over the rows + sum over the columns of min(0, d(c)),
//   d(c) = cost(c) - sum of u(r) over the rows of c (the reduced cost),
//
// whatever u is, so rounding and stale multipliers never make it unsound.
// Subgradient steps move u towards the best bound, which on these problems
// is close to the linear-programming bound. A cover that holds column c costs
// at least L + max(0, d(c)); one without it, L + max(0, -d(c)).
//
// Two costs are bounded apart: terms (each column costs 1) and literals,
// counted beyond the fewest any column has (see FewestLiterals).
#pragma once

#include <array>
#include <cstdint>

#include "minimal_forms.h"
#include "row_bits_p.h"

namespace kalvorin::minimal {

inline constexpr int MaxColumnWords = (MaxCubes + 63) / 64;
// A row lies in at most C(8,4) = 70 primes: the free variables of two primes
// through one row are never one within the other (Sperner).
inline constexpr int MaxColumnsPerRow = 70;

enum class Metric { Terms = 0, Literals = 1 };

// Multipliers and costs are floats: the bound is summed in double, and its
// rounding error stays far below the margin Least() allows for.
using Weight = float;

class LagrangianBound {
public:
    // The columns of the core: their rows and literals.
    void SetColumns(const RowSet* columnRows, const std::uint8_t* literals, int count);
    // The fewest literals of a column. The literal cost of a column is its
    // literals less this: with the number of terms known, that bound plus
    // this many per term is a bound on literals, and a better one.
    int FewestLiterals() const { return fewestLiterals_; }
    // Starting multipliers for the rows: the cheapest share of a column.
    void StartMultipliers(const RowSet& rows);

    // Takes the problem of covering `rows` with the columns set in
    // `available`, dropping from `available` those that cover none of them.
    void Gather(const RowSet& rows, std::uint64_t* available, int words);
    // Raises the bound on the gathered problem by at most `steps`
    // subgradient steps aimed at `target`, stopping once the bound exceeds
    // it (or a few steps after it comes within 1); returns the bound. The
    // reduced costs of the best multipliers stay for Reduced().
    double Improve(Metric metric, double target, int steps);
    Weight Reduced(Metric metric, int column) const { return reduced_[static_cast<int>(metric)][column]; }
    // Copies out, and back, the multipliers of some rows (both metrics,
    // two values per row, in row order).
    void SaveMultipliers(const RowSet& rows, Weight* to) const;
    void RestoreMultipliers(const RowSet& rows, const Weight* from);

    // The bound for some of the rows alone, with the columns that cover them
    // (none of which may cover other rows of the problem).
    double PartBound(Metric metric, const RowSet& rows, const std::uint64_t* available, int words) const;

private:
    // L(u) for the gathered problem, given the sum of u; with countCover,
    // also how many columns of negative reduced cost hold each row.
    double Evaluate(const Weight* u, double rowSum, bool countCover);

    int columns_ = 0;
    int fewestLiterals_ = 0;
    std::array<std::uint16_t, MaxCubes + 1> columnStart_;
    // Rows per column, all columns end to end; a row lies in at most
    // MaxColumnsPerRow columns of the core.
    std::array<std::uint8_t, RowSet::Capacity * MaxColumnsPerRow> columnRows_;
    std::array<std::uint16_t, RowSet::Capacity * MaxColumnsPerRow> rowColumns_;  // the same, by row
    std::array<std::array<Weight, MaxCubes>, 2> cost_;
    std::array<std::array<Weight, MaxCubes>, 2> reduced_;
    std::array<std::array<Weight, RowSet::Capacity>, 2> multipliers_;

    // The rows and columns last gathered: the same problem again (a node
    // bounded again before it changed) keeps its lists.
    bool gathered_ = false;
    RowSet gatheredRows_;
    std::array<std::uint64_t, MaxColumnWords> gatheredColumns_;

    // The gathered problem: rows by dense number, and per column its dense
    // rows in groups of four, the last group filled up with a spare row
    // whose multiplier stays 0 (fixed-length inner loops). A core never
    // holds all 256 rows (that function's one prime is essential), so the
    // spare's number fits a byte. Columns of one group come first, apart
    // from the few of more.
    int rows_ = 0;
    int single_ = 0;
    int active_ = 0;
    std::array<std::uint8_t, RowSet::Capacity> rowOf_;
    std::array<std::uint8_t, RowSet::Capacity> denseOf_;
    std::array<std::uint16_t, MaxCubes> activeColumn_;
    std::array<Weight, MaxCubes> activeCost_;
    std::array<Weight, MaxCubes> activeReduced_;
    std::array<std::uint16_t, MaxCubes> negative_;  // active columns of negative reduced cost
    std::array<std::uint16_t, MaxCubes + 1> activeGroup_;
    std::array<std::array<std::uint8_t, 4>, RowSet::Capacity * MaxColumnsPerRow> groups_;
    std::array<std::array<std::uint8_t, 4>, RowSet::Capacity * MaxColumnsPerRow> wideGroups_;
    std::array<Weight, RowSet::Capacity + 1> u_;
    std::array<Weight, RowSet::Capacity> best_;
    std::array<Weight, RowSet::Capacity> direction_;
    // Per dense row, its columns of negative reduced cost: whole numbers, so
    // that adding to the spare row again and again is quick.
    std::array<std::int32_t, RowSet::Capacity + 1> covered_;
};

}  // namespace kalvorin::minimal
