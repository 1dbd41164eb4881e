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
//
// Cuts tighten it where the linear relaxation is weak: a cut is a few rows
// that no column holds together, so that any cover takes at least `need`
// columns among those that hold one of them. Each cut has a multiplier of
// its own, v(t) >= 0, and then
//
//   L(u, v) = sum of u(r) + sum of need(t) v(t) + sum of min(0, d(c)),
//   d(c) = cost(c) - sum of u(r) over its rows - sum of v(t) over the cuts it touches,
//
// a bound for every u and v as before. A cut counts at a node only while all
// its rows are left to cover (then no column taken touches it).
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
// Cuts kept for one core, and the rows of one cut.
inline constexpr int MaxCuts = 256;
inline constexpr int CutRows = 3;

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
    // Copies out, and back, the multipliers of some rows and of the cuts
    // within them (both metrics, two values each, rows in order then cuts);
    // returns how many values it wrote. No cut may come between the two.
    int SaveMultipliers(const RowSet& rows, Weight* to) const;
    void RestoreMultipliers(const RowSet& rows, const Weight* from);

    // The bound for some of the rows alone, with the columns that cover them
    // (none of which may cover other rows of the problem). Without the cuts.
    double PartBound(Metric metric, const RowSet& rows, const std::uint64_t* available, int words) const;

    // Keeps a cut for the columns set: `rows` need at least `need` columns of
    // the core. False when the room for cuts is full.
    bool AddCut(const RowSet& rows, int need);
    int Cuts() const { return cuts_; }
    // Drops the cuts whose multiplier for terms is 0; with `none`, all.
    void KeepUsedCuts(bool none);
    bool HasCut(const RowSet& rows) const;
    // With `on`, Improve runs deep: long steps, shrinking late, for as many
    // steps as given; and it keeps for each column the share of the steps
    // in which its reduced cost was negative (weighed by step length), a
    // guess at the linear relaxation's optimum that shows the cuts it breaks.
    void Deep(bool on) { deep_ = on; }
    // That share for a column of the last deep run (0 for the others).
    double Share(int column) const { return shareOf_[column]; }

private:
    // L(u) for the gathered problem, given the sum of u; with countCover,
    // also how many columns of negative reduced cost hold each row.
    double Evaluate(const Weight* u, double rowSum, bool countCover);
    // The sum of need(t) v(t) over the active cuts.
    double CutSum(const Weight* v) const;
    void GatherCuts(const RowSet& rows, const std::uint64_t* available);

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

    // The cuts: their rows, their needs and their multipliers (per metric).
    int cuts_ = 0;
    std::array<RowSet, MaxCuts> cutRows_;
    std::array<std::uint8_t, MaxCuts> cutNeed_;
    std::array<std::array<Weight, MaxCuts>, 2> cutMultipliers_;
    // Per column of the core, the rows it holds by row, and where each row's
    // columns start (StartMultipliers).
    std::array<std::uint16_t, RowSet::Capacity + 1> rowStart_;
    // The cuts of the gathered problem (all their rows in it): the cut, and
    // its active columns end to end; a cut's columns are at most CutRows
    // times a row's.
    int activeCuts_ = 0;
    std::array<std::uint16_t, MaxCuts> activeCut_;
    std::array<std::uint32_t, MaxCuts + 1> cutStart_;
    std::array<std::uint16_t, MaxCuts * CutRows * MaxColumnsPerRow> cutColumns_;
    std::array<std::int32_t, MaxCuts> cutCovered_;
    std::array<std::int64_t, MaxCubes> seenIn_;  // the last cut that listed the column, while gathering
    std::int64_t stamp_ = 0;
    int negatives_ = 0;  // columns of negative reduced cost at the last evaluation
    std::array<std::int32_t, MaxCubes> activeOf_;
    bool deep_ = false;
    std::array<Weight, MaxCubes> share_;     // by active column, while a deep run adds it up
    std::array<double, MaxCubes> shareOf_;  // by column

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
    // Multipliers by dense row, then the spare row's, then the active cuts'.
    std::array<Weight, RowSet::Capacity + 1 + MaxCuts> u_;
    std::array<Weight, RowSet::Capacity + 1 + MaxCuts> best_;
    std::array<Weight, RowSet::Capacity + 1 + MaxCuts> direction_;
    // Per dense row, its columns of negative reduced cost: whole numbers, so
    // that adding to the spare row again and again is quick.
    std::array<std::int32_t, RowSet::Capacity + 1> covered_;
};

}  // namespace kalvorin::minimal
