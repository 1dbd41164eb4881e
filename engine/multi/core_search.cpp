// SPDX-License-Identifier: MIT
#include "core_search_p.h"

#include <algorithm>

namespace kalvorin::multi {
namespace {

FormCost operator+(FormCost a, FormCost b) { return {a.terms + b.terms, a.literals + b.literals}; }
FormCost operator-(FormCost a, FormCost b) { return {a.terms - b.terms, a.literals - b.literals}; }

// Subgradient steps: a long run for the first bound of a part when its
// relaxation is too large to solve exactly (with more patience: 5 steps
// without gain stall 0.7 terms short of the relaxation on a multiplier of
// 4 bits, 20 come within 0.2), a short one where the search starts, then a
// longer one once a first cover sets the limit; few at each node below, and
// again after a node left out or took columns. Once a search has visited
// HardNodes nodes it is a hard one, where the tree is large and a stronger
// bound at each node pays.
constexpr int StartBoundSteps = 200;
constexpr int StartPatience = 20;
constexpr int FirstSteps = 30;
constexpr int TopSteps = 120;
constexpr int NodeSteps = 15;
constexpr int AgainSteps = 1;
constexpr int HardNodes = 50;
constexpr int HardNodeSteps = 400;
constexpr int HardAgainSteps = 4;
// The walk bounds the rows it has left with the multipliers as they are.
constexpr int FollowSteps = 0;

// Thrown when a limit ends the search: it unwinds from any depth to
// Minimize, which keeps the best cover found.
struct LimitReached {};

// The cost of a node that no cover completes: above any limit.
constexpr FormCost Unreachable{1 << 28, 0};

}  // namespace

void CoreSearch::Load(const CoveringProblem& part)
{
    part_ = &part;
    rows_ = part.Rows();
    columns_ = part.Columns();
    rowWords_ = WordsFor(rows_);
    columnWords_ = WordsFor(columns_);
    // Each level takes a column of a cover, and no cover needs more
    // columns than there are rows.
    levels_ = std::min(rows_, columns_) + 3;
    columnRows_.assign(static_cast<std::size_t>(columns_) * rowWords_, 0);
    rowColumns_.assign(static_cast<std::size_t>(rows_) * columnWords_, 0);
    rowColumnLists_.assign(rows_, {});
    literals_.resize(columns_);
    for (int c = 0; c < columns_; ++c) {
        literals_[c] = part.Literals(c);
        for (std::uint32_t r : part.RowsOf(c)) {
            SetBit(columnRows_.data() + static_cast<std::size_t>(c) * rowWords_, static_cast<int>(r));
            SetBit(rowColumns_.data() + static_cast<std::size_t>(r) * columnWords_, c);
            rowColumnLists_[r].push_back(c);
        }
    }
    bound_.Load(part);
    uncovered_.assign(static_cast<std::size_t>(levels_) * rowWords_, 0);
    available_.assign(static_cast<std::size_t>(levels_) * columnWords_, 0);
    witness_.assign(static_cast<std::size_t>(levels_) * columnWords_, 0);
    found_.assign(static_cast<std::size_t>(levels_) * columnWords_, 0);
    path_.assign(columns_ + 1, 0);
    best_.assign(columnWords_, 0);
    newRows_.assign(columns_, 0);
    holders_.assign(rows_, 0);
    owner_.assign(rows_, 0);
    left_.assign(rowWords_, 0);
    lost_.assign(rowWords_, 0);
}

void CoreSearch::FillTop()
{
    std::fill_n(Uncovered(0), rowWords_, 0);
    for (int r = 0; r < rows_; ++r) SetBit(Uncovered(0), r);
    std::fill_n(Available(0), columnWords_, 0);
    for (int c = 0; c < columns_; ++c) SetBit(Available(0), c);
    pathLength_ = 0;
}

void CoreSearch::Start()
{
    bound_.StartMultipliers();
    FillTop();
    // The starting multipliers leave each column's slack as its reduced cost.
    bestCost_ = PricedCover(0, Metric::Terms, false, best_.data());
    bound_.Gather(Uncovered(0), Available(0));
    const bool linear = bound_.SolveLinear(Metric::Terms);
    const double terms =
        bound_.Improve(Metric::Terms, bestCost_.terms - 1, linear ? 0 : StartBoundSteps, 0, StartPatience);
    lowerBound_ = std::min(bestCost_.terms, LeastCost(terms));
    if (linear) {
        // The relaxation rounded: its columns by their shares, the largest
        // first, each taken while it covers a row left.
        std::vector<int> order;
        for (int c = 0; c < columns_; ++c)
            if (bound_.Shares()[c] > 1e-9) order.push_back(c);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return bound_.Shares()[a] > bound_.Shares()[b]; });
        const FormCost rounded = RoundedCover(order, Witness(0));
        if (rounded < bestCost_) {
            bestCost_ = rounded;
            std::copy_n(Witness(0), columnWords_, best_.begin());
        }
    }
    for (bool relaxedFirst : {true, false}) {
        const FormCost guess = PricedCover(0, Metric::Terms, relaxedFirst, Witness(0));
        if (guess < bestCost_) {
            bestCost_ = guess;
            std::copy_n(Witness(0), columnWords_, best_.begin());
        }
    }
}

