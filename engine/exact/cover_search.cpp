// SPDX-License-Identifier: MIT
#include "cover_search_p.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace kalvorin::minimal {
namespace {

FormCost operator+(FormCost a, FormCost b) { return {a.terms + b.terms, a.literals + b.literals}; }
FormCost operator-(FormCost a, FormCost b) { return {a.terms - b.terms, a.literals - b.literals}; }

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
        for (std::uint64_t bits = set[w]; bits != 0; bits &= bits - 1) visit(64 * w + std::countr_zero(bits));
}

// Subgradient steps: many where a search starts, few at each node below. A
// first short run prices the columns for a first cover; with that limit, a
// long run. A part's best multipliers are those of the whole, restricted to
// it.
constexpr int FirstSteps = 30;
constexpr int StartSteps = 120;
constexpr int PartSteps = 11;
constexpr int NodeSteps = 15;
// Steps when a node is bounded again after it left out or took columns.
constexpr int AgainSteps = 1;
// Once a search has visited this many nodes it is a hard one, where the
// tree is large and a stronger bound at each node pays: more steps.
constexpr int HardNodes = 50;
constexpr int HardNodeSteps = 400;
constexpr int HardAgainSteps = 40;
// Steps when a walk along a least cover bounds the rows it has left.
constexpr int FollowSteps = 0;
// The top seeks cuts when its bound falls this many terms short of its
// best cover after the long run.
constexpr int CutGap = 2;

// Thrown when a limit ends the search: it unwinds from any depth, and Solve
// resets all it uses, so nothing half done outlives it. Of internal linkage,
// its type information is no data of the library's.
struct SearchEnded {};
// Thrown when a walk has run its trial's steps.
struct WalkPaused {};

}  // namespace

void CoverSearch::EndSearch() { throw SearchEnded{}; }

void CoverSearch::PassCap()
{
    if (maxSteps_ != 0 && steps_ > maxSteps_) EndSearch();
    throw WalkPaused{};
}

// The walk to the tie-break's cover, from the least cover found. A walk
// that runs past its trial's steps gives way to the search by cuts, whose
// walk decides by the relaxation; if that gives up, the walk runs again, to
// its end.
void CoverSearch::Walk(const RowSet& uncovered, const Quest& least)
{
    const std::uint64_t cap = stepCap_;
    for (const bool trial : {true, false}) {
        std::fill_n(Available(0), words_, 0);
        for (int c = 0; c < coreColumns_; ++c) SetBit(Available(0), c);
        std::copy_n(best_.data(), words_, Witness(0));
        pathLength_ = 0;
        savedTop_ = 0;
        stepCap_ = trial ? std::min(cap, steps_ + walkTrialSteps_) : cap;
        try {
            Follow(0, uncovered, {}, Limit{least.limit.cost, true});
            stepCap_ = cap;
            return;
        } catch (const WalkPaused&) {
            stepCap_ = cap;
            if (SolveByCuts(least)) {
                solvedByCuts_ = true;
                return;
            }
        }
    }
}

SearchProof CoverSearch::Solve(std::span<const RowSet> columnRows, std::span<const std::uint8_t> literals,
                               const RowSet& rows, std::vector<int>& essentials, std::vector<int>& cover,
                               const SearchLimits& limits, std::uint64_t stepsBefore, RowSymmetries* symmetries)
{
    stop_ = limits.stop;
    symmetries_ = symmetries;
    solvedByCuts_ = false;
    columnMaps_.clear();  // none until a hard search asks for them
    untilStopCheck_ = 1;  // a stop requested before the call ends the search at its first look
    maxSteps_ = limits.maxSteps;
    stepCap_ = maxSteps_ != 0 ? maxSteps_ : std::numeric_limits<std::uint64_t>::max();
    steps_ = stepsBefore;
    SearchProof proof;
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

    // The reductions keep their rows there too, one per column in play.
    if (coreRows_.size() < static_cast<std::size_t>(columns)) coreRows_.resize(columns);
    aliveCount_ = 0;
    for (int c = 0; c < columns; ++c)
        if (!(columnRows[c] & uncovered).Empty()) alive_[aliveCount_++] = static_cast<std::uint16_t>(c);
    Reduce(uncovered, cover);

    if (!uncovered.Empty()) {
        BuildCore(uncovered);
        pathLength_ = 0;
        nodes_ = 0;
        savedTop_ = 0;
        // The least cost, from a first cover priced by the starting
        // multipliers (they leave each column's slack as its reduced cost);
        // then the first cover of that cost in term order, with all columns
        // back in play.
        Quest least{{PricedCover(0, uncovered, Metric::Terms, best_.data()), false}, best_.data(), 0, false};
        coreFloor_ = 1;
        try {
            Optimize(0, uncovered, {}, least, Level::Top);
            // The least cost is proven: the walk only chooses among its covers.
            coreFloor_ = least.limit.cost.terms;
            if (!solvedByCuts_) Walk(uncovered, least);
            for (int i = 0; i < answerCount_; ++i) cover.push_back(coreColumn_[answer_[i]]);
        } catch (const SearchEnded&) {
            // The best cover found so far, whole at every moment.
            proof = {false, static_cast<int>(cover.size()) + coreFloor_};
            ForEachBit(best_.data(), words_, [&](int c) { cover.push_back(coreColumn_[c]); });
        }
    }
    stop_ = {};
    std::sort(cover.begin(), cover.end());
    if (proof.proven) proof.lowerBoundTerms = static_cast<int>(cover.size());
    return proof;
}

