// SPDX-License-Identifier: MIT
#include "covering_reduction_p.h"

#include <algorithm>
#include <numeric>

namespace kalvorin::multi {

// Shrinks a covering problem to a core and cuts that core into independent parts. Incidence is
// built first in both directions, as lists and as bit sets; after that, rows and columns are just
// marked dead in the live sets while the counts follow. A drop flags the neighbours it touches,
// and the dominance passes look at flagged ones alone, so the rules feed one another until a full
// round changes nothing. The sets must exist before duplicate rows go, and the split comes last,
// when liveness is final.
void CoveringReduction::Reduce(const CoveringProblem& problem)
{
    problem_ = &problem;
    rows_ = problem.Rows();
    columns_ = problem.Columns();
    rowWords_ = WordsFor(rows_);
    columnWords_ = WordsFor(columns_);
    fixed_.clear();
    partRows_.clear();
    partColumns_.clear();

    rowColumns_.assign(rows_, {});
    // Walking the columns upwards leaves each row's list ascending, so rows with the same columns
    // have equal lists, which DedupeRows relies on.
    for (int c = 0; c < columns_; ++c)
        for (std::uint32_t r : problem.RowsOf(c)) rowColumns_[r].push_back(c);
    BuildSets(problem);
    DedupeRows(problem);

    // Each call stands left of the ||, so it runs even when an earlier rule has already fired.
    // After a quiet round every live row has at least two live columns: a single one would have
    // been taken.
    for (bool changed = true; changed;) {
        changed = TakeEssentials();
        changed = DropDominatedColumns() || changed;
        changed = DropDominatedRows() || changed;
    }
    std::sort(fixed_.begin(), fixed_.end());
    SplitParts();
}

void CoveringReduction::BuildSets(const CoveringProblem& problem)
{
    // Flat arrays: the set of column c starts at word c * rowWords_. With two words per set,
    // column 3 owns words 6 and 7.
    columnRowSets_.assign(static_cast<std::size_t>(columns_) * rowWords_, 0);
    rowColumnSets_.assign(static_cast<std::size_t>(rows_) * columnWords_, 0);
    liveRows_.assign(rowWords_, 0);
    liveColumns_.assign(columnWords_, 0);
    rowCount_.assign(rows_, 0);
    columnCount_.assign(columns_, 0);
    for (int c = 0; c < columns_; ++c) {
        for (std::uint32_t r : problem.RowsOf(c)) {
            SetBit(&columnRowSets_[static_cast<std::size_t>(c) * rowWords_], static_cast<int>(r));
            SetBit(&rowColumnSets_[static_cast<std::size_t>(r) * columnWords_], c);
        }
        // The count is the list's length, so a column must name a row once: a repeat would count
        // twice here but set one bit.
        columnCount_[c] = static_cast<int>(problem.RowsOf(c).size());
        SetBit(liveColumns_.data(), c);
    }
    for (int r = 0; r < rows_; ++r) {
        rowCount_[r] = static_cast<int>(rowColumns_[r].size());
        SetBit(liveRows_.data(), r);
    }
    // Nothing has been compared yet, so the first dominance passes must look at everything.
    changedColumns_ = liveColumns_;
    changedRows_ = liveRows_;
}

// Rows with the same columns are covered together: the first stays. A row
// that no column covers is left out (the problems built here have none).
void CoveringReduction::DedupeRows(const CoveringProblem&)
{
    std::vector<int> order(rows_);
    std::iota(order.begin(), order.end(), 0);
    // Sorting puts equal lists side by side, and stability keeps the lowest row first among them:
    // of rows 2, 5 and 7 with the same columns, 5 and 7 go. Comparing with a row already dropped
    // is fine, as the lists themselves never change here.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return rowColumns_[a] < rowColumns_[b]; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int row = order[i];
        const bool repeat = i > 0 && rowColumns_[row] == rowColumns_[order[i - 1]];
        if (repeat || rowColumns_[row].empty()) DropRow(row);
    }
}

