// SPDX-License-Identifier: MIT
#include "cover_search_p.h"

#include <algorithm>
#include <bit>
#include <cmath>
#ifdef KALVORIN_MINIMAL_PROBE
#include <cstdio>
long g_search, g_settle, g_parts, g_rootSteps;
long g_steps;
#endif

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
        for (std::uint64_t bits = set[w]; bits != 0; bits &= bits - 1)
            visit(64 * w + std::countr_zero(bits));
}

// A bound as a whole number: the least integer cost it allows. The margin
// keeps rounding noise from lifting a bound to the next integer.
constexpr double Margin = 2e-3;
int Least(double bound) { return static_cast<int>(std::ceil(bound - Margin)); }

// Subgradient steps: many where a search starts, few at each node below.
// Subgradient steps. A first short run prices the columns for a first
// cover; with that limit, a long run. A part's best multipliers are those
// of the whole, restricted to it.
constexpr int FirstSteps = 30;
constexpr int StartSteps = 120;
constexpr int PartSteps = 11;
constexpr int NodeSteps = 12;
// Steps when a node is bounded again after it left out or took columns.
constexpr int AgainSteps = 3;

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
        pathLength_ = 0;
        answersTop_ = 0;
        savedTop_ = 0;
        Answer answer{answers_.data(), 0, {}, 0};
        answersTop_ = uncovered.Count();
        Limit limit{GreedyCover(0, uncovered, Witness(0)), true};
#ifdef KALVORIN_MINIMAL_PROBE
        g_search = g_settle = g_parts = g_steps = 0;
        FormCost greedy = limit.cost;
#endif
        Search(0, uncovered, {}, limit, answer, Level::Top);
#if defined(KALVORIN_MINIMAL_PROBE) && !defined(NOPRINT)
        std::fprintf(stderr, "  core %d rows %d cols greedy %d/%d min %d/%d search %ld settle %ld parts %ld steps %ld rootsteps %ld\n",
            uncovered.Count(), coreColumns_, greedy.terms, greedy.literals, answer.cost.terms, answer.cost.literals, g_search, g_settle, g_parts, g_steps, g_rootSteps);
#endif
        for (int i = 0; i < answer.count; ++i) cover.push_back(coreColumn_[answer.columns[i]]);
    }
    std::sort(cover.begin(), cover.end());
}

// Rounds of the three reductions on one index of the columns in play,
// until a round changes nothing.
void CoverSearch::Reduce(RowSet& uncovered, std::vector<int>& cover)
{
    bool changed = true;
    while (changed && !uncovered.Empty()) {
        IndexAlive(uncovered);
        changed = DropDominatedColumns();
        changed = DropDominatedRows(uncovered) || changed;
        changed = TakeLoneColumns(uncovered, cover) || changed;
        // Keep the columns still in play, in order.
        int kept = 0;
        for (int i = 0; i < aliveCount_; ++i)
            if (Test(live_.data(), i)) alive_[kept++] = alive_[i];
        changed = changed || kept != aliveCount_;
        aliveCount_ = kept;
    }
}

// The columns still in play with their rows left (in coreRows_, which serves
// as scratch until the core is built) and, per row, the bits of the columns
// that hold it. Drops the columns with no row left.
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

// Leaves out the columns whose rows another column covers too at a lower
// cost, or at the same cost and earlier in term order: a cover holding such
// a column is never the chosen one. The relation is a strict order, so each
// column left out has a kept one above it. Only columns through a column's
// first row can hold all its rows.
bool CoverSearch::DropDominatedColumns()
{
    bool changed = false;
    for (int p = 0; p < aliveCount_; ++p) {
        const int pColumn = alive_[p];
        bool dominated = false;
        ForEachBit(RowColumns(coreRows_[p].First()), words_, [&](int q) {
            if (dominated || q == p || reach_[q] < reach_[p]) return;
            const int qColumn = alive_[q];
            const bool cheaper = literals_[qColumn] < literals_[pColumn] ||
                                 (literals_[qColumn] == literals_[pColumn] && qColumn < pColumn);
            dominated = cheaper && coreRows_[p].IsSubsetOf(coreRows_[q]);
        });
        if (dominated) {
            ResetBit(live_.data(), p);
            changed = true;
        }
    }
    return changed;
}