std::vector<int> CoreSearch::BestColumns() const
{
    std::vector<int> columns;
    ForEachBit(best_.data(), columnWords_, [&](int c) { columns.push_back(c); });
    return columns;
}

// First the fewest terms, whatever the literals (a search for any cover of
// fewer terms than the best known); then, that number known, the fewest
// literals; then the walk to the tie-break's cover.
bool CoreSearch::Minimize(SearchBudget& budget)
{
    try {
        Search(budget);
    } catch (const LimitReached&) {
        return false;
    }
    return true;
}

void CoreSearch::Search(SearchBudget& budget)
{
    budget_ = &budget;
    nodes_ = 0;
    saved_.clear();
    termsProven_ = false;
    if (lowerBound_ < bestCost_.terms) {
        FillTop();
        Quest fewer{{{bestCost_.terms - 1, AnyLiterals}, true}, best_.data(), 0, false, true};
        Optimize(0, {}, fewer, true);
    }
    lowerBound_ = bestCost_.terms;  // proven: no cover has fewer terms
    termsProven_ = true;
    FillTop();
    Quest least{{bestCost_, false}, best_.data(), 0, false};
    linearNext_ = true;
    Optimize(0, {}, least, true);

    FillTop();
    std::copy_n(best_.begin(), columnWords_, Witness(0));
    Follow(0, {}, Limit{bestCost_, true});
    std::fill(best_.begin(), best_.end(), 0);
    for (int c : answer_) SetBit(best_.data(), c);
}

void CoreSearch::Step()
{
    if (!budget_->Step()) throw LimitReached{};
}

void CoreSearch::Look()
{
    if (!budget_->Look()) throw LimitReached{};
}

void CoreSearch::Take(int depth, int column, FormCost& cost)
{
    path_[pathLength_++] = column;
    Word* uncovered = Uncovered(depth);
    const Word* rows = RowsOf(column);
    for (int w = 0; w < rowWords_; ++w) uncovered[w] &= ~rows[w];
    cost = cost + CostOf(column);
}

void CoreSearch::RecordBest(Quest& quest, const Word* extra, FormCost cost)
{
    std::fill_n(quest.best, columnWords_, 0);
    for (int i = quest.pathBase; i < pathLength_; ++i) SetBit(quest.best, path_[i]);
    if (extra != nullptr)
        for (int w = 0; w < columnWords_; ++w) quest.best[w] |= extra[w];
    quest.limit = quest.termsOnly ? Limit{{cost.terms - 1, AnyLiterals}, true} : Limit{cost, false};
    if (quest.best == best_.data()) bestCost_ = cost;
}

