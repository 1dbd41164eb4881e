// SPDX-License-Identifier: MIT
#include "least_covers_p.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "row_loops_p.h"

namespace kalvorin::derivation {

namespace {

// A bound as a whole number, as the exact engine rounds it: the margin keeps
// rounding noise from lifting a bound to the next integer.
constexpr double Margin = 2e-3;
// Least(3.001) is ceil(2.999) = 3, so noise just above 3 does not count, while Least(3.01) is
// ceil(3.008) = 4.
int Least(double bound) { return static_cast<int>(std::ceil(bound - Margin)); }

// Subgradient steps: many where the search starts, fewer at each node,
// one when a node is bounded again after it changed.
constexpr int StartSteps = 120;
constexpr int NodeSteps = 15;
constexpr int AgainSteps = 1;

// Subtracts each part by itself. A part may go below zero, which means that the room is overspent.
FormCost operator-(FormCost a, FormCost b) { return {a.terms - b.terms, a.literals - b.literals}; }

// The cap is one above MaxCountedSolutions, so a capped count still reads as "more than the
// maximum".
std::uint64_t Saturated(std::uint64_t a) { return std::min(a, MaxCountedSolutions + 1); }

// Tests by division before multiplying, so the product cannot wrap; zero is handled first, as b
// divides. With a cap of 1001, 33 times 30 passes, as 1001 / 30 is 33, while 40 times 30 gives
// 1001.
std::uint64_t Times(std::uint64_t a, std::uint64_t b)
{
    if (a == 0 || b == 0) return 0;
    return a > (MaxCountedSolutions + 1) / b ? MaxCountedSolutions + 1 : Saturated(a * b);
}

// A cover beyond the limit is dropped silently; the count is kept apart from the list and goes on
// growing.
void AddListed(std::vector<std::vector<int>>& to, std::vector<int> cover)
{
    if (to.size() >= static_cast<std::size_t>(MaxListedSolutions)) return;
    std::sort(cover.begin(), cover.end());
    to.push_back(std::move(cover));
}

}  // namespace

// Counts and lists the covers of `rows` that cost exactly `least`, by a search that carries the
// cost still to be spent, the room, down from node to node. `least` must be the true least cost:
// with a larger one, Parts would turn away covers that do exist. The result is false just when a
// stop was requested; running out of steps still returns true, with covers.complete false.
bool LeastCovers::Find(const std::vector<Column>& columns, const RowSet& rows, FormCost least,
                       minimal::CoverSearch& search, const std::stop_token& stop, Covers& covers)
{
    // The columns and the search are kept as pointers for the methods below, so they must stay
    // alive until the call ends.
    columns_ = &columns;
    search_ = &search;
    stop_ = stop;
    nodes_ = 0;
    ended_ = false;
    stopped_ = false;
    const int count = static_cast<int>(columns.size());
    // One bit per column, rounded up to whole words: 65 columns take 2.
    words_ = (count + 63) / 64;
    // For each row, the indices of the columns that hold it, in rising order. The lists are not
    // changed during the search, so their readers must check a column against `available`.
    holders_.assign(RowSet::Capacity, {});
    std::vector<RowSet> columnRows;
    std::vector<std::uint8_t> literals;
    for (int c = 0; c < count; ++c) {
        for (int row : columns[c].rows.Rows()) holders_[row].push_back(c);
        columnRows.push_back(columns[c].rows);
        literals.push_back(static_cast<std::uint8_t>(columns[c].literals));
    }
    // The bound gets pointers into local vectors, which live until the search below is over.
    bound_.SetColumns(columnRows.data(), literals.data(), count);
    bound_.StartMultipliers(rows);
    Columns all(words_, 0);
    for (int c = 0; c < count; ++c) all[c / 64] |= std::uint64_t{1} << (c % 64);
    covers = Solve(rows, all, least, StartSteps);
    stop_ = {};
    return !stopped_;
}

// One node of the search. Rows, columns and room come by value, so what Settle takes or drops here
// does not reach the caller or a sibling node.
LeastCovers::Covers LeastCovers::Solve(RowSet rows, Columns available, FormCost room, int steps)
{
    // The stop is polled at every 64th node; once ended_ is set, later nodes return at once with
    // an incomplete result.
    if (++nodes_ > MaxSolutionSearchSteps || ((nodes_ & 63u) == 0 && stop_.stop_requested())) {
        stopped_ = stop_.stop_requested();
        ended_ = true;
    }
    if (ended_) return {0, false, {}};

    std::vector<int> taken;
    if (!Settle(rows, available, room, steps, taken)) return {};
    Covers covers;
    if (rows.Empty()) {
        // Covering the rows is not enough, the room must be spent exactly: a remainder of 0 terms
        // and 2 literals is rejected here, since Settle returns as soon as the rows are gone.
        if (room.terms != 0 || room.literals != 0) return {};
        // One cover with no columns, to which the taken columns are added below; an empty list
        // would lose the cover.
        covers = {1, true, {{}}};
    } else {
        const std::vector<RowSet> parts = SplitParts(rows, available);
        covers = parts.size() > 1 ? Parts(parts, available, room) : Branch(rows, available, room);
    }
    // A column stands for `members` choices, so taken columns with 2 and 3 members multiply the
    // count by 6, while the list still names each column by its one index.
    for (int c : taken) covers.count = Times(covers.count, (*columns_)[c].members);
    for (std::vector<int>& cover : covers.listed) {
        cover.insert(cover.end(), taken.begin(), taken.end());
        std::sort(cover.begin(), cover.end());
    }
    return covers;
}

// Takes the columns that must be in a cover and drops those that can't be, until a pass changes
// nothing. It updates rows, available and room in place and appends to `taken`; false means that
// no cover fits the room.
bool LeastCovers::Settle(RowSet& rows, Columns& available, FormCost& room, int steps, std::vector<int>& taken)
{
    const std::vector<Column>& columns = *columns_;
    auto take = [&](int c) {
        // A column can be forced by two rows at once; its second turn finds its rows gone and must
        // not be charged again.
        if ((columns[c].rows & rows).Empty()) return;
        rows -= columns[c].rows;
        room = room - FormCost{1, columns[c].literals};
        Drop(available, c);
        taken.push_back(c);
    };
    for (;;) {
        if (room.terms < 0 || (room.terms == 0 && !rows.Empty())) return false;
        if (rows.Empty()) return true;
        // A row with no column left ends the node; one with a single column takes it.
        std::vector<int> forced;
        bool dead = false;
        ForEachRow(rows, [&](int row) {
            int count = 0;
            int last = -1;
            for (int c : holders_[row]) {
                if (!Has(available, c)) continue;
                last = c;
                // Two columns are enough to know that the row forces nothing.
                if (++count > 1) break;
            }
            dead = dead || count == 0;
            if (count == 1) forced.push_back(last);
        });
        if (dead) return false;
        if (!forced.empty()) {
            for (int c : forced) take(c);
            // The rows have changed, so look for forced columns again before paying for a bound.
            continue;
        }

        bound_.Gather(rows, available.data(), words_);
        const double terms = bound_.Improve(minimal::Metric::Terms, room.terms, steps);
        if (Least(terms) > room.terms) return false;
        // Literals are bounded only if the terms bound already fills the room.
        const bool tight = Least(terms) == room.terms;
        // Each of the room.terms columns has at least the fewest literals, so this much is certain
        // and the literals bound adds to it. With 3 terms and a fewest of 2, that is 6; a room of
        // 8 literals leaves 2 for the rest.
        const int least = room.terms * bound_.FewestLiterals();
        double literals = 0;
        if (tight) {
            literals = bound_.Improve(minimal::Metric::Literals, room.literals - least, steps);
            if (least + Least(literals) > room.literals) return false;
        }
        // A cover with (or without) column c costs at least the bound plus
        // (or minus) c's reduced cost, when that is positive.
        auto fails = [&](double termsBound, double literalsBound) {
            return termsBound > room.terms + Margin ||
                   (tight && literalsBound > room.literals - least + Margin);
        };
        bool changed = false;
        for (int w = 0; w < words_; ++w) {
            // Walks a copy of the word, so dropping a column from `available` inside the loop does
            // not disturb it.
            for (std::uint64_t bits = available[w]; bits != 0; bits &= bits - 1) {
                const int c = 64 * w + std::countr_zero(bits);
                const double dTerms = bound_.Reduced(minimal::Metric::Terms, c);
                const double dLiterals = tight ? bound_.Reduced(minimal::Metric::Literals, c) : 0;
                // With a terms bound of 2.6 and room for 3, a reduced cost of 0.5 gives 3.1, so
                // the column can't be in a cover and is dropped; at -0.5, leaving it out would
                // cost 3.1, so it is forced.
                if (fails(terms + std::max(0.0, dTerms), literals + std::max(0.0, dLiterals))) {
                    Drop(available, c);
                    changed = true;
                } else if (fails(terms + std::max(0.0, -dTerms), literals + std::max(0.0, -dLiterals))) {
                    forced.push_back(c);
                }
            }
        }
        // The list was empty before the scan, so it holds just the columns the bound forced. They
        // are taken after the scan because the bounds hold for the rows as gathered.
        for (int c : forced) {
            if (!Has(available, c)) continue;
            take(c);
            changed = true;
        }
        if (!changed) return true;
        steps = AgainSteps;
    }
}

// Joins rows that share an available column, by union-find, so that no column touches two parts.
// Columns over {1, 2}, {2, 5} and {7} give the parts {1, 2, 5} and {7}.
std::vector<RowSet> LeastCovers::SplitParts(const RowSet& rows, const Columns& available) const
{
    std::array<int, RowSet::Capacity> parent;
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int row) {
        while (parent[row] != row) row = parent[row] = parent[parent[row]];
        return row;
    };
    for (int w = 0; w < words_; ++w) {
        for (std::uint64_t bits = available[w]; bits != 0; bits &= bits - 1) {
            const RowSet mine = (*columns_)[64 * w + std::countr_zero(bits)].rows & rows;
            if (mine.Empty()) continue;
            // The root of the column's first row becomes the root of its other rows; pointing this
            // root at itself along the way is harmless.
            const int first = root(mine.First());
            ForEachRow(mine, [&](int row) { parent[root(row)] = first; });
        }
    }
    std::vector<RowSet> parts;
    std::array<int, RowSet::Capacity> partOf;
    // Indexed by a part's root row; -1 means that the part has no number yet.
    partOf.fill(-1);
    ForEachRow(rows, [&](int row) {
        int& part = partOf[root(row)];
        if (part < 0) {
            part = static_cast<int>(parts.size());
            parts.emplace_back();
        }
        parts[part].Set(row);
    });
    return parts;
}

