// SPDX-License-Identifier: MIT
// MinimizeTerms, second half: the packed terms gathered into nested factor
// groups by the literals they share, the rule X+/X.Y = X+Y inside each group,
// and the result text written back.
#include <algorithm>
#include <bit>
#include <vector>

#include "ascii_case.h"
#include "character_class_p.h"
#include "literals_p.h"
#include "minimizer_p.h"

namespace kalvorin {

namespace {

// The constants "0" and "1" are no literals: a term reduced to "1" (all its
// literals taken by groups) stays in its group as it is and never forms a
// group again, which is what keeps the grouping finite.
bool IsLiteral(char c) { return c != '0' && c != '1'; }

template <typename Visit>
void ForEachTerm(const TermSet& terms, Visit visit)
{
    for (std::size_t t = terms.FindNext(0); t < TermSet::Size; t = terms.FindNext(t)) visit(t);
}

// A literal's variable, so that b and B compare equal.
char VariableOf(char c) { return AsciiUpper(c); }

// The grouping's working view of the terms: their literal masks, and for each
// entry the level-(k-1) entry it was formed in. Each term is in at most one
// entry per level, so "in the same parent group" is "has the same parent".
class Grouping {
public:
    Grouping(TermTable& terms, FactorTable& factors) : terms_(terms), factors_(factors)
    {
        for (std::size_t t = 1; t <= terms_.count; ++t) masks_[t] = literals::Mask(terms_[t]);
    }

    void Run()
    {
        factors_.count = 0;
        for (std::uint8_t level = 0;; ++level) {
            if (level > 0) FindParents(level - 1);
            // Without a group at the level above, no two terms share a parent
            // and no deeper level can form anything: the grouping is over.
            if (!FormGroups(level) && level > 0) break;
            ApplyOpposites(level);
            if (level + 1 > factors_.count) break;
        }
    }

    // The entry each entry of a deeper level was formed in.
    const std::array<std::uint16_t, FactorTableSize + 1>& EntryParents() const { return entryParent_; }

private:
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
        term.EraseAt(index);
        if (term.Empty()) term = CompactTerm::FromText("1");
        masks_[t] = literals::Mask(term);
    }

    void FindParents(std::uint8_t parentLevel)
    {
        parents_.fill(0);
        for (std::uint16_t e = 1; e <= factors_.count; ++e) {
            if (factors_[e].literal == '\0' || factors_[e].level != parentLevel) continue;
            ForEachTerm(factors_[e].terms, [&](std::size_t t) { parents_[t] = e; });
        }
    }

    // The entry of literal c at this level in t's parent group (group g of
    // the level), made when there is none; 0 when a new one would be needed
    // and the table is full. Each group keeps its entries by literal, so that
    // none is searched for.
    std::uint16_t EntryFor(std::uint8_t level, char c, std::size_t t, std::size_t g)
    {
        std::uint16_t& entry = entryOf_[g][literals::Index(c)];
        if (entry != 0) return entry;
        if (factors_.count == FactorTableSize) return 0;
        ++factors_.count;
        factors_[factors_.count] = FactorEntry{c, {}, level};
        entryParent_[factors_.count] = level == 0 ? 0 : parents_[t];
        entry = factors_.count;
        return entry;
    }

    // Each term not yet grouped at this level offers its literals in order;
    // the first one that other ungrouped terms of its parent group share forms
    // a group of them all, and the literal leaves every member.
    bool FormGroups(std::uint8_t level)
    {
        const std::size_t groups = SortIntoParentGroups(level);
        for (std::size_t g = 0; g < groups; ++g) {
            entryOf_[g].fill(0);
            shared_[g] = SharedLiterals(g);
        }

        TermSet grouped;
        bool formed = false;
        for (std::size_t a = 0; a < activeCount_; ++a) {
            const std::size_t i = active_[a];
            if (grouped[i]) continue;
            const std::size_t group = groupOf_[i];
            const CompactTerm& term = terms_[i];
            for (std::size_t l = 0; l < term.length; ++l) {
                const char c = term.chars[l];
                if (!IsLiteral(c) || (shared_[group] & literals::Bit(c)) == 0) continue;  // i alone holds it
                const std::uint16_t entry = EntryFor(level, c, i, group);
                if (entry == 0) break;  // table full: no further group
                // The members that stay ungrouped give the group's shared
                // literals anew on the way.
                std::uint64_t once = 0;
                std::uint64_t twice = 0;
                for (std::size_t m = memberStart_[group]; m < memberStart_[group + 1]; ++m) {
                    const std::size_t j = members_[m];
                    if (j == i || grouped[j]) continue;
                    if ((masks_[j] & literals::Bit(c)) == 0) {
                        twice |= once & masks_[j];
                        once |= masks_[j];
                        continue;
                    }
                    factors_[entry].terms.Set(j);
                    grouped.Set(j);
                    EraseLiteral(j, IndexOf(terms_[j], c));
                }
                factors_[entry].terms.Set(i);
                grouped.Set(i);
                EraseLiteral(i, l);
                shared_[group] = twice;
                formed = true;
                break;
            }
        }
        return formed;
    }

    // The literals that at least two of group g's members hold.
    std::uint64_t SharedLiterals(std::size_t g) const
    {
        std::uint64_t once = 0;
        std::uint64_t twice = 0;
        for (std::size_t m = memberStart_[g]; m < memberStart_[g + 1]; ++m) {
            const std::uint64_t mask = masks_[members_[m]];
            twice |= once & mask;
            once |= mask;
        }
        return twice;
    }