// Narrows the node until it is covered, shown to be no better than the
// limit, or left with choices: rows with one column left take it; the
// bounds end the node, or leave out and force single columns. With `once`,
// the bounds are used one time only.
CoreSearch::Settled CoreSearch::Settle(int depth, FormCost& cost, const Limit& limit, int steps,
                                       FormCost& floor, bool once)
{
    Word* uncovered = Uncovered(depth);
    Word* available = Available(depth);
    // Only rows that lost a column can have none or one left: after the
    // first look, only those are looked at again.
    std::copy_n(uncovered, rowWords_, lost_.begin());
    for (;;) {
        Look();
        if (IsEmpty(uncovered, rowWords_)) return limit.Admits(cost) ? Settled::Covered : Settled::Pruned;
        if (!limit.Admits(cost + FormCost{1, 0})) return Settled::Pruned;

        forced_.clear();
        bool dead = false;
        ForEachBoth(uncovered, lost_.data(), rowWords_, [&](int row) {
            if (dead) return;
            const Word* columns = ColumnsOf(row);
            int count = 0;
            int last = 0;
            for (int w = 0; w < columnWords_ && count < 2; ++w) {
                const Word bits = columns[w] & available[w];
                if (bits == 0) continue;
                count += (bits & (bits - 1)) != 0 ? 2 : 1;  // only none, one or more matter
                last = 64 * w + std::countr_zero(bits);
            }
            if (count == 0) dead = true;
            if (count == 1) forced_.push_back(last);
        });
        if (dead) return Settled::Pruned;
        std::fill(lost_.begin(), lost_.end(), 0);
        if (!forced_.empty()) {
            for (int column : forced_)
                if (AnyBoth(RowsOf(column), uncovered, rowWords_)) Take(depth, column, cost);
            continue;
        }

        // Terms first; literals only when the terms leave no room.
        const FormCost room = limit.cost - cost;
        bound_.Gather(uncovered, available);
        const double terms = bound_.Improve(Metric::Terms, room.terms, steps);
        if (LeastCost(terms) > room.terms) return Settled::Pruned;
        // Tight, every cover the limit admits has room.terms more terms.
        const bool tight =
            limit.cost.literals < AnyLiterals && (termsProven_ || LeastCost(terms) == room.terms);
        floor = cost + FormCost{LeastCost(terms), 0};
        if (termsProven_) floor.terms = limit.cost.terms;
        // Tight, a cover that could do better has room.terms more terms, each
        // of at least the fewest literals: the literal bound counts the rest.
        const int least = room.terms * bound_.FewestLiterals();
        const int strict = limit.orEqual ? 0 : 1;
        double literals = 0;
        if (tight) {
            // The top of a search: the exact multipliers of the linear relaxation first.
            const bool linear = linearNext_ && bound_.SolveLinear(Metric::Literals, room.terms);
            linearNext_ = false;
            literals = bound_.Improve(Metric::Literals, room.literals - least - strict, linear ? 0 : steps,
                                      room.terms);
            floor.literals += least + LeastCost(literals);
            if (!limit.Admits(floor)) return Settled::Pruned;
        }
        // A cover with (or without) column c costs at least the bound plus
        // c's reduced cost (or minus it), when that is positive.
        const double termsOver = room.terms + BoundMargin;
        const double literalsOver = room.literals - least - strict + BoundMargin;
        auto fails = [&](double termsBound, double literalsBound) {
            return termsBound > termsOver || (tight && literalsBound > literalsOver);
        };
        bool changed = false;
        ForEachBit(available, columnWords_, [&](int c) {
            const double dTerms = bound_.Reduced(Metric::Terms, c);
            const double dLiterals = tight ? bound_.Reduced(Metric::Literals, c) : 0;
            if (fails(terms + std::max(0.0, dTerms), literals + std::max(0.0, dLiterals))) {
                ResetBit(available, c);
                const Word* rows = RowsOf(c);
                for (int w = 0; w < rowWords_; ++w) lost_[w] |= rows[w] & uncovered[w];
                changed = true;
            } else if (fails(terms + std::max(0.0, -dTerms), literals + std::max(0.0, -dLiterals))) {
                forced_.push_back(c);
            }
        });
        for (int column : forced_) {
            if (!AnyBoth(RowsOf(column), uncovered, rowWords_)) continue;
            Take(depth, column, cost);
            changed = true;
        }
        if (!changed || once) return Settled::Open;
        steps = AgainSteps;
    }
}