void CoverSearch::LookAtStop()
{
    untilStopCheck_ = StopCheckInterval;
    if (stop_.stop_requested()) EndSearch();
}

// The three reductions until none applies. The columns keep their places in
// one index; after the first round only what changed is looked at again: a
// column whose rows shrank may now lie within another, a row that lost a
// column may now lie within another row's columns, or have one left.
void CoverSearch::Reduce(RowSet& uncovered, std::vector<int>& cover)
{
    IndexAlive(uncovered);
    std::uint64_t* live = live_.data();
    std::array<std::uint64_t, MaxColumnWords> columns;  // to look at again
    std::array<std::uint64_t, MaxColumnWords> nextColumns;
    std::copy_n(live, words_, columns.data());
    RowSet rows = uncovered;  // to look at again
    auto countLive = [&](int row) {
        int count = 0;
        for (int w = 0; w < words_; ++w) count += CountBits(RowColumns(row)[w] & live[w]);
        return count;
    };
    while (!uncovered.Empty()) {
        std::fill_n(nextColumns.data(), words_, 0);
        RowSet nextRows;
        auto dropColumn = [&](int i) {
            ResetBit(live, i);
            nextRows |= coreRows_[i] & uncovered;
        };
        auto dropRow = [&](int row) {
            uncovered.Reset(row);
            for (int w = 0; w < words_; ++w) nextColumns[w] |= RowColumns(row)[w] & live[w];
        };

        // Columns whose rows another column covers too, at a lower cost or
        // at the same cost and earlier in term order: a cover holding such
        // a column is never the chosen one. The relation is a strict order,
        // so each column left out has a kept one above it (columns left out
        // may still serve as the other). Only columns through a column's
        // first row can hold all its rows.
        for (int w = 0; w < words_; ++w) columns[w] &= live[w];
        ForEachBit(columns.data(), words_, [&](int p) {
            const RowSet left = coreRows_[p] & uncovered;
            if (left != coreRows_[p]) {
                coreRows_[p] = left;
                reach_[p] = static_cast<std::uint16_t>(left.Count());
            }
            if (reach_[p] == 0) {
                ResetBit(live, p);
                return;
            }
            const int pColumn = alive_[p];
            bool dominated = false;
            ForEachBit(RowColumns(coreRows_[p].First()), words_, [&](int q) {
                if (dominated || q == p || reach_[q] < reach_[p]) return;
                const int qColumn = alive_[q];
                const bool cheaper = literals_[qColumn] < literals_[pColumn] ||
                                     (literals_[qColumn] == literals_[pColumn] && qColumn < pColumn);
                dominated = cheaper && coreRows_[p].IsSubsetOf(coreRows_[q]);
            });
            if (dominated) dropColumn(p);
        });

        // Rows whose columns include all those of another row (ties: the
        // later row): covering the other row covers them. Only rows of the
        // other row's first column can hold all its columns.
        // The live columns do not change here: each row's count is taken once.
        std::array<std::uint8_t, RowSet::Capacity> liveCount;
        liveCount.fill(0xFF);
        auto count = [&](int row) {
            if (liveCount[row] == 0xFF) liveCount[row] = static_cast<std::uint8_t>(countLive(row));
            return static_cast<int>(liveCount[row]);
        };
        ForEachRow(rows & uncovered, [&](int narrow) {
            if (!uncovered.Test(narrow)) return;
            const std::uint64_t* n = RowColumns(narrow);
            const int narrowCount = count(narrow);
            int first = 0;
            while ((n[first] & live[first]) == 0) ++first;
            const int column = 64 * first + std::countr_zero(n[first] & live[first]);
            ForEachRow(coreRows_[column] & uncovered, [&](int wide) {
                if (wide == narrow) return;
                const int wideCount = count(wide);
                if (narrowCount > wideCount || (narrowCount == wideCount && narrow > wide)) return;
                const std::uint64_t* w = RowColumns(wide);
                for (int k = 0; k < words_; ++k)
                    if ((n[k] & live[k] & ~w[k]) != 0) return;
                dropRow(wide);
            });
        });

        // Columns that alone cover a row left are taken.
        ForEachRow((rows | nextRows) & uncovered, [&](int row) {
            if (!uncovered.Test(row) || countLive(row) != 1) return;
            const std::uint64_t* holders = RowColumns(row);
            int first = 0;
            while ((holders[first] & live[first]) == 0) ++first;
            const int i = 64 * first + std::countr_zero(holders[first] & live[first]);
            cover.push_back(alive_[i]);
            ResetBit(live, i);
            ForEachRow(coreRows_[i] & uncovered, dropRow);
        });

        rows = nextRows & uncovered;
        std::copy_n(nextColumns.data(), words_, columns.data());
        bool more = !rows.Empty();
        for (int w = 0; w < words_ && !more; ++w) more = (columns[w] & live[w]) != 0;
        if (!more) break;
    }
    int kept = 0;
    for (int i = 0; i < aliveCount_; ++i)
        if (Test(live, i) && !(columnRows_[alive_[i]] & uncovered).Empty()) alive_[kept++] = alive_[i];
    aliveCount_ = kept;
}

