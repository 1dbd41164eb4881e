// SPDX-License-Identifier: MIT
// MinimizeTerms, second half: the packed terms gathered into nested factor
// groups by the literals they share, the rule X+/X.Y = X+Y inside each group,
// and the result text written back.
#include <algorithm>

#include "equation_text.h"
#include "minimizer.h"

namespace kalvorin {

std::array<FactorEntry, FactorTableSize + 1> FactorTable{};
std::uint16_t FactorCount = 0;

namespace {

// The constants "0" and "1" are no literals: a term reduced to "1" (all its
// literals taken by groups) stays in its group as it is and never forms a
// group again, which is what keeps the grouping finite.
bool IsLiteral(char c) { return c != '0' && c != '1'; }

// Deleting the last literal of a term leaves the product 1, not an empty
// entry: an empty entry would drop the term from the sum.
void EraseLiteral(CompactTerm& term, std::size_t index)
{
    term.EraseAt(index);
    if (term.Empty()) term = CompactTerm::FromText("1");
}

// The level-(k-1) entry of every term for the grouping at level k: each term
// is in at most one entry per level, so "in the same parent group" is "has
// the same parent entry".
using ParentEntries = std::array<std::uint16_t, TermTableSize + 1>;

ParentEntries ParentsAtLevel(std::uint8_t parentLevel)
{
    ParentEntries parents{};
    for (std::uint16_t e = 1; e <= FactorCount; ++e) {
        if (FactorTable[e].Literal == '\0' || FactorTable[e].Level != parentLevel) continue;
        for (std::size_t t = 1; t <= TermCount; ++t) {
            if (FactorTable[e].Terms[t]) parents[t] = e;
        }
    }
    return parents;
}

bool InSameParentGroup(std::uint8_t level, const ParentEntries& parents, std::size_t a, std::size_t b)
{
    return level == 0 || (parents[a] != 0 && parents[a] == parents[b]);
}

// The entry of literal c at this level in t's parent group, made when there
// is none. 0 when a new one would be needed and the table is full.
std::uint16_t FactorEntryFor(std::uint8_t level, char c, std::size_t t, const ParentEntries& parents)
{
    for (std::uint16_t e = 1; e <= FactorCount; ++e) {
        const FactorEntry& entry = FactorTable[e];
        if (entry.Literal != c || entry.Level != level) continue;
        if (level == 0) return e;
        for (std::size_t m = 1; m <= TermCount; ++m) {
            if (entry.Terms[m] && InSameParentGroup(level, parents, m, t)) return e;
        }
    }
    if (FactorCount == FactorTableSize) return 0;
    ++FactorCount;
    FactorTable[FactorCount] = FactorEntry{c, {}, level};
    return FactorCount;
}

// Step 1 of a level: each term not yet grouped at this level offers its
// literals in order; the first literal that other terms of its parent group
// share forms a group of them all, and the literal leaves every member.
bool FormGroupsAtLevel(std::uint8_t level, const ParentEntries& parents)
{
    std::bitset<TermTableSize + 1> grouped;
    bool formed = false;
    for (std::size_t i = 1; i <= TermCount; ++i) {
        if (grouped[i] || TermTable[i].Empty()) continue;
        if (level > 0 && parents[i] == 0) continue;  // no parent group: nothing to share
        for (std::size_t l = 0; l < TermTable[i].length; ++l) {
            const char c = TermTable[i].chars[l];
            if (!IsLiteral(c)) continue;
            std::uint16_t entry = 0;
            for (std::size_t j = 1; j <= TermCount; ++j) {
                if (j == i || grouped[j] || !InSameParentGroup(level, parents, i, j)) continue;
                const std::size_t at = TermTable[j].View().find(c);
                if (at == std::string_view::npos) continue;
                if (entry == 0) entry = FactorEntryFor(level, c, i, parents);
                if (entry == 0) break;  // table full: this literal forms no group
                FactorTable[entry].Terms.set(j);
                grouped.set(j);
                EraseLiteral(TermTable[j], at);
            }
            if (entry != 0) {
                FactorTable[entry].Terms.set(i);
                grouped.set(i);
                EraseLiteral(TermTable[i], l);
                formed = true;
                break;
            }
        }
    }
    return formed;
}

// Folds a literal to its variable, so that b and B compare equal.
char VariableOf(char c) { return static_cast<char>(FoldCharacter(static_cast<unsigned char>(c))); }

// Step 2 of a level: inside each group, a one-literal term s removes the
// opposite literal from the other terms (X + /X.Y = X + Y), until stable.
void ApplyOppositesAtLevel(std::uint8_t level)
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (std::uint16_t e = 1; e <= FactorCount; ++e) {
            const FactorEntry& entry = FactorTable[e];
            if (entry.Literal == '\0' || entry.Level != level) continue;
            for (std::size_t j = 1; j <= TermCount; ++j) {
                if (!entry.Terms[j] || TermTable[j].length != 1) continue;
                const char s = TermTable[j].chars[0];
                for (std::size_t l = 1; l <= TermCount; ++l) {
                    if (l == j || !entry.Terms[l]) continue;
                    CompactTerm& other = TermTable[l];
                    for (std::size_t at = 0; at < other.length; ++at) {
                        if (VariableOf(other.chars[at]) != VariableOf(s)) continue;
                        if (other.chars[at] != s) {
                            EraseLiteral(other, at);
                            changed = true;
                        }
                        break;
                    }
                }
            }
        }
    }
}

