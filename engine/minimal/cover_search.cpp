// SPDX-License-Identifier: MIT
#include "cover_search_p.h"

#include <algorithm>
#include <bit>

namespace kalvorin::minimal {
namespace {

FormCost operator+(FormCost a, FormCost b) { return {a.terms + b.terms, a.literals + b.literals}; }

int Words(int bits) { return (bits + 63) / 64; }

bool Test(const std::uint64_t* set, int bit) { return (set[bit >> 6] >> (bit & 63)) & 1u; }
void SetBit(std::uint64_t* set, int bit) { set[bit >> 6] |= std::uint64_t{1} << (bit & 63); }
void ResetBit(std::uint64_t* set, int bit) { set[bit >> 6] &= ~(std::uint64_t{1} << (bit & 63)); }

// Calls visit(row) for each row of the set, ascending.
template <typename Visit>
void ForEachRow(const RowSet& rows, Visit visit)
{
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1)
            visit(64 * w + std::countr_zero(bits));
}

// Calls visit(bit) for each bit of a set of `words` words, ascending.
template <typename Visit>
void ForEachBit(const std::uint64_t* set, int words, Visit visit)
{
    for (int w = 0; w < words; ++w)
        for (std::uint64_t bits = set[w]; bits != 0; bits &= bits - 1)
            visit(64 * w + std::countr_zero(bits));
}

}  // namespace

void CoverSearch::Solve(std::span<const RowSet> columnRows, std::span<const std::uint8_t> literals,
                        const RowSet& rows, std::vector<int>& essentials, std::vector<int>& cover)
{
    columnRows_ = columnRows;
    literals_ = literals;
    essentials.clear();
    cover.clear();
    const int columns = static_cast<int>(columnRows.size());

    // Rows that one column alone covers make it essential.
    RowSet once;
    RowSet twice;
    for (const RowSet& covered : columnRows) {
        twice |= once & covered;
        once |= covered;
    }
    const RowSet lone = (once - twice) & rows;
    RowSet uncovered = rows;
    for (int c = 0; c < columns && !lone.Empty(); ++c) {
        if ((columnRows[c] & lone).Empty()) continue;
        essentials.push_back(c);
        uncovered -= columnRows[c];
    }
    cover = essentials;

    aliveCount_ = 0;
    for (int c = 0; c < columns; ++c)
        if (!(columnRows[c] & uncovered).Empty()) alive_[aliveCount_++] = static_cast<std::uint16_t>(c);
    Reduce(uncovered, cover);

    if (!uncovered.Empty()) {
        BuildCore(uncovered);
        GreedyCover(uncovered);
        MakeAllAvailable();
        pathLength_ = 0;
        SearchCost(0, uncovered, {});

        // The minimum is known; the first cover of that cost in term order.
        MakeAllAvailable();
        pathLength_ = 0;
        SearchFirst(0, uncovered, {}, 0);
        for (int i = 0; i < bestLength_; ++i) cover.push_back(coreColumn_[best_[i]]);
    }
    std::sort(cover.begin(), cover.end());
}

void CoverSearch::Reduce(RowSet& uncovered, std::vector<int>& cover)
{
    bool changed = true;
    while (changed && !uncovered.Empty()) {
        changed = DropDominatedColumns(uncovered);
        changed = DropDominatedRows(uncovered) || changed;
        changed = TakeLoneColumns(uncovered, cover) || changed;
    }
}

void CoverSearch::MakeAllAvailable()
{
    std::fill_n(Available(0), words_, 0);
    for (int c = 0; c < coreColumns_; ++c) SetBit(Available(0), c);
}

