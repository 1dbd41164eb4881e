// SPDX-License-Identifier: MIT
// MinimizeTerms, second half: the packed terms gathered into nested factor
// groups by the literals they share, the rule X+/X.Y = X+Y inside each group,
// and the result text written back.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "ascii_case.h"
#include "alphabet/character_class_p.h"
#include "literals_p.h"
#include "minimizer_p.h"
#include "step_recorder_p.h"

namespace kalvorin {

namespace {

// A literal's variable, so that b and B compare equal.
char VariableOf(char c) { return AsciiUpper(c); }

// The grouping's working view of the terms: their literal masks, and the
// groups of the current level with their members. Level 0 has one group of
// all the terms; the groups of a deeper level are the entries formed at the
// level above, each with the terms it took. Each term is in at most one entry
// per level, so the groups of a level never share a term and are worked on
// independently; only the terms' turns interleave them, in rising order.
// Noting: each group formed and each X+/X.Y=X+Y is noted in the recorder; a
// run that records nothing runs the other instance, which holds no test for it.
template <bool Noting>
class Grouping {
public:
    Grouping(TermTable& terms, FactorTable& factors, StepRecorder* recorder)
        : terms_(terms), factors_(factors), recorder_(recorder)
    {
        for (std::size_t t = 1; t <= terms_.count; ++t) {
            std::uint64_t mask = 0;
            bool repeats = false;
            for (const char c : terms_[t].View()) {
                repeats = repeats | ((mask & literals::Bit(c)) != 0);
                mask |= literals::Bit(c);
            }
            masks_[t] = mask;
            repeats_[t] = repeats;
        }
    }

    void Run()
    {
        factors_.count = 0;
        StartWithAllTerms();
        for (std::uint8_t level = 0;; ++level) {
            const auto firstEntry = static_cast<std::uint16_t>(factors_.count + 1);
            // Without a group at the level above, no two terms share a parent
            // and no deeper level can form anything: the grouping is over.
            if (!FormGroups(level) && level > 0) break;
            TakeEntriesAsGroups(firstEntry);
            for (std::size_t g = 0; g < groupCount_; ++g) ApplyOpposites(g);
            if (level + 1 > factors_.count) break;
        }
    }

    // The entry each entry of a deeper level was formed in.
    const std::array<std::uint16_t, FactorTableSize + 1>& EntryParents() const { return entryParent_; }
    // The terms of entry e, in rising order.
    std::span<const std::uint16_t> EntryTerms(std::uint16_t e) const
    {
        return {entryTerms_.data() + entryTermsStart_[e], entryTermsCount_[e]};
    }

private:
    // The literals that can form a group, the letters (bits 0 to 51). The
    // constants "0" and "1" are no literals: a term reduced to "1" (all its
    // literals taken by groups) stays in its group as it is and never forms
    // a group again, which is what keeps the grouping finite.
    static constexpr std::uint64_t LiteralBits = (std::uint64_t{1} << 52) - 1;

    // Where c first stands in the term, which holds it.
    static std::size_t IndexOf(const CompactTerm& term, char c)
    {
        std::size_t at = 0;
        while (term.chars[at] != c) ++at;
        return at;
    }

    // Deleting the last literal of a term leaves the product 1, not an empty
    // entry: an empty entry would drop the term from the sum.
    void EraseLiteral(std::size_t t, std::size_t index)
    {
        CompactTerm& term = terms_[t];
        const std::uint64_t bit = literals::Bit(term.chars[index]);
        term.EraseAt(index);
        if (term.Empty()) {
            term = CompactTerm::FromText("1");
            masks_[t] = literals::Bit('1');
        } else {
            // A term that holds each literal once just loses the literal's
            // bit; another may hold it again further on.
            masks_[t] = repeats_[t] ? literals::Mask(term) : masks_[t] & ~bit;
        }
    }

    // Level 0: one group of every term.
    void StartWithAllTerms()
    {
        groupCount_ = terms_.count == 0 ? 0 : 1;
        groupStart_[0] = 0;
        groupSize_[0] = terms_.count;
        groupEntry_[0] = 0;
        active_ = TermSet{};
        for (std::size_t t = 1; t <= terms_.count; ++t) {
            members_[t - 1] = static_cast<std::uint16_t>(t);
            groupOf_[t] = 0;
            active_.Set(t);
        }
    }

