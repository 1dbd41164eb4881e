// SPDX-License-Identifier: MIT
// MinimizeTerms, first half: the terms taken out of the buffer, then merged,
// absorbed and deduplicated pass after pass.
#include <algorithm>
#include <bit>

#include "minimizer.h"

namespace kalvorin {

std::array<CompactTerm, TermTableSize + 1> TermTable{};
std::uint16_t TermCount = 0;

CompactTerm CompactTerm::FromText(std::string_view text)
{
    CompactTerm term;
    term.length = static_cast<std::uint8_t>(std::min(text.size(), MaxLength));
    std::copy_n(text.data(), term.length, term.chars.data());
    return term;
}

void CompactTerm::EraseAt(std::size_t index)
{
    for (std::size_t k = index; k + 1 < length; ++k) chars[k] = chars[k + 1];
    --length;
}

CompactTerm TermToCompact(std::string_view termCells)
{
    CompactTerm term;
    bool negated = false;
    for (char c : termCells) {
        if (term.length == CompactTerm::MaxLength) break;
        if (c == '/' || c == '!') {
            negated = true;
        } else if (c == '0' || c == '1') {
            term.chars[term.length++] = c;
        } else if (c >= 'A' && c <= 'Z') {
            term.chars[term.length++] = negated ? static_cast<char>(c + 32) : c;
            negated = false;
        }
    }
    return term;
}

std::string CompactToTerm(const CompactTerm& term)
{
    std::string text = "(";
    for (std::size_t k = 0; k < term.length; ++k) {
        const char c = term.chars[k];
        if (c >= 'a' && c <= 'z') text += '/';
        text += c;
        if (k + 1 < term.length) text += '.';
    }
    text += ')';
    if (text.find('.') == std::string::npos) text = text.substr(1, text.size() - 2);
    return text;
}

bool TermContained(const CompactTerm& p, const CompactTerm& q, char c)
{
    CompactTerm rest = q;
    for (char x : p.View()) {
        const std::size_t at = rest.View().find(x);
        if (at == std::string_view::npos) return false;
        rest.EraseAt(at);
    }
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    const bool cIsRest = rest.length == 1 && rest.chars[0] == c;
    if (!cIsRest && rest.length == 1 && rest.chars[0] == upper) return true;
    return c == '\0';
}

bool MergeTermPair(std::size_t i, std::size_t j, bool changedSoFar)
{
    const CompactTerm a = TermTable[i];
    const CompactTerm b = TermTable[j];
    if (a.length > b.length) {
        if (TermContained(b, a, '\0')) TermTable[i] = CompactTerm{};  // X.Y + X = X
    } else if (a.length < b.length) {
        if (TermContained(a, b, '\0')) TermTable[j] = CompactTerm{};  // X + X.Y = X
    } else if (a == b) {
        TermTable[j] = CompactTerm{};
    } else {
        // X./Y + X.Y = X, found only from the term that holds the negated literal.
        for (std::size_t k = 0; k < a.length; ++k) {
            CompactTerm r = a;
            if (a.length > 1) r.EraseAt(k);
            if (TermContained(r, b, a.chars[k])) {
                TermTable[i] = r;
                TermTable[j] = CompactTerm{};
                break;
            }
        }
    }
    return changedSoFar || !(TermTable[i] == a) || !(TermTable[j] == b);
}

void PackTermTable()
{
    std::uint16_t kept = 0;
    for (std::size_t i = 1; i <= TermCount; ++i) {
        if (!TermTable[i].Empty()) TermTable[++kept] = TermTable[i];
    }
    TermCount = kept;
}

namespace {

// One bit per character a compact term can hold: A-Z, a-z, 0, 1.
std::uint64_t LiteralBit(char c)
{
    if (c >= 'A' && c <= 'Z') return std::uint64_t{1} << (c - 'A');
    if (c >= 'a' && c <= 'z') return std::uint64_t{1} << (26 + c - 'a');
    return std::uint64_t{1} << (c == '0' ? 52 : 53);
}

std::uint64_t LiteralMask(const CompactTerm& term)
{
    std::uint64_t mask = 0;
    for (char c : term.View()) mask |= LiteralBit(c);
    return mask;
}

// A necessary condition for MergeTermPair to change anything, read off the
// sets of characters: absorption needs one set inside the other, a duplicate
// or a merge needs the sets to differ in at most one variable's two forms.
// Most pairs fail it, so the exact rules run on few of them.
bool MayMerge(std::uint64_t maskA, std::uint8_t lengthA, std::uint64_t maskB, std::uint8_t lengthB)
{
    if (lengthA > lengthB) return (maskB & ~maskA) == 0;
    if (lengthA < lengthB) return (maskA & ~maskB) == 0;
    return std::popcount(maskA ^ maskB) <= 2;
}

void RunMergePasses()
{
    std::array<std::uint64_t, TermTableSize + 1> masks{};
    for (std::size_t i = 1; i <= TermCount; ++i) masks[i] = LiteralMask(TermTable[i]);

    bool changed = true;
    while (changed) {
        changed = false;
        for (std::size_t i = 1; i <= TermCount; ++i) {
            // Entry i is read afresh before every pair: once merged it goes on in
            // its new form, once emptied it takes part in no further pair.
            for (std::size_t j = 1; j <= TermCount && !TermTable[i].Empty(); ++j) {
                if (j == i || TermTable[j].Empty()) continue;
                if (!MayMerge(masks[i], TermTable[i].length, masks[j], TermTable[j].length)) continue;
                changed = MergeTermPair(i, j, changed);
                masks[i] = LiteralMask(TermTable[i]);
                masks[j] = LiteralMask(TermTable[j]);
            }
        }
    }
}

// Splits the sum at its "+" cells into TermTable; false when it holds more
// terms than the table can take.
bool TakeTermsOut(const TermBuffer& buffer, std::uint16_t count)
{
    TermCount = 0;
    std::size_t start = 1;
    for (std::size_t p = 1; p <= count + 1u; ++p) {
        if (p <= count && buffer[p] != '+') continue;
        if (TermCount == TermTableSize) return false;
        TermTable[++TermCount] = TermToCompact(std::string_view(&buffer.cells[start], p - start));
        start = p + 1;
    }
    return true;
}

}  // namespace

void MinimizeTerms(TermBuffer& buffer, std::uint16_t& count)
{
    TermTable.fill(CompactTerm{});
    TermCount = 0;
    FactorTable.fill(FactorEntry{});
    FactorCount = 0;
    if (count == 0) return;  // an empty sum comes back unchanged

    if (!TakeTermsOut(buffer, count)) {
        // More terms than the table holds (never from a truth table, whose
        // smaller sum has at most 128): the sum stays as it is, folded.
        TermBufToUpper(buffer, count);
        return;
    }
    RunMergePasses();
    PackTermTable();
    GroupTerms();
    WriteMinimizedTerms(buffer, count);
}

}  // namespace kalvorin