// The columns in play with their rows left (in coreRows_, which serves as
// scratch until the core is built) and, per row, the bits of the columns
// that hold it. Drops the columns with no row left; all others are live.
void CoverSearch::IndexAlive(const RowSet& uncovered)
{
    int count = 0;
    for (int i = 0; i < aliveCount_; ++i) {
        const RowSet rows = columnRows_[alive_[i]] & uncovered;
        if (rows.Empty()) continue;
        coreRows_[count] = rows;
        reach_[count] = static_cast<std::uint16_t>(rows.Count());
        alive_[count++] = alive_[i];
    }
    aliveCount_ = count;
    words_ = Words(count);
    ForEachRow(uncovered, [&](int row) { std::fill_n(RowColumns(row), words_, 0); });
    for (int i = 0; i < count; ++i) ForEachRow(coreRows_[i], [&](int row) { SetBit(RowColumns(row), i); });
    std::fill_n(live_.data(), words_, 0);
    for (int i = 0; i < count; ++i) SetBit(live_.data(), i);
}

void CoverSearch::BuildCore(const RowSet& uncovered)
{
    coreColumns_ = aliveCount_;
    words_ = Words(coreColumns_);
    std::sort(alive_.begin(), alive_.begin() + aliveCount_);
    ForEachRow(uncovered, [&](int row) { std::fill_n(RowColumns(row), words_, 0); });
    for (int c = 0; c < coreColumns_; ++c) {
        coreColumn_[c] = alive_[c];
        coreRows_[c] = columnRows_[alive_[c]] & uncovered;
        coreLiterals_[c] = literals_[alive_[c]];
        ForEachRow(coreRows_[c], [&](int row) { SetBit(RowColumns(row), c); });
    }
    std::fill_n(Available(0), words_, 0);
    for (int c = 0; c < coreColumns_; ++c) SetBit(Available(0), c);
    bound_.SetColumns(coreRows_.data(), coreLiterals_.data(), coreColumns_);
    bound_.StartMultipliers(uncovered);
    coreRowSet_ = uncovered;
}

// A cover guided by the bounds: the columns the bound prices below their
// cost, then for each row left the column of least price per new row; then
// polished, the dearest columns first out.
FormCost CoverSearch::PricedCover(int depth, const RowSet& uncovered, Metric metric, std::uint64_t* columns)
{
    const std::uint64_t* available = Available(depth);
    // By terms, a literal weighs less than any difference in terms.
    auto price = [&](int c) {
        return metric == Metric::Terms ? bound_.Reduced(Metric::Terms, c) + coreLiterals_[c] / 1024.0
                                       : bound_.Reduced(Metric::Literals, c);
    };
    std::array<std::uint16_t, RowSet::Capacity> chosen;
    int count = 0;
    RowSet left = uncovered;
    ForEachBit(available, words_, [&](int c) {
        if (bound_.Reduced(metric, c) < 0 && !(coreRows_[c] & left).Empty()) {
            chosen[count++] = static_cast<std::uint16_t>(c);
            left -= coreRows_[c];
        }
    });
    while (!left.Empty()) {
        const std::uint64_t* holders = RowColumns(left.First());
        int best = -1;
        double cheapest = 0;
        for (int w = 0; w < words_; ++w)
            for (std::uint64_t bits = holders[w] & available[w]; bits != 0; bits &= bits - 1) {
                const int c = 64 * w + std::countr_zero(bits);
                const double perRow = price(c) / (coreRows_[c] & left).Count();
                if (best < 0 || perRow < cheapest) {
                    best = c;
                    cheapest = perRow;
                }
            }
        chosen[count++] = static_cast<std::uint16_t>(best);
        left -= coreRows_[best];
    }
    std::sort(chosen.begin(), chosen.begin() + count, [&](int a, int b) { return price(a) > price(b); });
    return Polish(depth, uncovered, chosen.data(), count, columns);
}