    // The entries from firstEntry on become the groups of the next level,
    // each with its terms in rising order; the entries' terms are also kept
    // for the writing.
    void TakeEntriesAsGroups(std::uint16_t firstEntry)
    {
        groupCount_ = 0;
        active_ = TermSet{};
        std::uint16_t size = 0;
        for (std::uint16_t e = firstEntry; e <= factors_.count; ++e) {
            const std::size_t g = groupCount_++;
            groupStart_[g] = size;
            groupEntry_[g] = e;
            entryTermsStart_[e] = entryTermsSize_;
            const TermSet& terms = factors_[e].terms;
            for (std::size_t t = terms.FindNext(0); t < TermSet::Size; t = terms.FindNext(t)) {
                members_[size++] = static_cast<std::uint16_t>(t);
                entryTerms_[entryTermsSize_++] = static_cast<std::uint16_t>(t);
                groupOf_[t] = static_cast<std::uint16_t>(g);
                active_.Set(t);
            }
            groupSize_[g] = static_cast<std::uint16_t>(size - groupStart_[g]);
            entryTermsCount_[e] = groupSize_[g];
        }
    }

    // The entry of literal c at this level in group g, made when there is
    // none; 0 when a new one would be needed and the table is full. Each
    // group keeps its entries by literal, so that none is searched for.
    std::uint16_t EntryFor(std::uint8_t level, char c, std::size_t g)
    {
        std::uint16_t& entry = entryOf_[g][literals::Index(c)];
        if (entry != 0) return entry;
        if (factors_.count == FactorTableSize) return 0;
        ++factors_.count;
        factors_[factors_.count] = FactorEntry{c, {}, level};
        entryParent_[factors_.count] = groupEntry_[g];
        entry = factors_.count;
        return entry;
    }

    // Each term not yet grouped at this level offers its literals in order;
    // the first one that other ungrouped terms of its group share forms a
    // group of them all, and the literal leaves every member. A group's
    // member list holds its ungrouped terms, and only them.
    bool FormGroups(std::uint8_t level)
    {
        for (std::size_t g = 0; g < groupCount_; ++g) {
            entryOf_[g].fill(0);
            shared_[g] = SharedLiterals(g);
        }
        bool formed = false;
        // A term grouped leaves the active set, so the walk passes it over.
        for (std::size_t i = active_.FindNext(0); i < TermSet::Size; i = active_.FindNext(i)) {
            const std::size_t group = groupOf_[i];
            const std::uint64_t offered = masks_[i] & shared_[group] & LiteralBits;
            if (offered == 0) continue;  // i alone holds each of its literals
            const CompactTerm& term = terms_[i];
            std::size_t l = 0;
            while ((literals::Bit(term.chars[l]) & offered) == 0) ++l;
            const char c = term.chars[l];
            const std::uint16_t entry = EntryFor(level, c, group);
            if (entry == 0) continue;  // table full: no further group
            const std::size_t holders = SplitGroup(group, i, c);
            if constexpr (Noting) {
                const std::string change = FactoringChange(c, i, holders);
                Join(entry, i, l, c, holders);
                recorder_->Step(GreedyLaw::Factoring, change, Snapshot());
            } else {
                Join(entry, i, l, c, holders);
            }
            formed = true;
        }
        return formed;
    }

    // Term i and its holders join the entry, each losing literal c (the
    // one at place l of term i).
    void Join(std::uint16_t entry, std::size_t i, std::size_t l, char c, std::size_t holders)
    {
        for (std::size_t h = 0; h < holders; ++h) {
            const std::size_t j = holders_[h];
            factors_[entry].terms.Set(j);
            active_.Reset(j);
            EraseLiteral(j, IndexOf(terms_[j], c));
        }
        factors_[entry].terms.Set(i);
        EraseLiteral(i, l);
    }

