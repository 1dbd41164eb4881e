// SPDX-License-Identifier: MIT
// Every cover of least cost of a set of rows, found by a branch and bound
// that, unlike the exact engine's search, goes on past the first such cover.
// Each node takes the columns that alone hold a row and leaves out or takes
// those its Lagrangian bound settles (the exact engine's bound: a column
// whose reduced cost lifts the bound past the least cost is in no least
// cover below the node, or in all of them). Rows that share no column left
// are counted apart: the node's covers are the products of theirs, each part
// at its own least cost, which the exact engine's cover search gives.
// Otherwise the row with the fewest columns left is covered by each of them
// in turn, each branch leaving out those tried before it, so that each
// cover is found once.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "derivation.h"
#include "exact/cover_search_p.h"
#include "exact/lagrangian_bound_p.h"

namespace kalvorin::derivation {

class LeastCovers {
public:
    struct Column {
        RowSet rows;
        int literals = 0;
        std::uint64_t members = 1;  // the covers by primes that a cover with it stands for, each
    };
    struct Covers {
        std::uint64_t count = 0;               // held at MaxCountedSolutions + 1 past it
        bool complete = true;                  // false: the search ended before it had them all
        std::vector<std::vector<int>> listed;  // the first MaxListedSolutions found, columns ascending
    };

    // The covers of `rows` by the columns (in term order) that cost
    // `least`, which no cover beats. False when `stop` was requested.
    bool Find(const std::vector<Column>& columns, const RowSet& rows, FormCost least,
              minimal::CoverSearch& search, const std::stop_token& stop, Covers& covers);

private:
    using Columns = std::vector<std::uint64_t>;  // a set of column numbers

    Covers Solve(RowSet rows, Columns available, FormCost room, int steps);
    // Takes forced columns and leaves out excluded ones until the bound
    // settles; false when no cover of the room's cost is left.
    bool Settle(RowSet& rows, Columns& available, FormCost& room, int steps, std::vector<int>& taken);
    std::vector<RowSet> SplitParts(const RowSet& rows, const Columns& available) const;
    bool LeastOf(const RowSet& rows, const Columns& available, FormCost& least);
    Covers Branch(const RowSet& rows, Columns available, FormCost room);
    Covers Parts(const std::vector<RowSet>& parts, const Columns& available, FormCost room);

    bool Has(const Columns& set, int c) const { return (set[c / 64] >> (c % 64)) & 1u; }
    void Drop(Columns& set, int c) const { set[c / 64] &= ~(std::uint64_t{1} << (c % 64)); }

    const std::vector<Column>* columns_ = nullptr;
    std::vector<std::vector<int>> holders_;  // per row, its columns ascending
    int words_ = 0;
    minimal::CoverSearch* search_ = nullptr;
    std::stop_token stop_;
    std::uint64_t nodes_ = 0;
    bool ended_ = false;  // out of steps, or stopped
    bool stopped_ = false;
    minimal::LagrangianBound bound_;
};

}  // namespace kalvorin::derivation