// Makes a cover cheaper: redundant columns go, in the order given; then,
// with `swaps`, swaps until none applies: one column for two, or a column of
// fewer literals for one. Writes the columns kept into `columns`.
FormCost CoverSearch::Polish(int depth, const RowSet& uncovered, std::uint16_t* chosen, int count,
                             std::uint64_t* columns, bool swaps)
{
    const std::uint64_t* available = Available(depth);
    // A column is redundant when each of its rows has another chosen column.
    std::array<std::uint8_t, RowSet::Capacity> holders{};
    for (int i = 0; i < count; ++i)
        ForEachRow(coreRows_[chosen[i]] & uncovered, [&](int row) { ++holders[row]; });
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        bool needed = false;
        ForEachRow(coreRows_[chosen[i]] & uncovered, [&](int row) { needed = needed || holders[row] == 1; });
        if (needed) {
            chosen[kept++] = chosen[i];
            continue;
        }
        ForEachRow(coreRows_[chosen[i]] & uncovered, [&](int row) { --holders[row]; });
    }
    count = kept;

    // Swaps, until none applies. A row covered by one chosen column is its
    // own; a column that replaces chosen ones must hold their own rows and
    // those only they share.
    std::array<RowSet, RowSet::Capacity>& own = own_;
    std::array<std::uint8_t, RowSet::Capacity> owner;
    int start = 0;  // after a swap, the columns before it are not tried again at once
    for (bool better = swaps; better;) {
        better = false;
        RowSet once;
        RowSet twice;
        RowSet thrice;
        for (int i = 0; i < count; ++i) {
            const RowSet& rows = coreRows_[chosen[i]];
            thrice |= twice & rows;
            twice |= once & rows;
            once |= rows;
        }
        const RowSet shared = twice - thrice;  // rows of exactly two chosen columns
        const RowSet ownRows = once - twice;   // rows of one chosen column
        for (int i = 0; i < count; ++i) {
            own[i] = coreRows_[chosen[i]] - twice;
            ForEachRow(own[i], [&](int row) { owner[row] = static_cast<std::uint8_t>(i); });
        }
        for (int i = start; i < count && !better; ++i) {
            start = i;
            if (own[i].Empty()) {  // a swap made it redundant
                chosen[i] = chosen[--count];
                better = true;
                break;
            }
            const RowSet& rowsI = coreRows_[chosen[i]];
            const std::uint64_t* holders = RowColumns(own[i].First());
            for (int w = 0; w < words_ && !better; ++w)
                for (std::uint64_t bits = holders[w] & available[w]; bits != 0 && !better; bits &= bits - 1) {
                    const int c = 64 * w + std::countr_zero(bits);
                    const RowSet& rowsC = coreRows_[c];
                    if (!own[i].IsSubsetOf(rowsC)) continue;
                    // Each other column with an own row in c, once.
                    for (RowSet others = (rowsC & ownRows) - own[i]; !others.Empty();) {
                        const int j = owner[others.First()];
                        others -= own[j];
                        const RowSet needed = own[i] | own[j] | (shared & rowsI & coreRows_[chosen[j]]);
                        if (!needed.IsSubsetOf(rowsC)) continue;
                        chosen[i] = static_cast<std::uint16_t>(c);
                        chosen[j] = chosen[--count];
                        better = true;
                        break;
                    }
                    if (!better && coreLiterals_[c] < coreLiterals_[chosen[i]]) {
                        chosen[i] = static_cast<std::uint16_t>(c);
                        better = true;
                    }
                }
        }
    }
    FormCost cost;
    std::fill_n(columns, words_, 0);
    for (int i = 0; i < count; ++i) {
        cost = cost + FormCost{1, coreLiterals_[chosen[i]]};
        SetBit(columns, chosen[i]);
    }
    return cost;
}

void CoverSearch::Take(int column, RowSet& uncovered, FormCost& cost)
{
    path_[pathLength_++] = static_cast<std::uint16_t>(column);
    uncovered -= coreRows_[column];
    cost = cost + FormCost{1, coreLiterals_[column]};
}