// The least cost of a cover of the node, proven: the row with the fewest
// columns left is covered by each of them in turn, each branch leaving out
// those tried before it. Each cover that beats the quest's limit becomes
// its best. The order of the branches does not matter here: the tie-break
// is Follow's.
bool CoreSearch::Optimize(int depth, FormCost cost, Quest& quest, bool top)
{
    Step();
    const int pathStart = pathLength_;
    Word* available = Available(depth);
    if (nodes_ < HardNodes) ++nodes_;
    const bool hard = nodes_ >= HardNodes;
    int steps = top ? FirstSteps : hard ? HardNodeSteps : NodeSteps;
    bool fresh = true;
    bool found = false;
    if (!top) DropDominated(depth);
    for (;;) {
        FormCost floor;
        const Settled settled = Settle(depth, cost, quest.limit, steps, floor, false);
        if (settled == Settled::Pruned) break;
        if (settled == Settled::Covered) {
            RecordBest(quest, nullptr, cost);
            found = true;
            break;
        }
        // Priced covers, once per node: a better limit prunes more.
        if (fresh) {
            Word* guessed = Witness(depth);
            FormCost guess = cost + PricedCover(depth, Metric::Terms, true, guessed);
            Word* other = Witness(depth + 1);
            const FormCost plain = cost + PricedCover(depth, Metric::Terms, false, other);
            if (plain < guess) {
                guess = plain;
                std::copy_n(other, columnWords_, guessed);
            }
            if (quest.limit.Admits(guess)) {
                RecordBest(quest, guessed, guess);
                found = true;
                if (quest.first) break;
            }
        }
        if (!quest.limit.Admits(floor)) break;  // the bound meets the best: proven
        // With a limit that close, the bound is worth a long run.
        if (top && fresh) {
            fresh = false;
            steps = TopSteps;
            continue;
        }
        fresh = false;
        steps = hard ? HardAgainSteps : AgainSteps;
        const int next = BranchColumn(depth);
        std::copy_n(available, columnWords_, Available(depth + 1));
        std::copy_n(Uncovered(depth), rowWords_, Uncovered(depth + 1));
        const int before = pathLength_;
        FormCost withNext = cost;
        Take(depth + 1, next, withNext);
        // The child moves the multipliers; the node gets its own back.
        const std::size_t saved = saved_.size();
        bound_.SaveMultipliers(Uncovered(depth), saved_);
        found = Optimize(depth + 1, withNext, quest, false) || found;
        bound_.RestoreMultipliers(Uncovered(depth), saved_, saved);
        saved_.resize(saved);
        pathLength_ = before;
        if (found && quest.first) break;
        ResetBit(available, next);
    }
    pathLength_ = pathStart;
    return found;
}

// Leaves out the columns whose rows left another column holds too, at no
// more cost (of two alike, the later goes). Only the least cost counts
// here, not which cover has it. True if any went.
bool CoreSearch::DropDominated(int depth)
{
    Word* available = Available(depth);
    const Word* uncovered = Uncovered(depth);
    bool dropped = false;
    ForEachBit(available, columnWords_, [&](int p) {
        const Word* rowsP = RowsOf(p);
        int first = -1;
        for (int w = 0; w < rowWords_ && first < 0; ++w)
            if ((rowsP[w] & uncovered[w]) != 0) first = 64 * w + std::countr_zero(rowsP[w] & uncovered[w]);
        if (first < 0) {
            ResetBit(available, p);
            return;
        }
        for (int q : rowColumnLists_[first]) {
            if (q == p || !TestBit(available, q) || literals_[q] > literals_[p]) continue;
            const Word* rowsQ = RowsOf(q);
            if (!SubsetWithin(rowsP, rowsQ, uncovered, rowWords_)) continue;
            if (literals_[q] == literals_[p] && q > p && SubsetWithin(rowsQ, rowsP, uncovered, rowWords_))
                continue;
            ResetBit(available, p);
            dropped = true;
            return;
        }
    });
    return dropped;
}