// Drops the rows whose columns in play include all those of another row
// (ties: the later row): covering the other row covers them. Only rows of
// the other row's first column can hold all its columns.
bool CoverSearch::DropDominatedRows(RowSet& uncovered)
{
    const std::uint64_t* live = live_.data();
    ForEachRow(uncovered, [&](int row) {
        int columns = 0;
        for (int w = 0; w < words_; ++w) columns += CountBits(RowColumns(row)[w] & live[w]);
        rowCount_[row] = static_cast<std::uint8_t>(columns);
    });
    const RowSet rows = uncovered;
    bool changed = false;
    ForEachRow(rows, [&](int narrow) {
        const std::uint64_t* n = RowColumns(narrow);
        int first = 0;
        while ((n[first] & live[first]) == 0) ++first;
        const int column = 64 * first + std::countr_zero(n[first] & live[first]);
        ForEachRow(coreRows_[column] & uncovered, [&](int wide) {
            if (wide == narrow || rowCount_[narrow] > rowCount_[wide]) return;
            if (rowCount_[narrow] == rowCount_[wide] && narrow > wide) return;
            const std::uint64_t* w = RowColumns(wide);
            for (int k = 0; k < words_; ++k)
                if ((n[k] & live[k] & ~w[k]) != 0) return;
            uncovered.Reset(wide);
            changed = true;
        });
    });
    return changed;
}

// Takes the columns in play that alone cover a row left.
bool CoverSearch::TakeLoneColumns(RowSet& uncovered, std::vector<int>& cover)
{
    RowSet once;
    RowSet twice;
    ForEachBit(live_.data(), words_, [&](int i) {
        const RowSet rows = coreRows_[i] & uncovered;
        twice |= once & rows;
        once |= rows;
    });
    const RowSet lone = (once - twice) & uncovered;
    if (lone.Empty()) return false;
    ForEachBit(live_.data(), words_, [&](int i) {
        if ((coreRows_[i] & lone).Empty()) return;
        cover.push_back(alive_[i]);
        uncovered -= coreRows_[i];
        ResetBit(live_.data(), i);
    });
    return true;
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
}

// A first cover, for a first limit: the column that covers most rows left
// (the cheapest among equals) until all are covered, then polished.
FormCost CoverSearch::GreedyCover(int depth, const RowSet& uncovered, std::uint64_t* columns)
{
    const std::uint64_t* available = Available(depth);
    ForEachBit(available, words_, [&](int c) { reach_[c] = static_cast<std::uint16_t>(coreRows_[c].Count()); });
    std::array<std::uint16_t, RowSet::Capacity> chosen;
    int count = 0;
    RowSet left = uncovered;
    while (!left.Empty()) {
        int best = -1;
        ForEachBit(available, words_, [&](int c) {
            if (reach_[c] == 0) return;
            if (best < 0 || reach_[c] > reach_[best] ||
                (reach_[c] == reach_[best] && coreLiterals_[c] < coreLiterals_[best]))
                best = c;
        });
        chosen[count++] = static_cast<std::uint16_t>(best);
        // The rows it covers count no more for the columns that hold them.
        ForEachRow(coreRows_[best] & left, [&](int row) {
            ForEachBit(RowColumns(row), words_, [&](int c) { --reach_[c]; });
        });
        left -= coreRows_[best];
    }
    std::stable_sort(chosen.begin(), chosen.begin() + count,
                     [&](int a, int b) { return coreLiterals_[a] > coreLiterals_[b]; });
    return Polish(depth, uncovered, chosen.data(), count, columns);
}

