// SPDX-License-Identifier: MIT
// The exact minimum cover of a set of rows by a list of cubes (the unate
// covering problem), cost (terms, literals), ties broken by term order.
//
// First the reductions that keep the tie-break's answer: the essential
// columns; rows whose columns include those of another row (covering that
// row covers them); columns whose rows lie within a column that costs less,
// or as much and comes first. What is left, the cyclic core, is searched
// depth first in term order: each column is taken before it is left out, so
// covers come in tie-break order, and the first of least cost is the answer.
// A branch ends when a Lagrangian bound (lagrangian_bound_p.h) shows it cannot
// reach the best cost known; the same bound leaves out, or forces, single
// columns. Parts of the core that share no column are solved apart. Where
// the bound at the top stays far below the first cover, the core is first
// solved by its linear relaxation with Gomory's cuts (cut_search.cpp), to
// the same answer; if that gives up, rounds of cuts of the bound's own
// (cut_rows.cpp: three rows that no column holds together need two
// columns) lift it, and the cuts that lift it enough stay for the whole
// search.
//
// A search can be limited: it looks at a stop token every so many nodes,
// bound runs and steps of the walk, a load too rare to measure, and counts
// its steps (nodes of the search, columns the walk tests) against a most.
// Ended by a limit, it gives the best cover it has found, with a lower
// bound on the terms of any cover.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <stop_token>
#include <vector>

#include "cut_lp_p.h"
#include "lagrangian_bound_p.h"
#include "minimal_forms.h"
#include "row_bits_p.h"
#include "row_symmetries_p.h"
#include "search_limits.h"

namespace kalvorin::minimal {

class CoverSearch {
public:
    // The columns are given in term order, each as the rows it covers among
    // `rows` and its number of literals. Fills `essentials` with the columns
    // that alone cover some row and `cover` with a minimum cover, both as
    // ascending column numbers. Ended by a limit (a stop requested, or more
    // steps than limits.maxSteps, counted from `stepsBefore`), `cover` is
    // the best cover found and the proof is not proven; the next call starts
    // afresh. With `symmetries` (the function's, when the columns are its
    // primes), a hard search leaves out the images of the columns it tried.
    SearchProof Solve(std::span<const RowSet> columnRows, std::span<const std::uint8_t> literals,
                      const RowSet& rows, std::vector<int>& essentials, std::vector<int>& cover,
                      const SearchLimits& limits = {}, std::uint64_t stepsBefore = 0,
                      RowSymmetries* symmetries = nullptr);
    // The top solves the core by the relaxation with Gomory's cuts when,
    // after its long run, its bound falls this many terms short of its best
    // cover (2 unless set; 0 sends every search that the long run leaves
    // open there, which the tests use to check that path against the other).
    void SetCutSearchGap(int terms) { cutSearchGap_ = terms; }
    // The walk to the tie-break's cover gives way to the search by cuts
    // past this many steps (20000 unless set; the functions symmetric in all
    // their variables have so many covers of least cost that the walk by the
    // bound tries them for minutes: the product of the second bit of the
    // count of ones of 8 variables). The tests set it low to check the one
    // walk against the other.
    void SetWalkTrialSteps(std::uint64_t steps) { walkTrialSteps_ = steps; }
    // Whether the last call's cover came from the search by cuts.
    bool SolvedByCuts() const { return solvedByCuts_; }
    // The steps counted at the end of the last call, `stepsBefore` included.
    std::uint64_t Steps() const { return steps_; }

private:
    // The token is looked at once in this many calls of CheckStop.
    static constexpr int StopCheckInterval = 64;
    // Each search level takes a column, or splits its rows, so the rows left
    // shrink at every level.
    static constexpr int MaxDepth = RowSet::Capacity + 2;
    // Parts of at most this many rows are solved by trying sets of columns.
    static constexpr int SmallPart = 3;

