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
// Two costs are bounded apart: terms (each column costs 1) and literals.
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

class LagrangianBound {
public:
    // The columns of the core: their rows and literals.
    void SetColumns(const RowSet* columnRows, const std::uint8_t* literals, int count);
    // Starting multipliers for the rows: the cheapest share of a column.
    void StartMultipliers(const RowSet& rows);

    // Raises the bound on covering `rows` with the columns set in
    // `available` by at most `steps` subgradient steps aimed at `target`,
    // stopping once the bound exceeds it; returns the bound. Drops from
    // `available` the columns that cover none of the rows. The reduced
    // costs of the best multipliers stay for Reduced().
    double Improve(Metric metric, const RowSet& rows, std::uint64_t* available, int words,
                   double target, int steps);
    double Reduced(Metric metric, int column) const
    {
        return reduced_[static_cast<int>(metric)][column];
    }
    // The bound for some of the rows alone, with the columns that cover them
    // (none of which may cover other rows of the problem).
    double PartBound(Metric metric, const RowSet& rows, const std::uint64_t* available, int words) const;

private:
    // Gathers the rows and the columns that cover some of them into dense
    // lists, dropping the others from `available`.
    void Gather(Metric metric, const RowSet& rows, std::uint64_t* available, int words);
    // L(u) for the gathered problem, given the sum of u; with countCover,
    // also how many columns of negative reduced cost hold each row.
    double Evaluate(const double* u, double rowSum, bool countCover);

    int columns_ = 0;
    std::array<std::uint16_t, MaxCubes + 1> columnStart_;
    // Rows per column, all columns end to end; a row lies in at most
    // MaxColumnsPerRow columns of the core.
    std::array<std::uint8_t, RowSet::Capacity * MaxColumnsPerRow> columnRows_;
    std::array<std::array<double, MaxCubes>, 2> cost_;
    std::array<std::array<double, MaxCubes>, 2> reduced_;
    std::array<std::array<double, RowSet::Capacity>, 2> multipliers_;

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
    std::array<double, MaxCubes> activeCost_;
    std::array<double, MaxCubes> activeReduced_;
    std::array<std::uint16_t, MaxCubes + 1> activeGroup_;
    std::array<std::array<std::uint8_t, 4>, RowSet::Capacity * MaxColumnsPerRow> groups_;
    std::array<std::array<std::uint8_t, 4>, RowSet::Capacity * MaxColumnsPerRow> wideGroups_;
    std::array<double, RowSet::Capacity + 1> u_;
    std::array<double, RowSet::Capacity> best_;
    std::array<double, RowSet::Capacity> direction_;
    std::array<std::uint8_t, RowSet::Capacity + 1> covered_;
};

}  // namespace kalvorin::minimal