    // Takes term i and the other ungrouped members of group g that hold c out
    // of its member list; those others go, in rising order, to holders_. The
    // members that stay give the group's shared literals anew. Without a
    // branch on each member's literal, which is as likely one way as the other.
    std::size_t SplitGroup(std::size_t g, std::size_t i, char c)
    {
        const std::uint64_t bit = literals::Bit(c);
        std::uint16_t* const list = members_.data() + groupStart_[g];
        std::size_t kept = 0;
        std::size_t holders = 0;
        std::uint64_t once = 0;
        std::uint64_t twice = 0;
        for (std::size_t m = 0; m < groupSize_[g]; ++m) {
            const std::uint16_t j = list[m];
            const std::uint64_t mask = masks_[j];
            const bool holds = (mask & bit) != 0;  // i among them: it leaves the list too
            const bool stays = !holds;
            holders_[holders] = j;
            holders += static_cast<std::size_t>(holds && j != i);
            list[kept] = j;
            kept += static_cast<std::size_t>(stays);
            const std::uint64_t counted = mask & (std::uint64_t{0} - static_cast<std::uint64_t>(stays));
            twice |= once & counted;
            once |= counted;
        }
        groupSize_[g] = static_cast<std::uint16_t>(kept);
        shared_[g] = twice;
        return holders;
    }

    // The literals that at least two of group g's members hold.
    std::uint64_t SharedLiterals(std::size_t g) const
    {
        std::uint64_t once = 0;
        std::uint64_t twice = 0;
        for (std::size_t m = groupStart_[g]; m < groupStart_[g] + groupSize_[g]; ++m) {
            const std::uint64_t mask = masks_[members_[m]];
            twice |= once & mask;
            once |= mask;
        }
        return twice;
    }

    // Inside the entry that became group g, a one-literal term s removes the
    // opposite literal from the other terms (X + /X.Y = X + Y), until stable.
    // Only the entry's own terms change, so each entry is done on its own.
    void ApplyOpposites(std::size_t g)
    {
        const std::uint16_t* const list = members_.data() + groupStart_[g];
        const std::size_t size = groupSize_[g];
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t a = 0; a < size; ++a) {
                const std::size_t j = list[a];
                if (terms_[j].length != 1) continue;
                const char s = terms_[j].chars[0];
                for (std::size_t b = 0; b < size; ++b) {
                    if (b != a) changed = RemoveOpposite(list[b], s) || changed;
                }
            }
        }
    }

    // Deletes from term l the first literal of s's variable when it is the
    // opposite of s.
    bool RemoveOpposite(std::size_t l, char s)
    {
        const CompactTerm& other = terms_[l];
        for (std::size_t at = 0; at < other.length; ++at) {
            if (VariableOf(other.chars[at]) != VariableOf(s)) continue;
            if (other.chars[at] == s) return false;
            if constexpr (Noting) {
                const CompactTerm was = other;
                EraseLiteral(l, at);
                NoteOpposite(s, was, l);
            } else {
                EraseLiteral(l, at);
            }
            return true;
        }
        return false;
    }

    // "X.Y+X.Z=X.(Y+Z)": the terms of the group about to form, and what is
    // left of each once c is taken out ("1" for a term that had only c).
    std::string FactoringChange(char c, std::size_t i, std::size_t holders) const
    {
        std::vector<std::size_t> members(holders_.begin(), holders_.begin() + holders);
        members.push_back(i);
        std::sort(members.begin(), members.end());
        std::string before;
        std::string inside;
        for (const std::size_t m : members) {
            CompactTerm rest = terms_[m];
            rest.EraseAt(IndexOf(rest, c));
            if (rest.Empty()) rest = CompactTerm::FromText("1");
            if (!before.empty()) {
                before += '+';
                inside += '+';
            }
            before += StepRecorder::TermText(terms_[m]);
            inside += StepRecorder::TermText(rest);
        }
        return before + "=" + StepRecorder::TermText(CompactTerm::FromText(std::string_view(&c, 1))) + ".(" +
               inside + ")";
    }

    // "X+/X.Y=X+Y" inside a group: s took its opposite out of term l.
    void NoteOpposite(char s, const CompactTerm& was, std::size_t l) const
    {
        const std::string single = StepRecorder::TermText(CompactTerm::FromText(std::string_view(&s, 1)));
        recorder_->Step(GreedyLaw::Opposite,
                        single + "+" + StepRecorder::TermText(was) + "=" + single + "+" +
                            StepRecorder::TermText(terms_[l]),
                        Snapshot());
    }

    // The result the tables would give if the grouping ended here.
    std::string Snapshot() const;

    TermTable& terms_;
    FactorTable& factors_;
    StepRecorder* recorder_;