// The least cost of a part, from the exact engine's cover search.
bool LeastCovers::LeastOf(const RowSet& rows, const Columns& available, FormCost& least)
{
    std::vector<RowSet> columnRows;
    std::vector<std::uint8_t> literals;
    for (int w = 0; w < words_; ++w) {
        for (std::uint64_t bits = available[w]; bits != 0; bits &= bits - 1) {
            const Column& column = (*columns_)[64 * w + std::countr_zero(bits)];
            if ((column.rows & rows).Empty()) continue;
            // Cutting the column to the part's rows and pushing it here renumbers it, so the cover
            // found below holds positions in these two vectors, not indices into columns_.
            columnRows.push_back(column.rows & rows);
            literals.push_back(static_cast<std::uint8_t>(column.literals));
        }
    }
    std::vector<int> essentials;
    std::vector<int> cover;
    // With no step limit, only a stop leaves the cover unproven.
    if (!search_->Solve(columnRows, literals, rows, essentials, cover, SearchLimits{0, stop_}).proven) return false;
    least = {static_cast<int>(cover.size()), 0};
    for (int c : cover) least.literals += literals[c];
    return true;
}

// Solves independent parts one by one, each at its own least cost, and combines them: with 2
// covers of one part and 3 of another, the count is 6 and the listed covers are the joined pairs,
// up to the limit.
LeastCovers::Covers LeastCovers::Parts(const std::vector<RowSet>& parts, const Columns& available,
                                       FormCost room)
{
    std::vector<FormCost> least(parts.size());
    FormCost sum;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (!LeastOf(parts[k], available, least[k])) {
            stopped_ = ended_ = true;
            return {0, false, {}};
        }
        sum = {sum.terms + least[k].terms, sum.literals + least[k].literals};
    }
    // No part can do better than its least, so the room is met only when
    // every part is at its least.
    if (sum != room) return {};

    // Starts from a single empty cover, the neutral element of the product below.
    Covers covers{1, true, {{}}};
    for (std::size_t k = 0; k < parts.size(); ++k) {
        Columns mine(words_, 0);
        for (int w = 0; w < words_; ++w)
            for (std::uint64_t bits = available[w]; bits != 0; bits &= bits - 1) {
                const int c = 64 * w + std::countr_zero(bits);
                if (!((*columns_)[c].rows & parts[k]).Empty()) mine[w] |= std::uint64_t{1} << (c % 64);
            }
        const Covers part = Solve(parts[k], mine, least[k], NodeSteps);
        Covers product{Times(covers.count, part.count), covers.complete && part.complete, {}};
        for (const std::vector<int>& a : covers.listed)
            for (const std::vector<int>& b : part.listed) {
                std::vector<int> both = a;
                both.insert(both.end(), b.begin(), b.end());
                AddListed(product.listed, std::move(both));
            }
        covers = std::move(product);
        // A part without covers makes the whole product zero, so the remaining parts need no
        // search.
        if (covers.count == 0 || ended_) break;
    }
    return covers;
}

