// SPDX-License-Identifier: MIT
// The exact search of one part of a covering problem's core: the least
// cost (terms, then literals), then the first cover of that cost in term
// order.
//
// The least cost, in two searches: first the fewest terms, whatever the
// literals; then, that number known, the fewest literals among the covers
// of that many terms, where the literal bound prices the number of terms
// at every node. Each search goes depth first: the row with the fewest
// columns left is covered by each of them in turn, each branch leaving out
// those tried before it. A branch ends when a Lagrangian bound
// (lagrange_bound_p.h) shows that it cannot beat the best cover known; the
// same bound leaves out, or forces, single columns. At the top, the linear
// relaxation solved exactly (packing_lp_p.h) gives the first multipliers
// and, rounded, a first cover; at each node, a cover priced by the
// multipliers and trimmed by swaps may lower the best known.
//
// The first cover of that cost: a walk along the columns in term order.
// A column that a least cover known (the witness) holds is taken; any other
// comes first only if some cover of least cost holds it, which a search for
// any such cover decides; the walk then goes on along that cover.
#pragma once

#include <cstdint>
#include <vector>

#include "bit_words_p.h"
#include "covering_problem_p.h"
#include "lagrange_bound_p.h"
#include "search_budget_p.h"

namespace kalvorin::multi {

class CoreSearch {
public:
    // The part to search: every row is covered by some column, and the
    // columns are in term order.
    void Load(const CoveringProblem& part);
    // A first cover and a lower bound on the terms of every cover, without
    // a step of the search.
    void Start();
    // The minimum cover that the tie-break names; it replaces the best
    // cover known. False when a limit ended it first, the best known kept.
    bool Minimize(SearchBudget& budget);

    // The best cover known, as ascending columns of the part, and its cost.
    std::vector<int> BestColumns() const;
    FormCost BestCost() const { return bestCost_; }
    // No cover of the part has fewer terms.
    int LowerBoundTerms() const { return lowerBound_; }

private:
    // The cost a cover must stay below (or may equal, while looking for
    // any cover of a known cost).
    struct Limit {
        FormCost cost;
        bool orEqual = true;
        bool Admits(const FormCost& c) const { return c < cost || (orEqual && c == cost); }
    };
    // What a search looks for, and where it keeps the best it finds: the
    // columns taken after pathBase, with those of the node that found it.
    struct Quest {
        Limit limit;
        Word* best = nullptr;
        int pathBase = 0;
        bool first = false;      // stop at the first cover the limit admits
        bool termsOnly = false;  // look only for fewer terms, whatever the literals
    };
    // Literals without a limit: a search for fewer terms only.
    static constexpr int AnyLiterals = 1 << 28;
    enum class Settled { Pruned, Covered, Open };

    Word* Uncovered(int depth) { return uncovered_.data() + static_cast<std::size_t>(depth) * rowWords_; }
    Word* Available(int depth) { return available_.data() + static_cast<std::size_t>(depth) * columnWords_; }
    Word* Witness(int depth) { return witness_.data() + static_cast<std::size_t>(depth) * columnWords_; }
    Word* Found(int depth) { return found_.data() + static_cast<std::size_t>(depth) * columnWords_; }
    const Word* RowsOf(int column) const
    {
        return columnRows_.data() + static_cast<std::size_t>(column) * rowWords_;
    }
    const Word* ColumnsOf(int row) const
    {
        return rowColumns_.data() + static_cast<std::size_t>(row) * columnWords_;
    }
    FormCost CostOf(int column) const { return {1, literals_[column]}; }

    void Search(SearchBudget& budget);
    // A node of the search, and a point of a long loop: both end the search
    // once a limit is reached.
    void Step();
    void Look();
    void FillTop();
    void Take(int depth, int column, FormCost& cost);
    Settled Settle(int depth, FormCost& cost, const Limit& limit, int steps, FormCost& floor, bool once);
    bool Optimize(int depth, FormCost cost, Quest& quest, bool top);
    bool Follow(int depth, FormCost cost, const Limit& limit);
    bool WitnessHolds(int depth, FormCost cost, Quest& test);
    void RecordBest(Quest& quest, const Word* extra, FormCost cost);
    bool DropDominated(int depth);
    int BranchColumn(int depth) const;
    FormCost PricedCover(int depth, Metric metric, bool relaxedFirst, Word* columns);
    FormCost Trim(int depth, std::vector<int>& chosen, Word* columns);
    FormCost RoundedCover(const std::vector<int>& order, Word* columns);

    const CoveringProblem* part_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
    int rowWords_ = 0;
    int columnWords_ = 0;
    int levels_ = 0;
    std::vector<Word> columnRows_;
    std::vector<Word> rowColumns_;
    std::vector<std::vector<int>> rowColumnLists_;
    std::vector<int> literals_;
    LagrangeBound bound_;

    std::vector<Word> uncovered_;
    std::vector<Word> available_;
    std::vector<Word> witness_;
    std::vector<Word> found_;
    std::vector<int> path_;
    int pathLength_ = 0;
    std::vector<Word> best_;
    FormCost bestCost_;
    int lowerBound_ = 0;
    // The least number of terms is known: every cover the searches look
    // for has that many, so the literal bound holds at every node.
    bool termsProven_ = false;
    // The next literal bound starts from the linear relaxation's optimum.
    bool linearNext_ = false;
    std::vector<int> answer_;
    std::vector<double> saved_;
    int nodes_ = 0;
    SearchBudget* budget_ = nullptr;

    // Work lists of one node's narrowing and of the priced covers.
    std::vector<Word> lost_;
    std::vector<int> forced_;
    std::vector<int> chosen_;
    std::vector<int> witnessColumns_;
    std::vector<int> own_;
    std::vector<int> owner_;  // per row held once: the place of its column in the cover
    std::vector<int> tried_;
    std::vector<int> newRows_;
    std::vector<int> holders_;
    std::vector<Word> left_;
};

}  // namespace kalvorin::multi