// Drops the columns that cover no row left, and those whose rows another
// column covers too at a lower cost, or at the same cost and earlier in term
// order: a cover holding such a column is never the chosen one. The relation
// is a strict order, so each dropped column has a kept one above it.
bool CoverSearch::DropDominatedColumns(const RowSet& uncovered)
{
    // coreRows_ and coreColumn_ serve as scratch until the core is built.
    int count = 0;
    for (int i = 0; i < aliveCount_; ++i) {
        const RowSet rows = columnRows_[alive_[i]] & uncovered;
        if (rows.Empty()) continue;
        coreRows_[count] = rows;
        reach_[count] = static_cast<std::uint16_t>(rows.Count());
        coreColumn_[count++] = alive_[i];
    }
    const bool emptied = count != aliveCount_;

    aliveCount_ = 0;
    for (int p = 0; p < count; ++p) {
        const int pColumn = coreColumn_[p];
        bool dominated = false;
        for (int q = 0; q < count && !dominated; ++q) {
            if (q == p || reach_[q] < reach_[p]) continue;
            const int qColumn = coreColumn_[q];
            const bool cheaper = literals_[qColumn] < literals_[pColumn] ||
                                 (literals_[qColumn] == literals_[pColumn] && qColumn < pColumn);
            dominated = cheaper && coreRows_[p].IsSubsetOf(coreRows_[q]);
        }
        if (!dominated) alive_[aliveCount_++] = static_cast<std::uint16_t>(pColumn);
    }
    return emptied || aliveCount_ != count;
}

// Drops the rows whose columns include all those of another row (ties: the
// later row): covering the other row covers them.
bool CoverSearch::DropDominatedRows(RowSet& uncovered)
{
    words_ = Words(aliveCount_);
    ForEachRow(uncovered, [&](int row) { std::fill_n(RowColumns(row), words_, 0); });
    for (int j = 0; j < aliveCount_; ++j)
        ForEachRow(columnRows_[alive_[j]] & uncovered, [&](int row) { SetBit(RowColumns(row), j); });

    std::array<std::uint16_t, RowSet::Capacity> rows;
    int count = 0;
    ForEachRow(uncovered, [&](int row) {
        int columns = 0;
        for (int w = 0; w < words_; ++w) columns += std::popcount(RowColumns(row)[w]);
        rowCount_[row] = static_cast<std::uint8_t>(columns);
        rows[count++] = static_cast<std::uint16_t>(row);
    });

    bool changed = false;
    for (int i = 0; i < count; ++i) {
        const int wide = rows[i];
        for (int j = 0; j < count; ++j) {
            const int narrow = rows[j];
            if (j == i || rowCount_[narrow] > rowCount_[wide]) continue;
            if (rowCount_[narrow] == rowCount_[wide] && narrow > wide) continue;
            const std::uint64_t* n = RowColumns(narrow);
            const std::uint64_t* w = RowColumns(wide);
            bool within = true;
            for (int k = 0; k < words_ && within; ++k) within = (n[k] & ~w[k]) == 0;
            if (within) {
                uncovered.Reset(wide);
                changed = true;
                break;
            }
        }
    }
    return changed;
}

// Takes the columns that alone cover a row left.
bool CoverSearch::TakeLoneColumns(RowSet& uncovered, std::vector<int>& cover)
{
    RowSet once;
    RowSet twice;
    for (int j = 0; j < aliveCount_; ++j) {
        const RowSet rows = columnRows_[alive_[j]] & uncovered;
        twice |= once & rows;
        once |= rows;
    }
    const RowSet lone = (once - twice) & uncovered;
    if (lone.Empty()) return false;
    for (int j = 0; j < aliveCount_; ++j) {
        const int column = alive_[j];
        if ((columnRows_[column] & lone).Empty()) continue;
        cover.push_back(column);
        uncovered -= columnRows_[column];
    }
    return true;
}

void CoverSearch::BuildCore(const RowSet& uncovered)
{
    coreColumns_ = aliveCount_;
    words_ = Words(coreColumns_);
    std::sort(alive_.begin(), alive_.begin() + aliveCount_, [&](int a, int b) {
        return literals_[a] != literals_[b] ? literals_[a] < literals_[b] : a < b;
    });
    ForEachRow(uncovered, [&](int row) { std::fill_n(RowColumns(row), words_, 0); });
    for (int c = 0; c < coreColumns_; ++c) {
        coreColumn_[c] = alive_[c];
        coreRows_[c] = columnRows_[alive_[c]] & uncovered;
        coreLiterals_[c] = literals_[alive_[c]];
        termOrder_[c] = static_cast<std::uint16_t>(c);
        ForEachRow(coreRows_[c], [&](int row) { SetBit(RowColumns(row), c); });
    }
    std::sort(termOrder_.begin(), termOrder_.begin() + coreColumns_,
              [&](int a, int b) { return coreColumn_[a] < coreColumn_[b]; });
}

