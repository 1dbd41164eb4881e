// SPDX-License-Identifier: MIT
// The core solved by its linear relaxation and Gomory's cuts (cut_lp_p.h),
// where the Lagrangian bound at the top stays far below the best cover (the
// products of the multiples of 5 in 8 variables: 53.3 terms against 56).
//
// Three stages, each on proofs that hold whatever the solver's rounding:
// - the terms: rounds of cuts, and of the bound's own rounding (no cover
//   costs a fraction of a term: sum of x >= the bound, rounded up), until
//   the bound meets the best cover's terms;
// - the literals among the covers of that many terms, the same way, with the
//   count of terms as a row and the first stage's cuts kept;
// - the walk to the tie-break's cover, as Follow walks: along the columns in
//   term order, the best cover's columns taken, any other taken only if a
//   cover of least cost holds it, which the relaxation decides, branching
//   where it cannot.
// A stage that stops lifting its bound, or a walk that branches too much,
// gives up: the search then goes on by its own bound, as before.
#include <algorithm>
#include <cmath>

#include "cover_search_p.h"

namespace kalvorin::minimal {
namespace {

// Rows the relaxation may take beyond the core's own: cuts of both stages
// (those the optimum leaves slack go each round), the limits of the walk,
// one fixing per column and those of its branches. A core whose tableau
// would pass MaxCells (16 MB) keeps to the search by its own bound.
constexpr int ExtraCuts = 1000;
constexpr std::int64_t MaxCells = 2'000'000;
// Cuts per round; rounds without a gain before a stage gives up; rounds in
// all; a gain.
constexpr int CutsPerRound = 50;
constexpr int IdleRounds = 4;
constexpr int MaxRounds = 120;
constexpr double Gain = 1e-3;
// Rounds of cuts at a node of the walk's branching before it branches, and
// the most nodes a test may visit.
constexpr int NodeRounds = 3;
constexpr int MaxNodes = 400;
// Branches deeper than this give up: each level keeps a copy of the tableau.
constexpr int MaxBranchDepth = 12;
constexpr double Whole = 1e-6;

IntegerRow Fixing(int columns, int column, bool in)
{
    IntegerRow row{std::vector<std::int64_t>(columns, 0), in ? 1 : 0};
    row.coef[column] = in ? 1 : -1;
    return row;
}

}  // namespace

// Rounds of cuts until the bound of `lp` reaches `target` (true), or stops
// rising (false). Rows from `firstCut` on are cuts, which go once the
// optimum leaves them slack; those before stay.
bool CoverSearch::Tighten(CutLp& lp, const std::vector<int>& cost, int target, int firstCut)
{
    const auto poll = [this] { LookAtStop(); };
    double last = -1;
    int idle = 0;
    for (int round = 0; round < MaxRounds; ++round) {
        Step();
        if (lp.Solve(poll) != CutLp::Outcome::Optimal) return false;
        const double bound = lp.Bound();
        if (Least(bound) >= target) return true;
        if (bound > last + Gain) {
            last = bound;
            idle = 0;
        } else if (++idle == IdleRounds) {
            return false;
        }
        lp.DropSlackRows(firstCut);
        // No cover costs a fraction: its cost is at least the bound rounded up.
        const int need = Least(bound);
        double value = 0;
        for (std::size_t c = 0; c < cost.size(); ++c) value += cost[c] * lp.Values()[c];
        bool added = false;
        if (value < need - Whole) {
            IntegerRow row{std::vector<std::int64_t>(cost.begin(), cost.end()), need};
            added = lp.AddRow(row);
        }
        if (lp.AddGomoryCuts(CutsPerRound, poll) == 0 && !added) return false;
    }
    return false;
}

bool CoverSearch::SolveByCuts(const Quest& quest)
{
    const int columns = coreColumns_;
    std::array<int, RowSet::Capacity> dense;
    int rows = 0;
    for (int r = 0; r < RowSet::Capacity; ++r)
        if (coreRowSet_.Test(r)) dense[r] = rows++;
    std::vector<std::vector<int>> columnRows(columns);
    std::vector<int> ones(columns, 1);
    std::vector<int> literals(columns);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < RowSet::Capacity; ++r)
            if (coreRows_[c].Test(r)) columnRows[c].push_back(dense[r]);
        literals[c] = coreLiterals_[c];
    }
    const FormCost best = quest.limit.cost;
    const int extra = ExtraCuts + 2 * columns;
    if (static_cast<std::int64_t>(columns) * (columns + rows + extra) > MaxCells) return false;

    // The terms.
    CutLp& lp = cutLp_;
    lp.Load(rows, columnRows, ones, extra);
    if (!Tighten(lp, ones, best.terms, rows)) return false;
    coreFloor_ = std::max(coreFloor_, best.terms);
    // The literals, among the covers of that many terms.
    const int firstCut = rows;
    const int cuts = lp.Rows();
    std::vector<IntegerRow> kept(cuts - firstCut);
    for (int k = firstCut; k < cuts; ++k) kept[k - firstCut] = lp.Row(k);
    lp.Load(rows, columnRows, literals, extra);
    lp.AddRow(IntegerRow{std::vector<std::int64_t>(columns, -1), -best.terms});
    for (const IntegerRow& row : kept) {
        LookAtStop();  // each row costs a pass over the tableau
        lp.AddRow(row);
    }
    if (!Tighten(lp, literals, best.literals, rows + 1)) return false;

    // The walk: only covers of the least cost from here on, with the cuts
    // that hold the optimum (the others would slow every pivot).
    {
        const std::vector<double> multipliers = lp.Multipliers();
        kept.clear();
        for (int k = firstCut; k < lp.Rows(); ++k)
            if (k == firstCut || multipliers[k] > 0) kept.push_back(lp.Row(k));
        lp.Load(rows, columnRows, literals, extra);
        for (const IntegerRow& row : kept) {
        LookAtStop();  // each row costs a pass over the tableau
        lp.AddRow(row);
    }
    }
    std::vector<std::int64_t> minusLiterals(columns);
    for (int c = 0; c < columns; ++c) minusLiterals[c] = -literals[c];
    lp.AddRow(IntegerRow{minusLiterals, -best.literals});
    // More literals than all columns hold: what a trial's impossible rows
    // must be proven to cost.
    int most = 0;
    for (int c = 0; c < columns; ++c) most += literals[c];
    cutWitness_.assign(columns, 0);
    for (int c = 0; c < columns; ++c) cutWitness_[c] = (quest.best[c >> 6] >> (c & 63)) & 1u;
    RowSet left = coreRowSet_;
    answerCount_ = 0;
    // The bound of the last solve, and the columns' reduced costs: valid
    // proofs while rows are only added (a new row's multiplier is 0).
    const auto poll = [this] { LookAtStop(); };
    std::vector<double> reduced;
    double floor = 0;
    bool fresh = false;
    for (int c = 0; c < columns; ++c) {
        CheckStop();
        Step();
        bool take = false;
        if (answerCount_ < best.terms && !(coreRows_[c] & left).Empty()) {
            if (cutWitness_[c]) {
                take = true;
            } else if (fresh && Least(floor + std::max(0.0, reduced[c])) > best.literals) {
                take = false;  // the bound leaves it out
            } else {
                if (!fresh) {
                    Step();
                    if (lp.Solve(poll) != CutLp::Outcome::Optimal) return false;
                    floor = lp.ReducedCosts(reduced);
                    fresh = true;
                    if (Least(floor + std::max(0.0, reduced[c])) > best.literals) {
                        if (!lp.AddRow(Fixing(columns, c, false))) return false;
                        continue;
                    }
                }
                lp.Save(trial_);
                explored_ = 0;
                const Trial found = lp.AddRow(Fixing(columns, c, true)) ? Explore(lp, best, most, 0) : Trial::Unknown;
                lp.Restore(trial_);
                if (found == Trial::Unknown) return false;
                take = found == Trial::Found;
            }
        }
        if (!lp.AddRow(Fixing(columns, c, take))) return false;
        if (take) {
            fresh = false;  // a column taken moves the bound
            answer_[answerCount_++] = static_cast<std::uint16_t>(c);
            left -= coreRows_[c];
        }
    }
    // The walk's cover, checked as a whole.
    int terms = 0;
    int literalCount = 0;
    for (int i = 0; i < answerCount_; ++i) {
        ++terms;
        literalCount += literals[answer_[i]];
    }
    return left.Empty() && FormCost{terms, literalCount} == best;
}

