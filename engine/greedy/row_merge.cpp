// SPDX-License-Identifier: MIT
// The merge passes for the row terms of a truth table, found on cubes (which
// variables a term holds, and their values) instead of visiting pairs of
// texts. The result is the one the pair rules give, entry for entry:
//
// The entries always cover disjoint sets of rows: the row terms do, and a
// merge puts two disjoint terms together and empties one of them. So no
// entry is ever inside another or equal to it, absorption and duplicates
// never happen, and the only rule that acts is the merge X./Y + X.Y = X. It
// takes two terms of the same variables that differ in one value, and acts
// from the term that holds the 0 there: entry i, in its turn, merges with
// the first entry after the last one it acted with (from the start in each
// pass) whose cube is i's with one of i's 0 values turned into 1; the merged
// entry keeps i's place and i's lowest row. One-variable terms never merge.
#include <array>

#include "merge_passes_p.h"
#include "rows.h"
#include "step_recorder_p.h"

namespace kalvorin {

namespace {

// Noting: the merges are noted in the recorder; a run that records nothing
// runs the other instance, which holds no test for it.
template <bool Noting>
class RowMerger {
public:
    RowMerger(std::span<const std::uint16_t> rows, std::string_view names, StepRecorder* recorder)
        : names_(names), recorder_(recorder), entries_(rows.size()), liveCount_(rows.size())
    {
        const std::size_t variables = names.size();
        const auto all = static_cast<std::uint8_t>((1u << variables) - 1u);
        for (std::size_t e = 1; e <= rows.size(); ++e) {
            cubes_[e] = {all, static_cast<std::uint8_t>(rows[e - 1])};
            entryAt_[rows[e - 1]] = static_cast<std::uint16_t>(e);
            live_[e] = true;
            liveEntries_[e - 1] = static_cast<std::uint16_t>(e);
        }
        if constexpr (Noting) recorder_->Start(Expression());
    }

    // Pass after pass over the live entries in order. An entry only merges
    // with entries after it (their lowest rows are higher), so the entries a
    // pass reaches dead died in that pass; they leave the list as it goes.
    void Run()
    {
        for (bool changed = true; changed;) {
            changed = false;
            std::size_t kept = 0;
            for (std::size_t k = 0; k < liveCount_; ++k) {
                const std::size_t i = liveEntries_[k];
                liveEntries_[kept] = static_cast<std::uint16_t>(i);
                kept += static_cast<std::size_t>(live_[i]);
                if (live_[i] & !Settled(i)) changed = MergeFrom(i) || changed;
            }
            liveCount_ = kept;
        }
    }

    // The live entries in order, as terms of the named variables.
    void WriteTerms(TermTable& terms) const
    {
        terms.count = static_cast<std::uint16_t>(liveCount_);
        for (std::size_t k = 0; k < liveCount_; ++k) terms[k + 1] = TermOf(names_, cubes_[liveEntries_[k]]);
    }

private:
    // Entry i's turn: it merges with its partners in order; true when it did.
    bool MergeFrom(std::size_t i)
    {
        std::size_t after = 0;
        for (std::size_t j; (j = FirstPartner(i, after)) != 0; after = j) {
            cubes_[i].fixed &= static_cast<std::uint8_t>(~(cubes_[i].values ^ cubes_[j].values));
            entryAt_[cubes_[j].values] = 0;
            live_[j] = false;
            grownAt_[cubes_[i].fixed] = ++clock_;
            if constexpr (Noting) NoteMerge(i, j);
        }
        if (after == 0) settledAt_[i] = ++clock_;  // it looked at every entry and found none
        return after != 0;
    }

    // A partner of i has i's variables, so it can only be new when some entry
    // came to hold them: until then, an entry that found none finds none
    // again, and its turn is passed over.
    bool Settled(std::size_t i) const
    {
        return (settledAt_[i] != 0) & (grownAt_[cubes_[i].fixed] < settledAt_[i]);
    }

    // The lowest entry above `after` whose cube is entry i's with one of its
    // 0 values turned into 1; 0 when there is none. Each entry keeps the row
    // it was made from as its lowest row, so entries rise with their lowest
    // rows, and the lowest such bit gives the lowest entry.
    std::size_t FirstPartner(std::size_t i, std::size_t after) const
    {
        const Cube cube = cubes_[i];
        if ((cube.fixed & (cube.fixed - 1)) == 0) return 0;  // one variable (or none)
        for (unsigned zeros = cube.fixed & ~cube.values; zeros != 0; zeros &= zeros - 1) {
            const std::size_t j = entryAt_[cube.values | (zeros & (0u - zeros))];  // entry 0 holds nothing
            if (j > after && cubes_[j].fixed == cube.fixed) return j;
        }
        return 0;
    }

    // The entries live now, as the result would write them.
    std::string Expression() const
    {
        TermTable terms;
        terms.count = static_cast<std::uint16_t>(entries_);
        for (std::size_t e = 1; e <= entries_; ++e)
            terms[e] = live_[e] ? TermOf(names_, cubes_[e]) : CompactTerm{};
        return StepRecorder::SumText(terms);
    }

    // Entry i has just taken in entry j: i held the 0 where j holds the 1.
    void NoteMerge(std::size_t i, std::size_t j) const
    {
        const Cube merged = cubes_[i];
        const Cube a{static_cast<std::uint8_t>(merged.fixed | (merged.values ^ cubes_[j].values)),
                     merged.values};
        const std::string change = StepRecorder::TermText(TermOf(names_, a)) + "+" +
                                   StepRecorder::TermText(TermOf(names_, cubes_[j])) + "=" +
                                   StepRecorder::TermText(TermOf(names_, merged));
        recorder_->Step(GreedyLaw::Merge, change, Expression());
    }

    // The names are capitals, so that a small letter is 32 codes on; each
    // variable's letter is written, and kept when the cube holds it.
    static CompactTerm TermOf(std::string_view names, Cube cube)
    {
        CompactTerm term;
        for (std::size_t k = 0; k < names.size(); ++k) {
            const unsigned shift = static_cast<unsigned>(names.size() - 1 - k);
            const unsigned negated = ((cube.values >> shift) & 1u) ^ 1u;
            term.chars[term.length] = static_cast<char>(names[k] + negated * ('a' - 'A'));
            term.length = static_cast<std::uint8_t>(term.length + ((cube.fixed >> shift) & 1u));
        }
        return term;
    }

    std::string_view names_;
    StepRecorder* recorder_;
    std::size_t entries_;
    std::array<Cube, TermTableSize + 1> cubes_;  // entries from 1, read up to the count
    std::array<bool, TermTableSize + 1> live_{};
    std::array<std::uint16_t, TermTableSize> liveEntries_;  // in rising order, the first liveCount_
    std::size_t liveCount_;
    std::array<std::uint16_t, 256> entryAt_{};  // the live entry whose lowest row this is, 0 for none
    // Change times: when an entry last came to hold each set of variables,
    // and when each entry last found no partner at all (0: never).
    std::uint32_t clock_ = 0;
    std::array<std::uint32_t, 256> grownAt_{};
    std::array<std::uint32_t, TermTableSize + 1> settledAt_{};
};

}  // namespace

void MergeRowTerms(std::string_view names, std::span<const std::uint16_t> rows, TermTable& terms,
                   StepRecorder* recorder)
{
    if (recorder != nullptr) {
        RowMerger<true> merger(rows, names, recorder);
        merger.Run();
        merger.WriteTerms(terms);
        return;
    }
    RowMerger<false> merger(rows, names, nullptr);
    merger.Run();
    merger.WriteTerms(terms);
}

}  // namespace kalvorin