// A first cover: the column that covers most rows left, the cheapest among
// equals, until all are covered; then columns the others make redundant go.
void CoverSearch::GreedyCover(RowSet uncovered)
{
    bestLength_ = 0;
    const RowSet all = uncovered;
    while (!uncovered.Empty()) {
        int chosen = 0;
        int most = -1;
        for (int c = 0; c < coreColumns_; ++c) {
            const int rows = (coreRows_[c] & uncovered).Count();
            if (rows > most) {
                most = rows;
                chosen = c;
            }
        }
        best_[bestLength_++] = static_cast<std::uint16_t>(chosen);
        uncovered -= coreRows_[chosen];
    }
    for (int i = bestLength_ - 1; i >= 0; --i) {
        RowSet others;
        for (int j = 0; j < bestLength_; ++j)
            if (j != i) others |= coreRows_[best_[j]];
        if (all.IsSubsetOf(others)) {
            std::copy(best_.begin() + i + 1, best_.begin() + bestLength_, best_.begin() + i);
            --bestLength_;
        }
    }
    bestCost_ = {};
    for (int i = 0; i < bestLength_; ++i) bestCost_ = bestCost_ + FormCost{1, coreLiterals_[best_[i]]};
}

// Looks at the rows left under the columns available: a row with none ends
// the branch; rows with one force their column (forced_); otherwise the
// bound is a greedy set of rows with no column in common, the rows with
// fewest columns first, each costing one term and its cheapest column.
CoverSearch::NodeScan CoverSearch::Scan(const RowSet& uncovered, const std::uint64_t* available)
{
    NodeScan scan;
    countStart_.fill(0);
    ForEachRow(uncovered, [&](int row) {
        if (scan.infeasible) return;
        const std::uint64_t* columns = RowColumns(row);
        int count = 0;
        for (int w = 0; w < words_; ++w) count += std::popcount(columns[w] & available[w]);
        if (count == 0) {
            scan.infeasible = true;
            return;
        }
        if (count == 1) {
            if (!scan.forced) std::fill_n(forced_.data(), words_, 0);
            scan.forced = true;
            for (int w = 0; w < words_; ++w) forced_[w] |= columns[w] & available[w];
        }
        rowCount_[row] = static_cast<std::uint8_t>(count);
        ++countStart_[count + 1];
    });
    if (scan.infeasible || scan.forced) return scan;

    for (int c = 1; c < MaxColumnsPerRow + 2; ++c) countStart_[c] += countStart_[c - 1];
    ForEachRow(uncovered, [&](int row) { byCount_[countStart_[rowCount_[row]]++] = static_cast<std::uint16_t>(row); });
    const int rows = countStart_[MaxColumnsPerRow + 1];

    std::fill_n(used_.data(), words_, 0);
    for (int i = 0; i < rows; ++i) {
        const std::uint64_t* columns = RowColumns(byCount_[i]);
        bool free = true;
        for (int w = 0; w < words_ && free; ++w) free = (columns[w] & available[w] & used_[w]) == 0;
        if (!free) continue;
        int cheapest = -1;
        for (int w = 0; w < words_; ++w) {
            const std::uint64_t bits = columns[w] & available[w];
            if (cheapest < 0 && bits != 0) cheapest = 64 * w + std::countr_zero(bits);
            used_[w] |= bits;
        }
        scan.bound = scan.bound + FormCost{1, coreLiterals_[cheapest]};
    }
    scan.branchRow = byCount_[0];
    return scan;
}

void CoverSearch::TakeForced(RowSet& uncovered, FormCost& cost)
{
    ForEachBit(forced_.data(), words_, [&](int c) {
        path_[pathLength_++] = static_cast<std::uint16_t>(c);
        uncovered -= coreRows_[c];
        cost = cost + FormCost{1, coreLiterals_[c]};
    });
}