// Whether some cover meets all the rows of `lp` (among them the walk's
// fixings, and the limits of least cost): Found, with the cover in
// cutWitness_; None, proven; or Unknown when the branching grew too large.
// `most` is the literals of all the columns together.
CoverSearch::Trial CoverSearch::Explore(CutLp& lp, const FormCost& best, int most, int depth)
{
    const auto poll = [this] { LookAtStop(); };
    const int columns = coreColumns_;
    for (int round = 0;; ++round) {
        Step();
        if (++explored_ > MaxNodes) return Trial::Unknown;
        const CutLp::Outcome outcome = lp.Solve(poll);
        if (outcome == CutLp::Outcome::Stalled) return Trial::Unknown;
        if (outcome == CutLp::Outcome::Infeasible) return lp.InfeasibleAbove(most) ? Trial::None : Trial::Unknown;
        if (Least(lp.Bound()) > best.literals) return Trial::None;
        const std::vector<double>& x = lp.Values();
        if (std::all_of(x.begin(), x.end(), [](double v) { return v < Whole || v > 1 - Whole; })) {
            // Checked exactly against every row.
            std::vector<char> cover(columns);
            for (int c = 0; c < columns; ++c) cover[c] = x[c] > 0.5;
            for (int k = 0; k < lp.Rows(); ++k) {
                std::int64_t left = 0;
                for (int c = 0; c < columns; ++c)
                    if (cover[c]) left += lp.Row(k).coef[c];
                if (left < lp.Row(k).rhs) return Trial::Unknown;
            }
            cutWitness_ = cover;
            return Trial::Found;
        }
        if (round == NodeRounds || lp.AddGomoryCuts(CutsPerRound, poll) == 0) break;
    }
    if (depth == MaxBranchDepth) return Trial::Unknown;
    // Branch on the column nearest one half, taken first.
    int branch = -1;
    double nearest = 1;
    for (int c = 0; c < columns; ++c) {
        const double distance = std::abs(lp.Values()[c] - 0.5);
        if (distance < nearest) {
            nearest = distance;
            branch = c;
        }
    }
    if (static_cast<int>(snapshots_.size()) <= depth) snapshots_.resize(depth + 1);
    lp.Save(snapshots_[depth]);
    const Trial with = lp.AddRow(Fixing(columns, branch, true)) ? Explore(lp, best, most, depth + 1) : Trial::Unknown;
    lp.Restore(snapshots_[depth]);
    if (with != Trial::None) return with;
    if (!lp.AddRow(Fixing(columns, branch, false))) return Trial::Unknown;
    return Explore(lp, best, most, depth + 1);
}

}  // namespace kalvorin::minimal