// A cover guided by the bounds: the columns the bound prices below their
// cost, then for each row left the column of least price per new row; then
// polished, the dearest columns first out.
FormCost CoverSearch::PricedCover(int depth, const RowSet& uncovered, Metric metric,
                                  std::uint64_t* columns)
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

// Makes a cover cheaper: redundant columns go, in the order given; then
// swaps until none applies: one column for two, or a column of fewer
// literals for one. Writes the columns kept into `columns`.
FormCost CoverSearch::Polish(int depth, const RowSet& uncovered, std::uint16_t* chosen, int count,
                             std::uint64_t* columns)
{
    const std::uint64_t* available = Available(depth);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        RowSet others;
        for (int j = 0; j < kept; ++j) others |= coreRows_[chosen[j]];
        for (int j = i + 1; j < count; ++j) others |= coreRows_[chosen[j]];
        if (!uncovered.IsSubsetOf(others)) chosen[kept++] = chosen[i];
    }
    count = kept;

    // Swaps, until none applies. A row covered by one chosen column is its
    // own; a column that replaces chosen ones must hold their own rows and
    // those only they share.
    std::array<RowSet, RowSet::Capacity> own;
    std::array<std::uint8_t, RowSet::Capacity> owner;
    for (bool better = true; better;) {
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
        for (int i = 0; i < count; ++i) {
            own[i] = coreRows_[chosen[i]] - twice;
            ForEachRow(own[i], [&](int row) { owner[row] = static_cast<std::uint8_t>(i); });
        }
        for (int i = 0; i < count && !better; ++i) {
            const RowSet& rowsI = coreRows_[chosen[i]];
            const std::uint64_t* holders = RowColumns(own[i].First());
            for (int w = 0; w < words_ && !better; ++w)
                for (std::uint64_t bits = holders[w] & available[w]; bits != 0 && !better; bits &= bits - 1) {
                    const int c = 64 * w + std::countr_zero(bits);
                    const RowSet& rowsC = coreRows_[c];
                    if (!own[i].IsSubsetOf(rowsC)) continue;
                    ForEachRow(rowsC & (once - twice), [&](int row) {
                        const int j = owner[row];
                        if (better || j == i) return;
                        const RowSet needed = own[i] | own[j] | (shared & rowsI & coreRows_[chosen[j]]);
                        if (!needed.IsSubsetOf(rowsC)) return;
                        chosen[i] = static_cast<std::uint16_t>(c);
                        chosen[j] = chosen[--count];
                        better = true;
                    });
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
// bounds end the node, or leave out and force single columns.
CoverSearch::Settled CoverSearch::Settle(int depth, RowSet& uncovered, FormCost& cost,
                                         const Limit& limit, int steps, FormCost& floor)
{
    std::uint64_t* available = Available(depth);
    std::array<std::uint16_t, RowSet::Capacity> forced;
    for (;;) {
        if (uncovered.Empty()) return limit.Admits(cost) ? Settled::Covered : Settled::Pruned;
        if (!limit.Admits(cost + FormCost{1, 0})) return Settled::Pruned;

        int forcedCount = 0;
        bool dead = false;
        ForEachRow(uncovered, [&](int row) {
            if (dead) return;
            const std::uint64_t* columns = RowColumns(row);
            int count = 0;
            int last = 0;
            for (int w = 0; w < words_ && count < 2; ++w) {
                const std::uint64_t bits = columns[w] & available[w];
                if (bits == 0) continue;
                count += CountBits(bits);
                last = 64 * w + std::countr_zero(bits);
            }
            if (count == 0) dead = true;
            if (count == 1) forced[forcedCount++] = static_cast<std::uint16_t>(last);
        });
        if (dead) return Settled::Pruned;
        if (forcedCount > 0) {
            for (int i = 0; i < forcedCount; ++i)
                if (!(coreRows_[forced[i]] & uncovered).Empty()) Take(forced[i], uncovered, cost);
            continue;
        }

#ifdef KALVORIN_MINIMAL_PROBE
        ++g_settle;
#endif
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
            literals = bound_.Improve(Metric::Literals,
                                      room.literals - least - (limit.orEqual ? 0 : 1), steps);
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
        if (!changed) return Settled::Open;
        steps = AgainSteps;
    }
}

void CoverSearch::Record(FormCost cost, Limit& limit, Answer& answer)
{
    answer.count = pathLength_ - answer.pathBase;
    std::copy_n(path_.begin() + answer.pathBase, answer.count, answer.columns);
    answer.cost = cost;
    limit = {cost, false};
}

// The covers of the node in term order: each column is taken, then left out.
bool CoverSearch::Search(int depth, RowSet uncovered, FormCost cost, Limit& limit, Answer& answer,
                         Level level)
{
    const int pathStart = pathLength_;
    std::uint64_t* available = Available(depth);
    int steps = level == Level::Top ? FirstSteps : level == Level::Part ? PartSteps : NodeSteps;
    bool fresh = true;
    bool found = false;
    for (;;) {
        FormCost floor;
        const Settled settled = Settle(depth, uncovered, cost, limit, steps, floor);
        if (settled == Settled::Pruned) break;
        if (settled == Settled::Covered) {
            Record(cost, limit, answer);
            found = true;
            break;
        }
        // Priced covers where a search starts, and where the bound meets the
        // limit: a cover at the bound is a least one, to be followed.
        if (true) {
            std::uint64_t* witness = Witness(depth);
            FormCost guess = cost + PricedCover(depth, uncovered, Metric::Terms, witness);
            if (guess != floor && floor.literals > cost.literals) {
                std::uint64_t* other = Witness(depth + 1);
                const FormCost byLiterals = cost + PricedCover(depth, uncovered, Metric::Literals, other);
                if (byLiterals < guess) {
                    guess = byLiterals;
                    std::copy_n(other, words_, witness);
                }
            }
            if (guess < limit.cost) limit = {guess, true};
#if defined(KALVORIN_MINIMAL_PROBE) && defined(ROOTINFO)
            if (depth == 0) std::fprintf(stderr, "root: floor %d/%d guess %d/%d limit %d/%d steps so far %ld rows %d\n", floor.terms, floor.literals, guess.terms, guess.literals, limit.cost.terms, limit.cost.literals, g_steps, uncovered.Count());
#endif
            if (limit.orEqual && guess == limit.cost && guess == floor) {
                found = Follow(depth, uncovered, cost, limit, answer) || found;
                break;
            }
            // With a limit that close, the bound is worth a long run.
            if (level == Level::Top && fresh && guess == limit.cost) {
                fresh = false;
                steps = StartSteps;
                continue;
            }
        }
        fresh = false;
        steps = AgainSteps;
        if (SplitParts(depth, uncovered) > 1) {
            found = SolveParts(depth, uncovered, cost, limit, answer) || found;
            break;
        }
        int next = -1;
        for (int w = 0; w < words_ && next < 0; ++w)
            if (available[w] != 0) next = 64 * w + std::countr_zero(available[w]);
        std::copy_n(available, words_, Available(depth + 1));
        const int before = pathLength_;
        RowSet rest = uncovered;
        FormCost withNext = cost;
        Take(next, rest, withNext);
        // The child moves the multipliers; the node gets its own back.
        Weight* saved = saved_.data() + savedTop_;
        bound_.SaveMultipliers(uncovered, saved);
        savedTop_ += 2 * uncovered.Count();
        found = Search(depth + 1, rest, withNext, limit, answer, Level::Node) || found;
        savedTop_ -= 2 * uncovered.Count();
        bound_.RestoreMultipliers(uncovered, saved);
        pathLength_ = before;
        // A cover at the node's bound: nothing later can beat it.
        if (found && limit.cost == floor) break;
        ResetBit(available, next);
    }
    pathLength_ = pathStart;
    return found;
}

// The first cover of least cost in term order, when the witness (a cover
// of the node's rows from the available columns) is known to cost least:
// its columns are taken as they come; any other column comes first only if
// some cover of least cost holds it, and then the search below finds it.
bool CoverSearch::Follow(int depth, RowSet uncovered, FormCost cost, Limit& limit, Answer& answer)
{
    const int pathStart = pathLength_;
    std::uint64_t* available = Available(depth);
    const std::uint64_t* witness = Witness(depth);
    bool found = false;
    while (!found) {
        if (uncovered.Empty()) {
            Record(cost, limit, answer);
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
            continue;
        }
        std::copy_n(available, words_, Available(depth + 1));
        const int before = pathLength_;
        RowSet rest = uncovered;
        FormCost withNext = cost;
        Take(next, rest, withNext);
        found = Search(depth + 1, rest, withNext, limit, answer, Level::Node);
        pathLength_ = before;
        ResetBit(available, next);
    }
    pathLength_ = pathStart;
    return found;
}

// A part of a few rows, directly: the sets of its columns in term order,
// the smaller first; the first of least cost that the limit admits.
bool CoverSearch::SolveSmallPart(int depth, const RowSet& rows, const Limit& limit, Answer& answer)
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
    for (int k = 1; k <= rows.Count(); ++k) {
        FormCost least{k, 0};
        bool any = false;
        for (int i = 0; i < k; ++i) pick[i] = i;
        while (k <= count) {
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
        if (!limit.Admits(least)) return false;
        for (int i = 0; i < k; ++i) answer.columns[i] = columns[best[i]];
        answer.count = k;
        answer.cost = least;
        return true;
    }
    return false;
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

// Solves the parts apart: the answer of the node is the best answer of each
// part, and each part must fit in what the limit leaves after the others'
// bounds (or, once solved, their costs).
bool CoverSearch::SolveParts(int depth, const RowSet& uncovered, FormCost cost, Limit& limit,
                             Answer& answer)
{
#ifdef KALVORIN_MINIMAL_PROBE
    ++g_parts;
#endif
    const int count = SplitParts(depth, uncovered);
    std::array<RowSet, RowSet::Capacity> parts;
    std::copy_n(parts_.begin(), count, parts.begin());
    std::sort(parts.begin(), parts.begin() + count,
              [](const RowSet& a, const RowSet& b) { return a.Count() < b.Count(); });

    std::array<FormCost, RowSet::Capacity> bounds;
    FormCost rest;
    for (int i = 0; i < count; ++i) {
        const int terms = Least(bound_.PartBound(Metric::Terms, parts[i], Available(depth), words_));
        bounds[i] = {terms, terms * bound_.FewestLiterals() +
                                Least(bound_.PartBound(Metric::Literals, parts[i], Available(depth), words_))};
        rest = rest + bounds[i];
    }

    const int answersStart = answersTop_;
    std::array<Answer, RowSet::Capacity> partAnswers;
    FormCost used = cost;
    bool solved = true;
    for (int i = 0; i < count && solved; ++i) {
        rest = rest - bounds[i];
        Limit partLimit{limit.cost - used - rest, limit.orEqual};
        partAnswers[i] = {answers_.data() + answersTop_, 0, {}, pathLength_};
        answersTop_ += parts[i].Count();
        if (parts[i].Count() <= SmallPart) {
            solved = SolveSmallPart(depth, parts[i], partLimit, partAnswers[i]);
        } else {
            std::copy_n(Available(depth), words_, Available(depth + 1));
            solved = Search(depth + 1, parts[i], {}, partLimit, partAnswers[i], Level::Part);
        }
        used = used + partAnswers[i].cost;
    }
    if (solved) {
        Record(used, limit, answer);
        for (int i = 0; i < count; ++i) {
            std::copy_n(partAnswers[i].columns, partAnswers[i].count, answer.columns + answer.count);
            answer.count += partAnswers[i].count;
        }
    }
    answersTop_ = answersStart;
    return solved;
}

}  // namespace kalvorin::minimal