// The column to branch on: of the row with the fewest columns left, the one
// the bound on terms prices lowest (the first in term order among equals).
int CoreSearch::BranchColumn(int depth) const
{
    const Word* available = available_.data() + static_cast<std::size_t>(depth) * columnWords_;
    const Word* uncovered = uncovered_.data() + static_cast<std::size_t>(depth) * rowWords_;
    int row = -1;
    int fewest = 0;
    ForEachBit(uncovered, rowWords_, [&](int r) {
        const int count = CountBoth(ColumnsOf(r), available, columnWords_);
        if (row < 0 || count < fewest) {
            row = r;
            fewest = count;
        }
    });
    int best = -1;
    double cheapest = 0;
    for (int c : rowColumnLists_[row]) {
        if (!TestBit(available, c)) continue;
        const double price = bound_.Reduced(Metric::Terms, c);
        if (best < 0 || price < cheapest) {
            best = c;
            cheapest = price;
        }
    }
    return best;
}

// A cover of the node's rows by its available columns, greedily: with
// relaxedFirst, the columns of negative reduced cost (the relaxation's own
// choice) first; then, until all rows are covered, the column that covers
// the most rows left (the lowest reduced cost, then the first, among
// equals). Trim then drops what it can.
FormCost CoreSearch::PricedCover(int depth, Metric metric, bool relaxedFirst, Word* columns)
{
    const Word* uncovered = Uncovered(depth);
    const Word* available = Available(depth);
    std::copy_n(uncovered, rowWords_, left_.begin());
    chosen_.clear();
    std::fill(newRows_.begin(), newRows_.end(), 0);
    ForEachBit(available, columnWords_,
               [&](int c) { newRows_[c] = CountBoth(RowsOf(c), uncovered, rowWords_); });
    auto take = [&](int c) {
        chosen_.push_back(c);
        ForEachBoth(RowsOf(c), left_.data(), rowWords_, [&](int r) {
            ResetBit(left_.data(), r);
            for (int other : rowColumnLists_[r])
                if (newRows_[other] > 0) --newRows_[other];
        });
    };
    if (relaxedFirst)
        ForEachBit(available, columnWords_, [&](int c) {
            if (newRows_[c] > 0 && bound_.Reduced(metric, c) < 0) take(c);
        });
    while (!IsEmpty(left_.data(), rowWords_)) {
        int best = -1;
        ForEachBit(available, columnWords_, [&](int c) {
            if (newRows_[c] <= 0) return;
            if (best < 0 || newRows_[c] > newRows_[best] ||
                (newRows_[c] == newRows_[best] && bound_.Reduced(metric, c) < bound_.Reduced(metric, best)))
                best = c;
        });
        if (best < 0) return Unreachable;  // a row no available column holds
        take(best);
    }
    return Trim(depth, chosen_, columns);
}

// A cover of the top's rows by the columns in the given order, each taken
// when it covers a row left, then completed greedily and trimmed.
FormCost CoreSearch::RoundedCover(const std::vector<int>& order, Word* columns)
{
    std::copy_n(Uncovered(0), rowWords_, left_.begin());
    chosen_.clear();
    for (int c : order) {
        if (!AnyBoth(RowsOf(c), left_.data(), rowWords_)) continue;
        chosen_.push_back(c);
        const Word* rows = RowsOf(c);
        for (int w = 0; w < rowWords_; ++w) left_[w] &= ~rows[w];
    }
    while (!IsEmpty(left_.data(), rowWords_)) {
        int best = -1;
        int most = 0;
        for (int c = 0; c < columns_; ++c) {
            const int count = CountBoth(RowsOf(c), left_.data(), rowWords_);
            if (count > most) {
                best = c;
                most = count;
            }
        }
        chosen_.push_back(best);
        const Word* rows = RowsOf(best);
        for (int w = 0; w < rowWords_; ++w) left_[w] &= ~rows[w];
    }
    return Trim(0, chosen_, columns);
}