    std::array<std::uint64_t, TermTableSize + 1> masks_;  // read up to the term count
    // Whether a term holds some literal twice; none comes to, by deleting.
    std::array<bool, TermTableSize + 1> repeats_;
    // The groups of the current level: group g's ungrouped members are
    // members_[groupStart_[g]] on, groupSize_[g] of them, in rising order;
    // groupEntry_[g] is the entry it was formed as (0 at level 0).
    std::size_t groupCount_ = 0;
    std::array<std::uint16_t, TermTableSize> members_;
    std::array<std::uint16_t, FactorTableSize + 1> groupStart_;
    std::array<std::uint16_t, FactorTableSize + 1> groupSize_;
    std::array<std::uint16_t, FactorTableSize + 1> groupEntry_;
    std::array<std::uint16_t, TermTableSize + 1> groupOf_;  // of each active term
    // The terms of the level's groups not grouped yet.
    TermSet active_;
    std::array<std::uint16_t, TermTableSize> holders_;
    std::array<std::uint64_t, FactorTableSize + 1> shared_;                   // per group: SharedLiterals
    std::array<std::array<std::uint16_t, 54>, FactorTableSize + 1> entryOf_;  // per group, by literal
    std::array<std::uint16_t, FactorTableSize + 1> entryParent_{};
    // The terms of each entry: a term joins an entry by losing a literal, so
    // it is in at most as many entries as a term holds literals.
    std::array<std::uint16_t, TermTableSize * CompactTerm::MaxLength> entryTerms_;
    std::uint16_t entryTermsSize_ = 0;
    std::array<std::uint16_t, FactorTableSize + 1> entryTermsStart_;
    std::array<std::uint16_t, FactorTableSize + 1> entryTermsCount_;
};

// Writes the groups and the free terms into a buffer. The groups give each
// entry's parent and terms: the grouping's own lists, or, for a snapshot in
// the middle of the grouping, the tables themselves (TableGroups).
template <typename Groups>
class ResultWriter {
public:
    ResultWriter(TermTable& terms, FactorTable& factors, TermBuffer& buffer, std::uint16_t& count,
                 const Groups& grouping)
        : terms_(terms), factors_(factors), buffer_(buffer), count_(count), grouping_(grouping)
    {
        const auto& entryParents = grouping.EntryParents();
        // A group writes its sub-groups in entry order, each before the first
        // of its own terms whose turn comes while it is unwritten.
        for (std::uint16_t c = factors_.count; c >= 1; --c) {
            if (factors_[c].literal != '\0' && factors_[c].level > 0) {
                nextSibling_[c] = firstChild_[entryParents[c]];
                firstChild_[entryParents[c]] = c;
            }
        }
    }

    void Append(std::string_view cells) { TermBufAppendCells(buffer_, cells, count_); }

    void AppendTerm(const CompactTerm& term)
    {
        // Written in place when the longest term fits; near the end of the
        // buffer, through a copy that keeps only what fits.
        if (count_ + FormattedTermRoom <= TermBufferCapacity) {
            count_ = static_cast<std::uint16_t>(count_ + literals::Format(term, &buffer_[count_ + 1u]));
            return;
        }
        char text[FormattedTermRoom];
        Append(std::string_view(text, literals::Format(term, text)));
    }

    // A group's literal as Format writes a one-literal term: "/a" or "A".
    void AppendLiteral(char c)
    {
        const char text[2] = {'/', c};
        const std::size_t negated = IsAsciiLower(c) ? 1 : 0;
        Append(std::string_view(text + 1 - negated, 1 + negated));
    }

    void RemoveTrailingPlus()
    {
        if (count_ != 0 && buffer_[count_] == '+') --count_;
    }