// Callers pass a live row; a second drop would lower the counts twice. A column that loses a row
// may now fit within another column, hence the flag.
void CoveringReduction::DropRow(int row)
{
    ResetBit(liveRows_.data(), row);
    for (int c : rowColumns_[row]) {
        if (!TestBit(liveColumns_.data(), c)) continue;
        --columnCount_[c];
        SetBit(changedColumns_.data(), c);
    }
}

// The mirror of DropRow. A row left with one column is found by its count in TakeEssentials; the
// flag is for DropDominatedRows.
void CoveringReduction::DropColumn(int column)
{
    ResetBit(liveColumns_.data(), column);
    for (std::uint32_t r : problem_->RowsOf(column)) {
        if (!TestBit(liveRows_.data(), static_cast<int>(r))) continue;
        --rowCount_[r];
        SetBit(changedRows_.data(), static_cast<int>(r));
    }
}

void CoveringReduction::TakeColumn(int column)
{
    fixed_.push_back(column);
    // Rows go before the column: once none of its rows is live, dropping the column lowers no row
    // count and flags no row.
    for (std::uint32_t r : problem_->RowsOf(column))
        if (TestBit(liveRows_.data(), static_cast<int>(r))) DropRow(static_cast<int>(r));
    DropColumn(column);
}

// One pass finds them all: the rows of a taken column die with it, so the count of a row that
// stays live does not change during the loop.
bool CoveringReduction::TakeEssentials()
{
    bool changed = false;
    for (int r = 0; r < rows_; ++r) {
        if (!TestBit(liveRows_.data(), r) || rowCount_[r] != 1) continue;
        int column = -1;  // the row's one live column
        for (int c : rowColumns_[r]) {
            if (!TestBit(liveColumns_.data(), c)) continue;
            column = c;
            break;
        }
        TakeColumn(column);
        changed = true;
    }
    return changed;
}

bool CoveringReduction::DropDominatedColumns()
{
    // No column ever gains a row, so a column can become newly dominated just by losing one of its
    // own. Those not flagged need no second look.
    std::vector<int> look;
    ForEachBoth(changedColumns_.data(), liveColumns_.data(), columnWords_, [&](int c) { look.push_back(c); });
    std::fill(changedColumns_.begin(), changedColumns_.end(), 0);
    bool changed = false;
    for (int p : look) {
        if (!TestBit(liveColumns_.data(), p)) continue;
        // Such a column covers nothing still needed, and it would leave the pivot below at -1.
        if (columnCount_[p] == 0) {
            DropColumn(p);
            changed = true;
            continue;
        }
        const Word* rowsP = &columnRowSets_[static_cast<std::size_t>(p) * rowWords_];
        // Only the columns through p's row of fewest columns can hold all of p's rows.
        int pivot = -1;
        ForEachBoth(rowsP, liveRows_.data(), rowWords_, [&](int r) {
            if (pivot < 0 || rowCount_[r] < rowCount_[pivot]) pivot = r;
        });
        bool dominated = false;
        for (int q : rowColumns_[pivot]) {
            if (q == p || !TestBit(liveColumns_.data(), q) || columnCount_[q] < columnCount_[p]) continue;
            const int lq = problem_->Literals(q);
            const int lp = problem_->Literals(p);
            // At equal literals the earlier column wins, so two columns with the same rows cannot
            // remove each other. With p = 5 and 3 literals each, q = 2 may remove p but q = 7 may
            // not, even if it holds more rows.
            if (lq > lp || (lq == lp && q > p)) continue;
            if (!SubsetWithin(rowsP, &columnRowSets_[static_cast<std::size_t>(q) * rowWords_],
                              liveRows_.data(), rowWords_))
                continue;
            dominated = true;
            break;
        }
        if (dominated) {
            DropColumn(p);
            changed = true;
        }
    }
    return changed;
}