// Narrows the node until it is covered, shown to be no better than the
// limit, or left with choices: rows with one column left take it; the
// bounds end the node, or leave out and force single columns. With `once`,
// the bounds are used one time only: the walk needs no more than a first
// narrowing before it tests a column.
CoverSearch::Settled CoverSearch::Settle(int depth, RowSet& uncovered, FormCost& cost, const Limit& limit,
                                         int steps, FormCost& floor, bool once)
{
    std::uint64_t* available = Available(depth);
    std::array<std::uint16_t, RowSet::Capacity> forced;
    // Only rows that lost a column can have none or one left: after the
    // first look, only those are looked at again.
    RowSet lost = uncovered;
    for (;;) {
        CheckStop();
        if (uncovered.Empty()) return limit.Admits(cost) ? Settled::Covered : Settled::Pruned;
        if (!limit.Admits(cost + FormCost{1, 0})) return Settled::Pruned;

        int forcedCount = 0;
        bool dead = false;
        ForEachRow(uncovered & lost, [&](int row) {
            if (dead) return;
            const std::uint64_t* columns = RowColumns(row);
            int count = 0;
            int last = 0;
            for (int w = 0; w < words_ && count < 2; ++w) {
                const std::uint64_t bits = columns[w] & available[w];
                if (bits == 0) continue;
                count += (bits & (bits - 1)) != 0 ? 2 : 1;  // only none, one or more matter
                last = 64 * w + std::countr_zero(bits);
            }
            if (count == 0) dead = true;
            if (count == 1) forced[forcedCount++] = static_cast<std::uint16_t>(last);
        });
        if (dead) return Settled::Pruned;
        lost = RowSet{};
        if (forcedCount > 0) {
            for (int i = 0; i < forcedCount; ++i)
                if (!(coreRows_[forced[i]] & uncovered).Empty()) Take(forced[i], uncovered, cost);
            continue;
        }

        // Terms first; literals only when the terms leave no room.
        const FormCost room = limit.cost - cost;
        bound_.Gather(uncovered, available, words_);
        const double terms = bound_.Improve(Metric::Terms, room.terms, steps);
        if (Least(terms) > room.terms) return Settled::Pruned;
        const bool tight = Least(terms) == room.terms;
        double literals = 0;
        floor = cost + FormCost{Least(terms), 0};
        // Tight, a cover that could do better has room.terms more terms, each
        // of at least the fewest literals: the literal bound counts the rest.
        const int least = room.terms * bound_.FewestLiterals();
        if (tight) {
            literals =
                bound_.Improve(Metric::Literals, room.literals - least - (limit.orEqual ? 0 : 1), steps);
            floor.literals += least + Least(literals);
            if (!limit.Admits(floor)) return Settled::Pruned;
        }
        // A cover with (or without) column c costs at least the bound plus
        // c's reduced cost (or minus it), when that is positive. It cannot
        // beat the limit past these (the same tests as Least, on doubles).
        const double termsOver = room.terms + Margin;
        const double literalsOver = room.literals - least - (limit.orEqual ? 0 : 1) + Margin;
        auto fails = [&](double termsBound, double literalsBound) {
            return termsBound > termsOver || (tight && literalsBound > literalsOver);
        };
        bool changed = false;
        ForEachBit(available, words_, [&](int c) {
            const double dTerms = bound_.Reduced(Metric::Terms, c);
            const double dLiterals = tight ? bound_.Reduced(Metric::Literals, c) : 0;
            if (fails(terms + std::max(0.0, dTerms), literals + std::max(0.0, dLiterals))) {
                ResetBit(available, c);
                lost |= coreRows_[c];
                changed = true;
            } else if (fails(terms + std::max(0.0, -dTerms), literals + std::max(0.0, -dLiterals))) {
                forced[forcedCount++] = static_cast<std::uint16_t>(c);
            }
        });
        for (int i = 0; i < forcedCount; ++i) {
            if ((coreRows_[forced[i]] & uncovered).Empty()) continue;
            Take(forced[i], uncovered, cost);
            changed = true;
        }
        if (!changed || once) return Settled::Open;
        steps = AgainSteps;
    }
}

// Keeps the cover of the path from `quest.pathBase` on, with `extra`, as
// the best found; the quest then looks only for better ones.
void CoverSearch::RecordBest(Quest& quest, const std::uint64_t* extra, FormCost cost)
{
    std::fill_n(quest.best, words_, 0);
    for (int i = quest.pathBase; i < pathLength_; ++i) SetBit(quest.best, path_[i]);
    if (extra != nullptr)
        for (int w = 0; w < words_; ++w) quest.best[w] |= extra[w];
    quest.limit = {cost, false};
}