    // The cost a cover must stay below (or may equal, while no cover has
    // been found in the search it bounds).
    struct Limit {
        FormCost cost;
        bool orEqual = true;
        bool Admits(const FormCost& c) const { return c < cost || (orEqual && c == cost); }
    };
    // What a search for covers looks for, and where it keeps the best it
    // found (core columns of the rows it was given).
    struct Quest {
        Limit limit;
        std::uint64_t* best = nullptr;
        int pathBase = 0;    // where the search's own columns start in path_
        bool first = false;  // stop at the first cover the limit admits
    };
    enum class Settled { Pruned, Covered, Open };
    // Where a search starts: the core, a part of a node, a node below, a
    // node the walk tests.
    enum class Level { Top, Part, Node, Test };

    // Root reductions.
    void Reduce(RowSet& uncovered, std::vector<int>& cover);
    void IndexAlive(const RowSet& uncovered);
    void BuildCore(const RowSet& uncovered);

    // Ends the search, by unwinding to Solve, once a stop is requested.
    void CheckStop()
    {
        if (--untilStopCheck_ <= 0) LookAtStop();
    }
    void LookAtStop();
    // Counts a step; ends the search past the most allowed, or pauses a
    // walk past its trial's steps (PassCap).
    void Step()
    {
        if (++steps_ > stepCap_) PassCap();
    }
    void PassCap();
    // Unwinds the search to Solve, from any depth.
    [[noreturn]] static void EndSearch();

    // The search.
    Settled Settle(int depth, RowSet& uncovered, FormCost& cost, const Limit& limit, int steps,
                   FormCost& floor, bool once = false);
    void Take(int column, RowSet& uncovered, FormCost& cost);
    bool Optimize(int depth, RowSet uncovered, FormCost cost, Quest& quest, Level level);
    int BranchColumn(int depth, const RowSet& uncovered) const;
    bool DropDominated(int depth, const RowSet& uncovered);
    bool OptimizeParts(int depth, const RowSet& uncovered, FormCost cost, Quest& quest);
    bool SolveSmallPart(int depth, const RowSet& rows, Quest& quest);
    int SplitParts(int depth, const RowSet& uncovered);
    bool Follow(int depth, RowSet uncovered, FormCost cost, const Limit& limit);
    void Walk(const RowSet& uncovered, const Quest& least);
    bool WitnessHolds(int depth, const RowSet& rest, FormCost cost, Quest& test);
    void RecordBest(Quest& quest, const std::uint64_t* extra, FormCost cost);
    FormCost PricedCover(int depth, const RowSet& uncovered, Metric metric, std::uint64_t* columns);
    FormCost Polish(int depth, const RowSet& uncovered, std::uint16_t* chosen, int count,
                    std::uint64_t* columns, bool swaps = true);
    // Symmetry (cover_symmetry.cpp): the maps of the core's columns, and at
    // each level those that keep the node.
    void PrepareSymmetry();
    void KeepSymmetries(int depth, const RowSet& uncovered, const std::vector<std::uint16_t>* from);
    void LeaveOutImages(int depth, int column);
    // The core by the relaxation and Gomory's cuts (cut_search.cpp): true
    // with the least cost proven and the tie-break's cover in answer_.
    enum class Trial { Found, None, Unknown };
    bool SolveByCuts(const Quest& quest);
    bool Tighten(CutLp& lp, const std::vector<int>& cost, int target, int firstCut);
    Trial Explore(CutLp& lp, const FormCost& best, int most, int depth);
    // A bound as a whole number: the least integer cost it allows. The
    // margin keeps rounding noise from lifting a bound to the next integer.
    static constexpr double Margin = 2e-3;
    static int Least(double bound) { return static_cast<int>(std::ceil(bound - Margin)); }
    // Cuts for the bound (cut_rows.cpp).
    void CutRounds(int depth, const RowSet& uncovered, int room);
    int AddBrokenCuts(int depth, const RowSet& uncovered);

    std::uint64_t* Available(int depth) { return available_.data() + depth * words_; }
    const std::uint64_t* Available(int depth) const { return available_.data() + depth * words_; }
    std::uint64_t* Witness(int depth) { return witness_.data() + depth * words_; }
    std::uint64_t* Found(int depth) { return found_.data() + depth * words_; }
    std::uint64_t* PartBest(int depth) { return partBest_.data() + depth * words_; }
    std::uint64_t* Combined(int depth) { return combined_.data() + depth * words_; }
    std::uint64_t* RowColumns(int row) { return rowColumns_.data() + row * words_; }
    const std::uint64_t* RowColumns(int row) const { return rowColumns_.data() + row * words_; }