// A changed row may now lie within another row's columns: that other row is
// covered with it. Only rows through its column of fewest rows can hold it.
bool CoveringReduction::DropDominatedRows()
{
    std::vector<int> look;
    ForEachBoth(changedRows_.data(), liveRows_.data(), rowWords_, [&](int r) { look.push_back(r); });
    std::fill(changedRows_.begin(), changedRows_.end(), 0);
    bool changed = false;
    for (int small : look) {
        // An earlier row of the list may have dropped this one since it was gathered.
        if (!TestBit(liveRows_.data(), small) || rowCount_[small] == 0) continue;
        const Word* columnsSmall = &rowColumnSets_[static_cast<std::size_t>(small) * columnWords_];
        int pivot = -1;
        for (int c : rowColumns_[small])
            if (TestBit(liveColumns_.data(), c) && (pivot < 0 || columnCount_[c] < columnCount_[pivot]))
                pivot = c;
        for (std::uint32_t big : problem_->RowsOf(pivot)) {
            const int other = static_cast<int>(big);
            // A row with fewer live columns cannot include all of small's. With live columns {1,
            // 4} for small and {1, 4, 6} for other, any cover of small covers other too, so other
            // goes.
            if (other == small || !TestBit(liveRows_.data(), other) || rowCount_[other] < rowCount_[small])
                continue;
            const Word* columnsOther = &rowColumnSets_[static_cast<std::size_t>(other) * columnWords_];
            if (!SubsetWithin(columnsSmall, columnsOther, liveColumns_.data(), columnWords_)) continue;
            changed = true;
            if (rowCount_[other] == rowCount_[small] && other < small) {
                DropRow(small);  // the same columns: the first row stays
                break;
            }
            DropRow(other);
        }
    }
    return changed;
}

void CoveringReduction::SplitParts()
{
    // Columns joined by a live row belong to one part.
    std::vector<int> parent(columns_);
    std::iota(parent.begin(), parent.end(), 0);
    // Root lookup with path halving: each step points a column at its grandparent, which keeps
    // later lookups short.
    auto root = [&](int c) {
        while (parent[c] != c) c = parent[c] = parent[parent[c]];
        return c;
    };
    std::vector<int> firstColumn(rows_, -1);
    ForEachBit(liveRows_.data(), rowWords_, [&](int r) {
        for (int c : rowColumns_[r]) {
            if (!TestBit(liveColumns_.data(), c)) continue;
            if (firstColumn[r] < 0) {
                firstColumn[r] = c;
                continue;
            }
            const int a = root(firstColumn[r]);
            const int b = root(c);
            // The smaller column becomes the root. Rows with columns {0, 3}, {3, 5} and {1, 2}
            // give roots 0 and 1, hence the column groups {0, 3, 5} and {1, 2}.
            if (a != b) parent[std::max(a, b)] = std::min(a, b);
        }
    });
    std::vector<int> partOf(columns_, -1);
    // A second walk, since roots are final only after all joins. Parts are numbered by their first
    // live row, and their rows stay ascending.
    ForEachBit(liveRows_.data(), rowWords_, [&](int r) {
        const int top = root(firstColumn[r]);
        if (partOf[top] < 0) {
            partOf[top] = static_cast<int>(partRows_.size());
            partRows_.emplace_back();
            partColumns_.emplace_back();
        }
        partRows_[partOf[top]].push_back(r);
    });
    ForEachBit(liveColumns_.data(), columnWords_, [&](int c) {
        const int top = root(c);
        if (partOf[top] >= 0) partColumns_[partOf[top]].push_back(c);
    });
    // Smallest first: when a limit ends the search, the larger parts are
    // the ones left unproven. Equal sizes keep their order.
    std::vector<int> order(partRows_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return partRows_[a].size() < partRows_[b].size(); });
    std::vector<std::vector<int>> rows;
    std::vector<std::vector<int>> columns;
    // The lists move only now, as the sort above still reads their sizes.
    for (int i : order) {
        rows.push_back(std::move(partRows_[i]));
        columns.push_back(std::move(partColumns_[i]));
    }
    partRows_ = std::move(rows);
    partColumns_ = std::move(columns);
}

}  // namespace kalvorin::multi