// The least cost of a cover of the node, proven: the row with the fewest
// columns left is covered by each of them in turn (the most promising
// first), each branch leaving out those tried before it. Each cover that
// beats the quest's limit becomes its best. The order of the branches does
// not matter here: the tie-break is Follow's.
bool CoverSearch::Optimize(int depth, RowSet uncovered, FormCost cost, Quest& quest, Level level)
{
    const int pathStart = pathLength_;
    std::uint64_t* available = Available(depth);
    if (nodes_ < HardNodes) ++nodes_;
    const bool hard = nodes_ == HardNodes;
    int steps = level == Level::Top    ? FirstSteps
                : level == Level::Part ? PartSteps
                : hard                 ? HardNodeSteps
                                       : NodeSteps;
    bool fresh = true;
    bool cuts = level != Level::Top;  // cuts are sought once, at the top
    bool found = false;
    int branched = 0;
    if (level != Level::Top) DropDominated(depth, uncovered);  // the top was reduced before
    for (;;) {
        CheckStop();
        Step();
        FormCost floor;
        const Settled settled = Settle(depth, uncovered, cost, quest.limit, steps, floor);
        if (settled == Settled::Pruned) break;
        // The floor holds for the covers that beat the limit; the others
        // cost at least the limit's terms.
        if (level == Level::Top)
            coreFloor_ = std::max(coreFloor_, std::min(floor.terms, quest.limit.cost.terms));
        if (settled == Settled::Covered) {
            RecordBest(quest, nullptr, cost);
            found = true;
            break;
        }
        // Priced covers, once per node (and again after the top's long run):
        // a better limit prunes more. Once a branch has failed, the node's
        // next priced cover seldom beats the limit.
        if (fresh || level == Level::Top) {
            std::uint64_t* guessed = Witness(depth);
            FormCost guess = cost + PricedCover(depth, uncovered, Metric::Terms, guessed);
            if (guess != floor && floor.literals > cost.literals) {
                std::uint64_t* other = Witness(depth + 1);
                const FormCost byLiterals = cost + PricedCover(depth, uncovered, Metric::Literals, other);
                if (byLiterals < guess) {
                    guess = byLiterals;
                    std::copy_n(other, words_, guessed);
                }
            }
            if (quest.limit.Admits(guess)) {
                RecordBest(quest, guessed, guess);
                found = true;
                if (quest.first) break;
            }
        }
        if (!quest.limit.Admits(floor)) break;  // the bound meets the best: proven
        // With a limit that close, the bound is worth a long run.
        if (level == Level::Top && fresh) {
            fresh = false;
            steps = StartSteps;
            continue;
        }
        // Still far from the limit after it: a deep search ahead, which
        // cuts shorten.
        if (!cuts) {
            cuts = true;
            if (level == Level::Top && quest.limit.cost.terms - floor.terms >= cutSearchGap_ && SolveByCuts(quest)) {
                solvedByCuts_ = true;
                found = true;
                break;
            }
            if (quest.limit.cost.terms - floor.terms >= CutGap) {
                if (level == Level::Top) PrepareSymmetry();
                CutRounds(depth, uncovered, (quest.limit.cost - cost).terms);
                steps = StartSteps;
                continue;
            }
        }
        fresh = false;
        steps = hard ? HardAgainSteps : AgainSteps;
        if (SplitParts(depth, uncovered) > 1) {
            found = OptimizeParts(depth, uncovered, cost, quest) || found;
            break;
        }
        const int next = BranchColumn(depth, uncovered);
        // The maps that keep the node, sought among the parent's first.
        KeepSymmetries(depth, uncovered,
                       branched > 0                                           ? &keeps_[depth]
                       : level == Level::Node || level == Level::Part ? &keeps_[depth - 1]
                                                                              : nullptr);
        ++branched;
        std::copy_n(available, words_, Available(depth + 1));
        const int before = pathLength_;
        RowSet rest = uncovered;
        FormCost withNext = cost;
        Take(next, rest, withNext);
        // The child moves the multipliers; the node gets its own back.
        Weight* saved = saved_.data() + savedTop_;
        const int savedCount = bound_.SaveMultipliers(uncovered, saved);
        savedTop_ += savedCount;
        found = Optimize(depth + 1, rest, withNext, quest, Level::Node) || found;
        savedTop_ -= savedCount;
        bound_.RestoreMultipliers(uncovered, saved);
        pathLength_ = before;
        if (found && quest.first) break;
        ResetBit(available, next);
        LeaveOutImages(depth, next);
    }
    pathLength_ = pathStart;
    return found;
}

// Leaves out the columns whose rows left another column holds too, at no
// more cost (ties: the later one). Only the least cost counts here, not
// which cover has it. True if any went.
bool CoverSearch::DropDominated(int depth, const RowSet& uncovered)
{
    std::uint64_t* available = Available(depth);
    bool dropped = false;
    ForEachBit(available, words_, [&](int p) {
        const RowSet rows = coreRows_[p] & uncovered;
        if (rows.Empty()) return;  // nothing left to cover: the bound leaves it out
        const std::uint64_t* holders = RowColumns(rows.First());
        for (int w = 0; w < words_; ++w)
            for (std::uint64_t bits = holders[w] & available[w]; bits != 0; bits &= bits - 1) {
                const int q = 64 * w + std::countr_zero(bits);
                if (q == p || coreLiterals_[q] > coreLiterals_[p]) continue;
                const RowSet other = coreRows_[q] & uncovered;
                if (!rows.IsSubsetOf(other)) continue;
                if (coreLiterals_[q] == coreLiterals_[p] && other == rows && q > p) continue;
                ResetBit(available, p);
                dropped = true;
                return;
            }
    });
    return dropped;
}