// Branches on the row with the fewest available columns, as any cover must hold one of them. Each
// column is dropped before its branch and stays dropped for the later ones, so no cover is found
// twice: for columns 4, 7 and 9, the branches hold 4, then 7 without 4, then 9 without 4 and 7.
LeastCovers::Covers LeastCovers::Branch(const RowSet& rows, Columns available, FormCost room)
{
    int branchRow = -1;
    int fewest = 0;
    ForEachRow(rows, [&](int row) {
        int count = 0;
        for (int c : holders_[row]) count += Has(available, c) ? 1 : 0;
        if (branchRow < 0 || count < fewest) {
            branchRow = row;
            fewest = count;
        }
    });
    // The children move the multipliers of these rows; each gets the node's.
    std::vector<minimal::Weight> saved(2 * static_cast<std::size_t>(rows.Count()));
    bound_.SaveMultipliers(rows, saved.data());
    Covers covers;
    for (int c : holders_[branchRow]) {
        if (!Has(available, c)) continue;
        const Column& column = (*columns_)[c];
        Drop(available, c);
        Covers below = Solve(rows - column.rows, available, room - FormCost{1, column.literals}, NodeSteps);
        // Must come before the next sibling starts, which would otherwise begin from the
        // multipliers this branch left.
        bound_.RestoreMultipliers(rows, saved.data());
        covers.count = Saturated(covers.count + Times(below.count, column.members));
        covers.complete = covers.complete && below.complete;
        for (std::vector<int>& cover : below.listed) {
            cover.push_back(c);
            AddListed(covers.listed, std::move(cover));
        }
        if (ended_) break;
        // The count is capped just above the maximum, so further branches could not change it; the
        // result is marked incomplete because they were skipped.
        if (covers.count > MaxCountedSolutions) {
            covers.complete = false;
            break;
        }
    }
    return covers;
}

}  // namespace kalvorin::derivation