// Drops the columns of a cover that others make redundant, the costliest
// first, then swaps a column for one of fewer literals that holds all the
// rows only it covers, while one does. Returns the cost; `columns` gets
// the cover.
FormCost CoreSearch::Trim(int depth, std::vector<int>& chosen, Word* columns)
{
    const Word* uncovered = Uncovered(depth);
    const Word* available = Available(depth);
    for (int c : chosen) ForEachBoth(RowsOf(c), uncovered, rowWords_, [&](int r) { holders_[r] = 0; });
    for (int c : chosen) ForEachBoth(RowsOf(c), uncovered, rowWords_, [&](int r) { ++holders_[r]; });
    std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) {
        return literals_[a] != literals_[b] ? literals_[a] > literals_[b] : a > b;
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const int c = chosen[i];
        bool needed = false;
        ForEachBoth(RowsOf(c), uncovered, rowWords_, [&](int r) { needed = needed || holders_[r] == 1; });
        if (needed) {
            chosen[kept++] = c;
            continue;
        }
        ForEachBoth(RowsOf(c), uncovered, rowWords_, [&](int r) { --holders_[r]; });
    }
    chosen.resize(kept);

    // Swaps, until none applies: a column for one that holds all the rows
    // only it covers and those only it shares with one other chosen column,
    // which then goes (one term less); or for one of fewer literals that
    // holds the rows only it covers.
    auto drop = [&](int c) { ForEachBoth(RowsOf(c), uncovered, rowWords_, [&](int r) { --holders_[r]; }); };
    auto add = [&](int c) { ForEachBoth(RowsOf(c), uncovered, rowWords_, [&](int r) { ++holders_[r]; }); };
    for (bool better = true; better;) {
        better = false;
        for (std::size_t i = 0; i < chosen.size(); ++i)
            ForEachBoth(RowsOf(chosen[i]), uncovered, rowWords_, [&](int r) {
                if (holders_[r] == 1) owner_[r] = static_cast<int>(i);
            });
        for (std::size_t i = 0; i < chosen.size() && !better; ++i) {
            const int c = chosen[i];
            own_.clear();
            ForEachBoth(RowsOf(c), uncovered, rowWords_, [&](int r) {
                if (holders_[r] == 1) own_.push_back(r);
            });
            if (own_.empty()) {  // a swap made it redundant
                drop(c);
                chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(i));
                better = true;
                break;
            }
            for (int q : rowColumnLists_[own_.front()]) {
                if (q == c || !TestBit(available, q)) continue;
                const Word* rowsQ = RowsOf(q);
                if (!std::all_of(own_.begin(), own_.end(), [&](int r) { return TestBit(rowsQ, r); }))
                    continue;
                // Each other chosen column with a row of its own in q, once.
                tried_.clear();
                int partner = -1;
                ForEachBoth(rowsQ, uncovered, rowWords_, [&](int r) {
                    if (partner >= 0 || holders_[r] != 1 || owner_[r] == static_cast<int>(i)) return;
                    const int j = owner_[r];
                    if (std::find(tried_.begin(), tried_.end(), j) != tried_.end()) return;
                    tried_.push_back(j);
                    const Word* rowsC = RowsOf(c);
                    bool holds = true;
                    ForEachBoth(RowsOf(chosen[j]), uncovered, rowWords_, [&](int row) {
                        const bool needed = holders_[row] == 1 || (holders_[row] == 2 && TestBit(rowsC, row));
                        holds = holds && (!needed || TestBit(rowsQ, row));
                    });
                    if (holds) partner = j;
                });
                if (partner >= 0) {
                    drop(c);
                    drop(chosen[partner]);
                    add(q);
                    chosen[i] = q;
                    chosen.erase(chosen.begin() + partner);
                    better = true;
                    break;
                }
                if (literals_[q] < literals_[c]) {
                    drop(c);
                    add(q);
                    chosen[i] = q;
                    better = true;
                    break;
                }
            }
        }
    }

    FormCost cost;
    std::fill_n(columns, columnWords_, 0);
    for (int c : chosen) {
        cost = cost + CostOf(c);
        SetBit(columns, c);
    }
    return cost;
}