// The lowest entry one level deeper than e that shares a term with it.
std::uint16_t FindSubGroup(std::uint16_t e)
{
    for (std::uint16_t c = 1; c <= FactorCount; ++c) {
        if (c == e || FactorTable[c].Level != FactorTable[e].Level + 1) continue;
        if ((FactorTable[c].Terms & FactorTable[e].Terms).any()) return c;
    }
    return 0;
}

void Append(TermBuffer& buffer, std::uint16_t& count, std::string_view cells)
{
    TermBufAppendCells(buffer, cells, count);
}

void RemoveTrailingPlus(TermBuffer& buffer, std::uint16_t& count)
{
    if (count != 0 && buffer[count] == '+') --count;
}

// "(" literal ".(" sub-groups and terms joined by "+" "))+"; the terms written
// are emptied and the entry is freed.
void WriteFactorGroup(std::uint16_t e, TermBuffer& buffer, std::uint16_t& count)
{
    if (FactorTable[e].Literal == '\0') return;
    Append(buffer, count, "(");
    Append(buffer, count, CompactToTerm(CompactTerm::FromText(std::string_view(&FactorTable[e].Literal, 1))));
    Append(buffer, count, ".(");
    for (std::size_t t = 1; t <= TermCount; ++t) {
        if (!FactorTable[e].Terms[t]) continue;
        if (const std::uint16_t sub = FindSubGroup(e); sub != 0) WriteFactorGroup(sub, buffer, count);
        if (!TermTable[t].Empty()) {
            Append(buffer, count, CompactToTerm(TermTable[t]));
            Append(buffer, count, "+");
            TermTable[t] = CompactTerm{};
        }
    }
    RemoveTrailingPlus(buffer, count);
    Append(buffer, count, "))+");
    FactorTable[e] = FactorEntry{};
}

bool IsOpening(char c) { return c == '(' || c == '[' || c == '{'; }
bool IsClosing(char c) { return c == ')' || c == ']' || c == '}'; }

}  // namespace

void GroupTerms()
{
    FactorCount = 0;
    for (std::uint8_t level = 0;; ++level) {
        const ParentEntries parents = level == 0 ? ParentEntries{} : ParentsAtLevel(level - 1);
        // Without a group at the level above, no two terms share a parent and
        // no deeper level can form anything: the grouping is over.
        if (!FormGroupsAtLevel(level, parents) && level > 0) break;
        ApplyOppositesAtLevel(level);
        if (level + 1 > FactorCount) break;
    }
}

void WriteMinimizedTerms(TermBuffer& buffer, std::uint16_t& count)
{
    TermBuffer working;
    std::uint16_t length = 0;
    if (FactorCount != 0) {
        for (std::uint16_t e = 1; e <= FactorCount; ++e) WriteFactorGroup(e, working, length);
        PackTermTable();
    }
    for (std::size_t i = 1; i <= TermCount; ++i) {
        Append(working, length, CompactToTerm(TermTable[i]));
        Append(working, length, "+");
    }
    RemoveTrailingPlus(working, length);

    // A single group or a single product loses its outer brackets.
    const bool singleGroup = TermCount == 0 && FactorCount == 1;
    if (length != 0 && (singleGroup || TermBufCountTerms(working, length) < 2)) {
        if (IsOpening(working[1])) TermBufDelete(working, 1, 1, length);
        if (length != 0 && IsClosing(working[length])) --length;
    }
    TermBufToUpper(working, length);
    std::copy_n(working.cells.begin() + 1, length, buffer.cells.begin() + 1);
    count = length;
}

}  // namespace kalvorin