    // Level 0 has one group of all the terms; a deeper level has one per
    // entry of the level above. The members of group g, in rising order, are
    // members_[memberStart_[g]] up to memberStart_[g + 1]; the terms in any
    // group, in rising order, are active_[0] up to active_[activeCount_]
    // (deep levels hold few of them). Returns the number of groups.
    std::size_t SortIntoParentGroups(std::uint8_t level)
    {
        std::array<std::uint16_t, FactorTableSize + 1> dense{};
        std::size_t groups = 0;
        memberStart_.fill(0);
        activeCount_ = 0;
        for (std::size_t t = 1; t <= terms_.count; ++t) {
            const std::uint16_t parent = level == 0 ? 1 : parents_[t];
            if (parent == 0) {
                groupOf_[t] = NoGroup;
                continue;
            }
            active_[activeCount_++] = static_cast<std::uint16_t>(t);
            if (dense[parent] == 0) dense[parent] = static_cast<std::uint16_t>(++groups);
            groupOf_[t] = static_cast<std::uint16_t>(dense[parent] - 1);
            ++memberStart_[groupOf_[t] + 1];
        }
        for (std::size_t g = 1; g <= groups; ++g) memberStart_[g] += memberStart_[g - 1];
        auto filled = memberStart_;
        for (std::size_t a = 0; a < activeCount_; ++a) members_[filled[groupOf_[active_[a]]]++] = active_[a];
        return groups;
    }

    // Inside each group of the level, a one-literal term s removes the
    // opposite literal from the other terms (X + /X.Y = X + Y), until stable.
    void ApplyOpposites(std::uint8_t level)
    {
        std::vector<std::size_t> members;
        for (bool changed = true; changed;) {
            changed = false;
            for (std::uint16_t e = 1; e <= factors_.count; ++e) {
                if (factors_[e].literal == '\0' || factors_[e].level != level) continue;
                members.clear();
                ForEachTerm(factors_[e].terms, [&](std::size_t t) { members.push_back(t); });
                for (std::size_t j : members) {
                    if (terms_[j].length != 1) continue;
                    const char s = terms_[j].chars[0];
                    for (std::size_t l : members) {
                        if (l != j) changed = RemoveOpposite(l, s) || changed;
                    }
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
            EraseLiteral(l, at);
            return true;
        }
        return false;
    }

    static constexpr std::uint16_t NoGroup = 0xFFFF;

    TermTable& terms_;
    FactorTable& factors_;

    std::array<std::uint64_t, TermTableSize + 1> masks_{};
    std::array<std::uint16_t, TermTableSize + 1> parents_{};
    std::array<std::uint16_t, TermTableSize + 1> groupOf_{};
    std::array<std::uint16_t, TermTableSize + 1> members_{};
    std::array<std::uint16_t, FactorTableSize + 2> memberStart_{};
    std::array<std::uint16_t, TermTableSize> active_{};
    std::size_t activeCount_ = 0;
    std::array<std::uint64_t, FactorTableSize + 1> shared_;                   // per group: SharedLiterals
    std::array<std::array<std::uint16_t, 54>, FactorTableSize + 1> entryOf_;  // per group, by literal
    std::array<std::uint16_t, FactorTableSize + 1> entryParent_{};
};

// Writes the groups and the free terms into a buffer.
class ResultWriter {
public:
    ResultWriter(TermTable& terms, FactorTable& factors, TermBuffer& buffer, std::uint16_t& count,
                 const std::array<std::uint16_t, FactorTableSize + 1>& entryParents)
        : terms_(terms), factors_(factors), buffer_(buffer), count_(count)
    {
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
        char text[32];
        Append(std::string_view(text, literals::Format(term, text)));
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
        AppendTerm(CompactTerm::FromText(std::string_view(&factors_[e].literal, 1)));
        Append(".(");
        ForEachTerm(factors_[e].terms, [&](std::size_t t) {
            if (const std::uint16_t sub = FindSubGroup(e); sub != 0) WriteFactorGroup(sub);
            if (!terms_[t].Empty()) {
                AppendTerm(terms_[t]);
                Append("+");
                terms_[t] = CompactTerm{};
            }
        });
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

    TermTable& terms_;
    FactorTable& factors_;
    TermBuffer& buffer_;
    std::uint16_t& count_;
    std::array<std::uint16_t, FactorTableSize + 1> firstChild_{};
    std::array<std::uint16_t, FactorTableSize + 1> nextSibling_{};
};

}  // namespace

void GroupAndWriteTerms(TermTable& terms, FactorTable& factors, TermBuffer& buffer, std::uint16_t& count)
{
    Grouping grouping(terms, factors);
    grouping.Run();

    TermBuffer working;
    std::uint16_t length = 0;
    ResultWriter writer(terms, factors, working, length, grouping.EntryParents());
    if (factors.count != 0) {
        for (std::uint16_t e = 1; e <= factors.count; ++e) writer.WriteFactorGroup(e);
        PackTermTable(terms);
    }
    for (std::size_t i = 1; i <= terms.count; ++i) {
        writer.AppendTerm(terms[i]);
        writer.Append("+");
    }
    writer.RemoveTrailingPlus();

    // A single group or a single product loses its outer brackets.
    const bool singleGroup = terms.count == 0 && factors.count == 1;
    if (length != 0 && (singleGroup || TermBufCountTerms(working, length) < 2)) {
        if (CellClass(working[1]) == CharClass::OpeningBracket) TermBufDelete(working, 1, 1, length);
        if (length != 0 && CellClass(working[length]) == CharClass::ClosingBracket) --length;
    }
    TermBufToUpper(working, length);
    std::copy_n(working.cells.begin() + 1, length, buffer.cells.begin() + 1);
    count = length;
}

}  // namespace kalvorin
