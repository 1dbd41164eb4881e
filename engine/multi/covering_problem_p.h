// SPDX-License-Identifier: MIT
// A unate covering problem: rows to cover and columns that each cover some
// of them, at a cost of one term and their literals. Columns are numbered in
// term order, the order of the tie-break.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "minimal_forms.h"
#include "search_limits.h"

namespace kalvorin::multi {

class CoveringProblem {
public:
    // Empties the problem, leaving `rows` rows and no column.
    void Reset(int rows)
    {
        rows_ = rows;
        literals_.clear();
        start_.assign(1, 0);
        rowList_.clear();
    }
    // Adds a row to the column being built; EndColumn closes it.
    void AddRow(int row) { rowList_.push_back(static_cast<std::uint32_t>(row)); }
    void EndColumn(int literals)
    {
        literals_.push_back(static_cast<std::uint8_t>(literals));
        start_.push_back(static_cast<std::uint32_t>(rowList_.size()));
    }

    int Rows() const { return rows_; }
    int Columns() const { return static_cast<int>(literals_.size()); }
    int Literals(int column) const { return literals_[column]; }
    // A column's rows, ascending.
    std::span<const std::uint32_t> RowsOf(int column) const
    {
        return {rowList_.data() + start_[column], start_[column + 1] - start_[column]};
    }

private:
    int rows_ = 0;
    std::vector<std::uint8_t> literals_;
    std::vector<std::uint32_t> start_{0};
    std::vector<std::uint32_t> rowList_;
};

// A cover: its columns ascending, its cost, and whether it is the minimum
// that the tie-break names.
struct CoveringAnswer {
    std::vector<int> columns;
    FormCost cost;
    SearchProof proof;
};

}  // namespace kalvorin::multi
