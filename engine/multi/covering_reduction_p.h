// SPDX-License-Identifier: MIT
// The reductions of a covering problem that keep the cover the tie-break
// names: a row that one column alone covers makes it part of every cover;
// a row whose columns include all those of another row is covered with it;
// a column whose rows another column holds too, at a lower cost or at the
// same cost and earlier in term order, is in no chosen cover. They apply
// until none does. What is left, the core, falls into parts that share no
// column and are searched apart.
#pragma once

#include <vector>

#include "bit_words_p.h"
#include "covering_problem_p.h"

namespace kalvorin::multi {

class CoveringReduction {
public:
    void Reduce(const CoveringProblem& problem);

    // The columns every chosen cover holds, ascending.
    const std::vector<int>& Fixed() const { return fixed_; }
    // The parts of the core, each its rows and its columns (ascending,
    // numbered as in the problem), smallest first.
    int Parts() const { return static_cast<int>(partRows_.size()); }
    const std::vector<int>& PartRows(int part) const { return partRows_[part]; }
    const std::vector<int>& PartColumns(int part) const { return partColumns_[part]; }

private:
    void DedupeRows(const CoveringProblem& problem);
    void BuildSets(const CoveringProblem& problem);
    void DropRow(int row);
    void DropColumn(int column);
    void TakeColumn(int column);
    bool TakeEssentials();
    bool DropDominatedColumns();
    bool DropDominatedRows();
    void SplitParts();

    const CoveringProblem* problem_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
    int rowWords_ = 0;
    int columnWords_ = 0;
    // Each column's rows and each row's columns, as lists and as sets; the
    // sets keep every row and column, the live sets say which still count.
    std::vector<std::vector<int>> rowColumns_;
    std::vector<Word> columnRowSets_;
    std::vector<Word> rowColumnSets_;
    std::vector<Word> liveRows_;
    std::vector<Word> liveColumns_;
    std::vector<int> rowCount_;     // live columns of each row
    std::vector<int> columnCount_;  // live rows of each column
    // What to look at again: columns that lost a row, rows whose columns
    // lost one (they may now lie within another row's).
    std::vector<Word> changedColumns_;
    std::vector<Word> changedRows_;

    std::vector<int> fixed_;
    std::vector<std::vector<int>> partRows_;
    std::vector<std::vector<int>> partColumns_;
};

}  // namespace kalvorin::multi