// The column to branch on: of the row with the fewest columns left, the one
// the bound on terms prices lowest (the first in term order among equals).
int CoverSearch::BranchColumn(int depth, const RowSet& uncovered) const
{
    const std::uint64_t* available = Available(depth);
    int row = -1;
    int fewest = 0;
    ForEachRow(uncovered, [&](int r) {
        const std::uint64_t* holders = RowColumns(r);
        int count = 0;
        for (int w = 0; w < words_; ++w) count += CountBits(holders[w] & available[w]);
        if (row < 0 || count < fewest) {
            row = r;
            fewest = count;
        }
    });
    int best = -1;
    Weight cheapest = 0;
    const std::uint64_t* holders = RowColumns(row);
    for (int w = 0; w < words_; ++w)
        for (std::uint64_t bits = holders[w] & available[w]; bits != 0; bits &= bits - 1) {
            const int c = 64 * w + std::countr_zero(bits);
            const Weight price = bound_.Reduced(Metric::Terms, c);
            if (best < 0 || price < cheapest) {
                best = c;
                cheapest = price;
            }
        }
    return best;
}

// Solves the parts apart: the best cover of the node is the best cover of
// each part, and each part must fit in what the limit leaves after the
// others' bounds (or, once solved, their costs).
bool CoverSearch::OptimizeParts(int depth, const RowSet& uncovered, FormCost cost, Quest& quest)
{
    const int count = SplitParts(depth, uncovered);
    std::array<RowSet, RowSet::Capacity> parts;
    std::copy_n(parts_.begin(), count, parts.begin());
    std::sort(parts.begin(), parts.begin() + count,
              [](const RowSet& a, const RowSet& b) { return a.Count() < b.Count(); });

    std::array<FormCost, RowSet::Capacity> bounds;
    FormCost rest;
    for (int i = 0; i < count; ++i) {
        const int terms = Least(bound_.PartBound(Metric::Terms, parts[i], Available(depth), words_));
        bounds[i] = {terms,
                     terms * bound_.FewestLiterals() +
                         Least(bound_.PartBound(Metric::Literals, parts[i], Available(depth), words_))};
        rest = rest + bounds[i];
    }

    std::uint64_t* combined = Combined(depth);
    std::fill_n(combined, words_, 0);
    FormCost used = cost;
    for (int i = 0; i < count; ++i) {
        rest = rest - bounds[i];
        Quest part{
            {quest.limit.cost - used - rest, quest.limit.orEqual}, PartBest(depth), pathLength_, false};
        bool solved;
        if (parts[i].Count() <= SmallPart) {
            solved = SolveSmallPart(depth, parts[i], part);
        } else {
            std::copy_n(Available(depth), words_, Available(depth + 1));
            solved = Optimize(depth + 1, parts[i], {}, part, Level::Part);
        }
        if (!solved) return false;
        for (int w = 0; w < words_; ++w) combined[w] |= part.best[w];
        used = used + part.limit.cost;
    }
    RecordBest(quest, combined, used);
    return true;
}

// A part of a few rows, directly: the sets of its columns, the smaller
// first; the cheapest that the quest's limit admits becomes its best.
bool CoverSearch::SolveSmallPart(int depth, const RowSet& rows, Quest& quest)
{
    const std::uint64_t* available = Available(depth);
    std::array<std::uint16_t, SmallPart * MaxColumnsPerRow> columns;
    int count = 0;
    std::array<std::uint64_t, MaxColumnWords> seen;
    std::fill_n(seen.data(), words_, 0);
    ForEachRow(rows, [&](int row) {
        const std::uint64_t* holders = RowColumns(row);
        for (int w = 0; w < words_; ++w) seen[w] |= holders[w] & available[w];
    });
    ForEachBit(seen.data(), words_, [&](int c) { columns[count++] = static_cast<std::uint16_t>(c); });

    // A cover of k columns, k at most the rows: positions in `columns`.
    std::array<int, SmallPart> pick;
    std::array<int, SmallPart> best;
    for (int k = 1; k <= rows.Count() && k <= count; ++k) {
        FormCost least{k, 0};
        bool any = false;
        for (int i = 0; i < k; ++i) pick[i] = i;
        for (;;) {
            RowSet covered;
            int literals = 0;
            for (int i = 0; i < k; ++i) {
                covered |= coreRows_[columns[pick[i]]];
                literals += coreLiterals_[columns[pick[i]]];
            }
            if (rows.IsSubsetOf(covered) && (!any || literals < least.literals)) {
                any = true;
                least.literals = literals;
                std::copy_n(pick.begin(), k, best.begin());
            }
            int i = k - 1;
            while (i >= 0 && pick[i] == count - k + i) --i;
            if (i < 0) break;
            ++pick[i];
            for (int j = i + 1; j < k; ++j) pick[j] = pick[j - 1] + 1;
        }
        if (!any) continue;
        if (!quest.limit.Admits(least)) return false;
        std::fill_n(quest.best, words_, 0);
        for (int i = 0; i < k; ++i) SetBit(quest.best, columns[best[i]]);
        quest.limit = {least, false};
        return true;
    }
    return false;
}