// The first cover of least cost in term order, given a least cover (the
// witness, in Witness(depth)): its columns are taken as they come; any other
// column comes first only if some cover of least cost holds it, which a
// search for any such cover decides, and then the walk goes on along that
// one. Ends with the cover in answer_.
bool CoreSearch::Follow(int depth, FormCost cost, const Limit& limit)
{
    const int pathStart = pathLength_;
    Word* available = Available(depth);
    Word* uncovered = Uncovered(depth);
    const Word* witness = Witness(depth);
    bool bounded = false;  // the bound has seen the rows left
    for (;;) {
        Look();
        if (IsEmpty(uncovered, rowWords_)) {
            answer_.assign(path_.begin(), path_.begin() + pathLength_);
            pathLength_ = pathStart;
            return true;
        }
        int next = -1;
        ForEachBit(available, columnWords_, [&](int c) {
            if (next < 0 && AnyBoth(RowsOf(c), uncovered, rowWords_)) next = c;
        });
        if (TestBit(witness, next)) {
            Take(depth, next, cost);
            bounded = false;
            continue;
        }
        // Before a column is tried, one round of the bound on the rows left
        // may leave it (and others) out, or force columns that every least
        // cover holds; the witness keeps the node open.
        if (!bounded) {
            bounded = true;
            FormCost floor;
            if (Settle(depth, cost, limit, FollowSteps, floor, true) != Settled::Pruned) continue;
        }
        std::copy_n(available, columnWords_, Available(depth + 1));
        std::copy_n(uncovered, rowWords_, Uncovered(depth + 1));
        const int before = pathLength_;
        FormCost withNext = cost;
        Take(depth + 1, next, withNext);
        Quest test{limit, Found(depth + 1), pathLength_, true};
        bool exists = WitnessHolds(depth, withNext, test);
        if (!exists) {
            const std::size_t saved = saved_.size();
            bound_.SaveMultipliers(uncovered, saved_);
            exists = Optimize(depth + 1, withNext, test, false);
            bound_.RestoreMultipliers(uncovered, saved_, saved);
            saved_.resize(saved);
        }
        if (exists) {
            // A least cover holds the column: the walk goes on along it.
            std::copy_n(available, columnWords_, Available(depth + 1));
            std::copy_n(uncovered, rowWords_, Uncovered(depth + 1));
            pathLength_ = before;
            withNext = cost;
            Take(depth + 1, next, withNext);
            std::copy_n(test.best, columnWords_, Witness(depth + 1));
            const bool found = Follow(depth + 1, withNext, limit);
            pathLength_ = pathStart;
            return found;
        }
        pathLength_ = before;
        ResetBit(available, next);
        bounded = false;  // without that column the bound may leave out more
    }
}

// Whether the witness, with the column just taken and without the columns
// that column makes redundant, is a cover the test's limit admits: then a
// least cover holds the column and no search is needed.
bool CoreSearch::WitnessHolds(int depth, FormCost cost, Quest& test)
{
    const Word* rest = Uncovered(depth + 1);
    witnessColumns_.clear();
    ForEachBit(Witness(depth), columnWords_, [&](int c) {
        if (AnyBoth(RowsOf(c), rest, rowWords_)) witnessColumns_.push_back(c);
    });
    const FormCost total = cost + Trim(depth + 1, witnessColumns_, test.best);
    if (!test.limit.Admits(total)) return false;
    test.limit = {total, false};
    return true;
}

}  // namespace kalvorin::multi
