// SPDX-License-Identifier: MIT
// The exact minimum cover of a set of rows by a list of cubes (the unate
// covering problem), cost (terms, literals), ties broken by term order.
//
// First the reductions that keep the tie-break's answer: the essential
// columns; rows whose columns include those of another row (covering that
// row covers them); columns whose rows lie within a column that costs less,
// or as much and comes first. What is left, the cyclic core, goes to two
// searches by branch and bound, both bounded below by a set of rows that no
// column covers twice (each needs its own column):
//   1. the cost: branching on the row with the fewest columns, from a greedy
//      first cover; this proves the minimum C;
//   2. the tie-break: columns in term order, each taken before it is left
//      out, so covers come in tie-break order; the first of cost C wins.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "minimal_forms.h"
#include "row_bits_p.h"

namespace kalvorin::minimal {

class CoverSearch {
public:
    // The columns are given in term order, each as the rows it covers among
    // `rows` and its number of literals. Fills `essentials` with the columns
    // that alone cover some row and `cover` with a minimum cover, both as
    // ascending column numbers.
    void Solve(std::span<const RowSet> columnRows, std::span<const std::uint8_t> literals,
               const RowSet& rows, std::vector<int>& essentials, std::vector<int>& cover);

private:
    static constexpr int MaxWords = (MaxCubes + 63) / 64;
    // A row lies in at most C(8,4) = 70 primes: the free variables of two
    // primes through one row are never one within the other (Sperner).
    static constexpr int MaxColumnsPerRow = 70;
    static constexpr int MaxDepth = RowSet::Capacity + 1;  // each taken column covers a new row

    struct NodeScan {
        bool infeasible = false;
        bool forced = false;    // some row has one column left; forced_ holds them
        int branchRow = -1;     // the row with the fewest columns left
        FormCost bound;         // what the rows left cost at least
    };

    void Reduce(RowSet& uncovered, std::vector<int>& cover);
    bool DropDominatedColumns(const RowSet& uncovered);
    bool DropDominatedRows(RowSet& uncovered);
    bool TakeLoneColumns(RowSet& uncovered, std::vector<int>& cover);
    void BuildCore(const RowSet& uncovered);
    void MakeAllAvailable();

    NodeScan Scan(const RowSet& uncovered, const std::uint64_t* available);
    void GreedyCover(RowSet uncovered);
    void SearchCost(int depth, RowSet uncovered, FormCost cost);
    bool SearchFirst(int depth, RowSet uncovered, FormCost cost, int position);
    void TakeForced(RowSet& uncovered, FormCost& cost);

    std::uint64_t* Available(int depth) { return available_.data() + depth * words_; }
    std::uint64_t* RowColumns(int row) { return rowColumns_.data() + row * words_; }

    // The problem as given.
    std::span<const RowSet> columnRows_;
    std::span<const std::uint8_t> literals_;
    // Root reduction: the columns still in play, by column number.
    std::array<std::uint16_t, MaxCubes> alive_;
    int aliveCount_ = 0;

    // The core: its columns renumbered by (literals, term order), so that the
    // cheapest column of a row is its lowest bit.
    int coreColumns_ = 0;
    int words_ = 1;
    std::array<RowSet, MaxCubes> coreRows_;
    std::array<std::uint16_t, MaxCubes> reach_;  // rows left per column, while reducing
    std::array<std::uint8_t, MaxCubes> coreLiterals_;
    std::array<std::uint16_t, MaxCubes> coreColumn_;     // core column -> column number
    std::array<std::uint16_t, MaxCubes> termOrder_;      // core columns in term order
    std::array<std::uint64_t, RowSet::Capacity * MaxWords> rowColumns_;
    std::array<std::uint64_t, (MaxDepth + 1) * MaxWords> available_;
    std::array<std::uint64_t, MaxWords> forced_;  // the lone columns a scan found

    // Scan scratch: rows of the node grouped by their number of columns.
    std::array<std::uint8_t, RowSet::Capacity> rowCount_;
    std::array<std::uint16_t, RowSet::Capacity> byCount_;
    std::array<std::uint16_t, MaxColumnsPerRow + 2> countStart_;
    std::array<std::uint64_t, MaxWords> used_;

    // The path of taken core columns, and the best cover found.
    std::array<std::uint16_t, MaxDepth + MaxColumnsPerRow> path_;
    int pathLength_ = 0;
    std::array<std::uint16_t, MaxDepth + MaxColumnsPerRow> best_;
    int bestLength_ = 0;
    FormCost bestCost_;
};

}  // namespace kalvorin::minimal