// The first cover of least cost in term order, given a least cover (the
// witness, in Witness(depth)): its columns are taken as they come; any other
// column comes first only if some cover of least cost holds it, which a
// search for any such cover decides, and then the walk goes on along that
// one. Ends with the cover in answer_.
bool CoverSearch::Follow(int depth, RowSet uncovered, FormCost cost, const Limit& limit)
{
    const int pathStart = pathLength_;
    std::uint64_t* available = Available(depth);
    const std::uint64_t* witness = Witness(depth);
    bool found = false;
    bool bounded = false;  // the bound has seen the rows left
    while (!found) {
        CheckStop();
        Step();
        if (uncovered.Empty()) {
            answerCount_ = pathLength_;
            std::copy_n(path_.begin(), pathLength_, answer_.begin());
            found = true;
            break;
        }
        int next = -1;
        for (int w = 0; w < words_ && next < 0; ++w)
            for (std::uint64_t bits = available[w]; bits != 0 && next < 0; bits &= bits - 1) {
                const int c = 64 * w + std::countr_zero(bits);
                if (!(coreRows_[c] & uncovered).Empty()) next = c;
            }
        if (Test(witness, next)) {
            Take(next, uncovered, cost);
            bounded = false;
            continue;
        }
        // Before a column is tried, one round of the bound on the rows left
        // may leave it (and others) out; the witness keeps the node open.
        if (!bounded) {
            bounded = true;
            FormCost floor;
            Limit least = limit;
            if (Settle(depth, uncovered, cost, least, FollowSteps, floor, true) != Settled::Pruned) continue;
        }
        std::copy_n(available, words_, Available(depth + 1));
        const int before = pathLength_;
        RowSet rest = uncovered;
        FormCost withNext = cost;
        Take(next, rest, withNext);
        Quest test{limit, Found(depth + 1), pathLength_, true};
        bool exists = WitnessHolds(depth, rest, withNext, test);
        if (!exists) {
            Weight* saved = saved_.data() + savedTop_;
            const int savedCount = bound_.SaveMultipliers(uncovered, saved);
            savedTop_ += savedCount;
            exists = Optimize(depth + 1, rest, withNext, test, Level::Test);
            savedTop_ -= savedCount;
            bound_.RestoreMultipliers(uncovered, saved);
        }
        if (exists) {
            // A least cover holds the column: the walk goes on along it.
            std::copy_n(available, words_, Available(depth + 1));
            std::copy_n(test.best, words_, Witness(depth + 1));
            found = Follow(depth + 1, rest, withNext, limit);
            break;
        }
        pathLength_ = before;
        // No least cover here holds the column, nor its images under the
        // maps that keep the walk's node.
        KeepSymmetries(depth, uncovered, nullptr);
        ResetBit(available, next);
        LeaveOutImages(depth, next);
        bounded = false;  // without that column the bound may leave out more
    }
    pathLength_ = pathStart;
    return found;
}

// Whether the witness of the walk, with the column just taken and without
// the columns that column makes redundant, is a cover the test's limit
// admits: then a least cover holds the column and no search is needed. The
// answer does not depend on the witness.
bool CoverSearch::WitnessHolds(int depth, const RowSet& rest, FormCost cost, Quest& test)
{
    std::array<std::uint16_t, RowSet::Capacity> chosen;
    int count = 0;
    ForEachBit(Witness(depth), words_, [&](int c) {
        if (!(coreRows_[c] & rest).Empty()) chosen[count++] = static_cast<std::uint16_t>(c);
    });
    std::stable_sort(chosen.begin(), chosen.begin() + count,
                     [&](int a, int b) { return coreLiterals_[a] > coreLiterals_[b]; });
    const FormCost total = cost + Polish(depth + 1, rest, chosen.data(), count, test.best, false);
    if (!test.limit.Admits(total)) return false;
    test.limit = {total, false};
    return true;
}

// The sets of rows that no available column joins; returns how many.
int CoverSearch::SplitParts(int depth, const RowSet& uncovered)
{
    const std::uint64_t* available = Available(depth);
    std::array<std::uint64_t, MaxColumnWords> reached;
    RowSet left = uncovered;
    int count = 0;
    while (!left.Empty()) {
        RowSet part;
        part.Set(left.First());
        RowSet fresh = part;
        std::fill_n(reached.data(), words_, 0);
        while (!fresh.Empty()) {
            RowSet grown = part;
            ForEachRow(fresh, [&](int row) {
                const std::uint64_t* columns = RowColumns(row);
                for (int w = 0; w < words_; ++w) {
                    std::uint64_t bits = columns[w] & available[w] & ~reached[w];
                    reached[w] |= bits;
                    for (; bits != 0; bits &= bits - 1) grown |= coreRows_[64 * w + std::countr_zero(bits)];
                }
            });
            grown &= uncovered;
            fresh = grown - part;
            part = grown;
        }
        if (count == 0 && part == uncovered) return 1;
        parts_[count++] = part;
        left -= part;
    }
    return count;
}

}  // namespace kalvorin::minimal