    // "(" literal ".(" sub-groups and terms joined by "+" "))+"; the terms
    // written are emptied and the entry is freed.
    void WriteFactorGroup(std::uint16_t e)
    {
        if (factors_[e].literal == '\0') return;
        Append("(");
        AppendLiteral(factors_[e].literal);
        Append(".(");
        for (const std::uint16_t t : grouping_.EntryTerms(e)) {
            if (const std::uint16_t sub = FindSubGroup(e); sub != 0) WriteFactorGroup(sub);
            if (!terms_[t].Empty()) {
                AppendTerm(terms_[t]);
                Append("+");
                terms_[t] = CompactTerm{};
            }
        }
        RemoveTrailingPlus();
        Append("))+");
        factors_[e] = FactorEntry{};
    }

private:
    // The lowest sub-group of e not written yet, 0 when none is left.
    std::uint16_t FindSubGroup(std::uint16_t e)
    {
        std::uint16_t c = firstChild_[e];
        while (c != 0 && factors_[c].literal == '\0') c = nextSibling_[c];
        firstChild_[e] = c;  // the written ones are never looked at again
        return c;
    }

    static constexpr std::size_t FormattedTermRoom = 25;  // see literals::Format

    TermTable& terms_;
    FactorTable& factors_;
    TermBuffer& buffer_;
    std::uint16_t& count_;
    const Groups& grouping_;
    std::array<std::uint16_t, FactorTableSize + 1> firstChild_{};
    std::array<std::uint16_t, FactorTableSize + 1> nextSibling_{};
};

// The groups as the tables hold them, while the grouping goes on.
class TableGroups {
public:
    TableGroups(const FactorTable& factors, const std::array<std::uint16_t, FactorTableSize + 1>& parents)
        : factors_(factors), parents_(parents)
    {
    }

    const std::array<std::uint16_t, FactorTableSize + 1>& EntryParents() const { return parents_; }
    std::vector<std::uint16_t> EntryTerms(std::uint16_t e) const
    {
        std::vector<std::uint16_t> terms;
        const TermSet& set = factors_[e].terms;
        for (std::size_t t = set.FindNext(0); t < TermSet::Size; t = set.FindNext(t))
            terms.push_back(static_cast<std::uint16_t>(t));
        return terms;
    }

private:
    const FactorTable& factors_;
    const std::array<std::uint16_t, FactorTableSize + 1>& parents_;
};

// Writes the groups, then the terms left, over the buffer, as the result.
template <typename Groups>
void WriteGroupsAndTerms(TermTable& terms, FactorTable& factors, const Groups& groups, TermBuffer& buffer,
                         std::uint16_t& count)
{
    TermBuffer working;
    std::uint16_t length = 0;
    ResultWriter<Groups> writer(terms, factors, working, length, groups);
    if (factors.count != 0) {
        for (std::uint16_t e = 1; e <= factors.count; ++e) writer.WriteFactorGroup(e);
        PackTermTable(terms);
    }
    for (std::size_t i = 1; i <= terms.count; ++i) {
        writer.AppendTerm(terms[i]);
        writer.Append("+");
    }
    writer.RemoveTrailingPlus();

    // A single group or a single product (no "+" anywhere) loses its outer
    // brackets; the first "+" settles it, most often early on.
    const bool singleGroup = terms.count == 0 && factors.count == 1;
    const auto cells = std::string_view(working.cells.data() + 1, length);
    if (length != 0 && (singleGroup || cells.find('+') == std::string_view::npos)) {
        if (CellClass(working[1]) == CharClass::OpeningBracket) TermBufDelete(working, 1, 1, length);
        if (length != 0 && CellClass(working[length]) == CharClass::ClosingBracket) --length;
    }
    TermBufToUpper(working, length);
    std::copy_n(working.cells.begin() + 1, length, buffer.cells.begin() + 1);
    count = length;
}

template <bool Noting>
std::string Grouping<Noting>::Snapshot() const
{
    TermTable terms = terms_;
    FactorTable factors = factors_;
    TermBuffer buffer;
    std::uint16_t count = 0;
    WriteGroupsAndTerms(terms, factors, TableGroups(factors_, entryParent_), buffer, count);
    return std::string(buffer.cells.data() + 1, count);
}

}  // namespace

void GroupAndWriteTerms(TermTable& terms, FactorTable& factors, TermBuffer& buffer, std::uint16_t& count,
                        StepRecorder* recorder)
{
    if (recorder != nullptr) {
        Grouping<true> grouping(terms, factors, recorder);
        grouping.Run();
        WriteGroupsAndTerms(terms, factors, grouping, buffer, count);
        return;
    }
    Grouping<false> grouping(terms, factors, nullptr);
    grouping.Run();
    WriteGroupsAndTerms(terms, factors, grouping, buffer, count);
}

}  // namespace kalvorin