    // The problem as given.
    std::span<const RowSet> columnRows_;
    std::span<const std::uint8_t> literals_;
    // Root reduction: the columns still in play, by column number.
    std::array<std::uint16_t, MaxCubes> alive_;
    int aliveCount_ = 0;
    std::array<std::uint16_t, MaxCubes> reach_;       // rows left per column, while reducing
    std::array<std::uint64_t, MaxColumnWords> live_;  // columns still in play

    // The core: columns in term order.
    int coreColumns_ = 0;
    int words_ = 1;
    // Grown to the columns given (a fixed array would be zeroed, and its
    // pages touched, for every finder made).
    std::vector<RowSet> coreRows_;
    std::array<std::uint8_t, MaxCubes> coreLiterals_;
    std::array<std::uint16_t, MaxCubes> coreColumn_;  // core column -> column number
    std::array<std::uint64_t, RowSet::Capacity * MaxColumnWords> rowColumns_;
    std::array<std::uint64_t, (MaxDepth + 1) * MaxColumnWords> available_;
    // Per level, sets of core columns: the priced cover of a node (and the
    // witness of a walk), the cover a test found, a part's best cover and
    // the parts' covers together.
    std::array<std::uint64_t, (MaxDepth + 2) * MaxColumnWords> witness_;
    std::array<std::uint64_t, (MaxDepth + 2) * MaxColumnWords> found_;
    std::array<std::uint64_t, (MaxDepth + 1) * MaxColumnWords> partBest_;
    std::array<std::uint64_t, (MaxDepth + 1) * MaxColumnWords> combined_;
    std::array<std::uint64_t, MaxColumnWords> best_;  // the least cover of the core
    LagrangianBound bound_;

    // Parts of the rows that share no column.
    std::array<RowSet, RowSet::Capacity> parts_;
    // Polish: the rows that only one column of the cover holds, by column.
    std::array<RowSet, RowSet::Capacity> own_;

    // Columns taken on the way down, and the answer.
    std::array<std::uint16_t, RowSet::Capacity> path_;
    int pathLength_ = 0;
    std::array<std::uint16_t, RowSet::Capacity> answer_;
    int answerCount_ = 0;
    // The multipliers of each open node's rows, kept while its children
    // move them; a node's rows are fewer than its parent's.
    std::array<Weight, 2 * (RowSet::Capacity + MaxCuts) * (MaxDepth + 1)> saved_;
    int savedTop_ = 0;
    int nodes_ = 0;  // nodes the search has visited, up to HardNodes

    std::stop_token stop_;
    int untilStopCheck_ = 0;
    std::uint64_t maxSteps_ = 0;
    // The step past which Step() calls PassCap: the most allowed, or sooner
    // while a walk runs its trial.
    std::uint64_t stepCap_ = 0;
    std::uint64_t steps_ = 0;
    // The fewest terms a cover of the core needs, as far as the search got.
    int coreFloor_ = 0;

    // The function's symmetries, and the core's columns under each (the
    // identity left out; none: no symmetry used); per level, the maps that
    // keep the node.
    RowSymmetries* symmetries_ = nullptr;
    RowSet coreRowSet_;
    std::vector<std::vector<std::uint16_t>> columnMaps_;
    std::vector<std::uint16_t> rowMapOf_;  // each one's row map in symmetries_
    std::array<std::vector<std::uint16_t>, MaxDepth + 2> keeps_;

    // The search by cuts: its relaxation, the walk's least cover known, the
    // states its trials come back to, and the nodes of the current trial.
    CutLp cutLp_;
    int cutSearchGap_ = 2;
    std::uint64_t walkTrialSteps_ = 20000;
    bool solvedByCuts_ = false;
    std::vector<char> cutWitness_;
    CutLp::Snapshot trial_;
    std::vector<CutLp::Snapshot> snapshots_;
    int explored_ = 0;
};

}  // namespace kalvorin::minimal