// Proves the minimum cost: covers of the row with fewest columns, one branch
// per column, each branch leaving out the columns tried before it.
void CoverSearch::SearchCost(int depth, RowSet uncovered, FormCost cost)
{
    const int pathStart = pathLength_;
    std::uint64_t* available = Available(depth);
    NodeScan scan;
    for (;;) {
        if (uncovered.Empty()) {
            if (cost < bestCost_) {
                bestCost_ = cost;
                bestLength_ = pathLength_;
                std::copy_n(path_.begin(), pathLength_, best_.begin());
            }
            pathLength_ = pathStart;
            return;
        }
        scan = Scan(uncovered, available);
        if (!scan.forced) break;
        TakeForced(uncovered, cost);
    }
    if (scan.infeasible || !(cost + scan.bound < bestCost_)) {
        pathLength_ = pathStart;
        return;
    }

    std::array<std::uint16_t, MaxColumnsPerRow> candidates;
    std::array<std::uint16_t, MaxColumnsPerRow> reach;
    int count = 0;
    const std::uint64_t* columns = RowColumns(scan.branchRow);
    for (int w = 0; w < words_; ++w) {
        for (std::uint64_t bits = columns[w] & available[w]; bits != 0; bits &= bits - 1) {
            const int c = 64 * w + std::countr_zero(bits);
            candidates[count] = static_cast<std::uint16_t>(c);
            reach[count++] = static_cast<std::uint16_t>((coreRows_[c] & uncovered).Count());
        }
    }
    // Most rows first; among equals the cheaper (lower) column.
    std::array<std::uint8_t, MaxColumnsPerRow> order;
    for (int i = 0; i < count; ++i) order[i] = static_cast<std::uint8_t>(i);
    std::sort(order.begin(), order.begin() + count, [&](int a, int b) {
        return reach[a] != reach[b] ? reach[a] > reach[b] : candidates[a] < candidates[b];
    });

    for (int i = 0; i < count; ++i) {
        const int c = candidates[order[i]];
        std::copy_n(available, words_, Available(depth + 1));
        path_[pathLength_++] = static_cast<std::uint16_t>(c);
        SearchCost(depth + 1, uncovered - coreRows_[c], cost + FormCost{1, coreLiterals_[c]});
        --pathLength_;
        ResetBit(available, c);
    }
    pathLength_ = pathStart;
}

// Finds the first cover of the proven minimum cost in term order: each
// column is taken before it is left out, so covers are met in tie-break order.
bool CoverSearch::SearchFirst(int depth, RowSet uncovered, FormCost cost, int position)
{
    const int pathStart = pathLength_;
    std::uint64_t* available = Available(depth);
    NodeScan scan;
    for (;;) {
        if (uncovered.Empty()) {
            if (cost <= bestCost_) {
                bestLength_ = pathLength_;
                std::copy_n(path_.begin(), pathLength_, best_.begin());
                return true;
            }
            pathLength_ = pathStart;
            return false;
        }
        scan = Scan(uncovered, available);
        if (!scan.forced) break;
        TakeForced(uncovered, cost);
    }
    if (scan.infeasible || bestCost_ < cost + scan.bound) {
        pathLength_ = pathStart;
        return false;
    }

    for (int p = position; p < coreColumns_; ++p) {
        const int c = termOrder_[p];
        if (!Test(available, c) || (coreRows_[c] & uncovered).Empty()) continue;
        std::copy_n(available, words_, Available(depth + 1));
        path_[pathLength_++] = static_cast<std::uint16_t>(c);
        if (SearchFirst(depth + 1, uncovered - coreRows_[c], cost + FormCost{1, coreLiterals_[c]}, p + 1))
            return true;
        --pathLength_;
        ResetBit(available, c);
        const NodeScan rest = Scan(uncovered, available);
        if (rest.infeasible || (!rest.forced && bestCost_ < cost + rest.bound)) break;
    }
    pathLength_ = pathStart;
    return false;
}

}  // namespace kalvorin::minimal
