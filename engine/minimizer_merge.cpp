// SPDX-License-Identifier: MIT
// MinimizeTerms, first half: the terms taken out of the buffer, then merged,
// absorbed and deduplicated pass after pass.
#include <algorithm>
#include <bit>

#include "minimizer.h"
#include "minimizer_literals.h"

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
    for (const char c : termCells) {
        if (c >= 'A' && c <= 'Z') {
            term.chars[term.length++] = negated ? static_cast<char>(c + 32) : c;
            negated = false;
        } else if (c == '/' || c == '!') {
            negated = true;
        } else if (c == '0' || c == '1') {
            term.chars[term.length++] = c;
        } else {
            continue;
        }
        if (term.length == CompactTerm::MaxLength) break;
    }
    return term;
}

namespace literals {

std::size_t Format(const CompactTerm& term, char* out)
{
    std::size_t length = 0;
    out[length++] = '(';
    for (std::size_t k = 0; k < term.length; ++k) {
        const char c = term.chars[k];
        if (c >= 'a' && c <= 'z') out[length++] = '/';
        out[length++] = c;
        if (k + 1 < term.length) out[length++] = '.';
    }
    out[length++] = ')';
    // One literal (or none) has no "." and stands without brackets.
    if (term.length <= 1) {
        for (std::size_t k = 1; k + 1 < length; ++k) out[k - 1] = out[k];
        length -= 2;
    }
    return length;
}

}  // namespace literals

std::string CompactToTerm(const CompactTerm& term)
{
    char text[32];
    return std::string(text, literals::Format(term, text));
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

namespace {

bool HasRepeats(const CompactTerm& term, std::uint64_t mask)
{
    return static_cast<std::size_t>(std::popcount(mask)) != term.length;
}

// MergeTermPair for two terms that hold each character once, as row terms
// and everything made from them do: the rules then read off the masks.
void MergeDistinctLiterals(std::size_t i, std::size_t j, std::uint64_t maskA, std::uint64_t maskB)
{
    const CompactTerm& a = TermTable[i];
    const CompactTerm& b = TermTable[j];
    if (a.length > b.length) {
        if ((maskB & ~maskA) == 0) TermTable[i] = CompactTerm{};
    } else if (a.length < b.length) {
        if ((maskA & ~maskB) == 0) TermTable[j] = CompactTerm{};
    } else if (a == b) {
        TermTable[j] = CompactTerm{};
    } else if (a.length > 1) {
        // b must be a with one small letter of a turned into its capital
        // (two opposite one-literal terms never merge).
        for (std::size_t k = 0; k < a.length; ++k) {
            const char c = a.chars[k];
            if (c < 'a' || c > 'z') continue;
            if ((maskA ^ maskB) == (literals::Bit(c) | literals::Bit(static_cast<char>(c - 32)))) {
                TermTable[i].EraseAt(k);
                TermTable[j] = CompactTerm{};
                return;
            }
        }
    }
}

void MergeAnyLiterals(std::size_t i, std::size_t j)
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
}

}  // namespace

bool MergeTermPair(std::size_t i, std::size_t j, bool changedSoFar)
{
    const std::uint8_t lengthI = TermTable[i].length;
    const std::uint8_t lengthJ = TermTable[j].length;
    const std::uint64_t maskA = literals::Mask(TermTable[i]);
    const std::uint64_t maskB = literals::Mask(TermTable[j]);
    if (HasRepeats(TermTable[i], maskA) || HasRepeats(TermTable[j], maskB)) {
        MergeAnyLiterals(i, j);
    } else {
        MergeDistinctLiterals(i, j, maskA, maskB);
    }
    // Every change shortens or empties an entry.
    return changedSoFar || TermTable[i].length != lengthI || TermTable[j].length != lengthJ;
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

// A necessary condition for MergeTermPair to change anything, read off the
// sets of characters: absorption needs one set inside the other; a duplicate
// or a merge needs sets that differ in at most two characters. Most pairs
// fail it, so the exact rules run on few of them.
bool MayMerge(std::uint64_t maskA, std::uint8_t lengthA, std::uint64_t maskB, std::uint8_t lengthB)
{
    if (lengthA > lengthB) return (maskB & ~maskA) == 0;
    if (lengthA < lengthB) return (maskA & ~maskB) == 0;
    std::uint64_t difference = maskA ^ maskB;
    difference &= difference - 1;
    difference &= difference - 1;
    return difference == 0;
}

// The merge passes, without the pairs that cannot act. A pair examined in
// the previous pass does the same nothing again unless one of its entries
// has changed since, so after the first pass a row only looks at the entries
// that changed lately. Every change is stamped with the position of its pair
// in the sequence of all pairs of all passes.
class MergePasses {
public:
    MergePasses()
        : stride_(TermCount + 1u), passSize_(std::uint64_t{stride_} * stride_)
    {
        for (std::size_t i = 1; i <= TermCount; ++i) Refresh(i);
    }

    void Run()
    {
        for (bool changed = true; changed; ++pass_) {
            changed = false;
            lateThisPass_.reset();
            for (std::size_t i = 1; i <= TermCount; ++i) {
                if (!TermTable[i].Empty()) changed = Row(i, changed);
            }
            lateLastPass_ = lateThisPass_;
        }
    }

private:
    std::uint64_t Tick(std::uint64_t pass, std::size_t i, std::size_t j) const
    {
        return (pass + 1) * passSize_ + i * stride_ + j;
    }

    void Refresh(std::size_t e)
    {
        masks_[e] = literals::Mask(TermTable[e]);
        lengths_[e] = TermTable[e].length;
    }

    // One pair; stamps what it changed.
    bool Pair(std::size_t i, std::size_t j, bool changed)
    {
        if (j == i || TermTable[j].Empty()) return changed;
        if (!MayMerge(masks_[i], lengths_[i], masks_[j], lengths_[j])) return changed;
        const std::uint8_t lengthI = lengths_[i];
        const std::uint8_t lengthJ = lengths_[j];
        const bool result = MergeTermPair(i, j, changed);
        for (std::size_t e : {i, j}) {
            Refresh(e);
            if (lengths_[e] != (e == i ? lengthI : lengthJ)) {
                changedAt_[e] = Tick(pass_, i, j);
                lateThisPass_.set(e);
            }
        }
        return result;
    }

    bool Row(std::size_t i, bool changed)
    {
        // Entries only ever shrink, so a change always shows in the length.
        const std::uint64_t rowStart = pass_ == 0 ? 0 : Tick(pass_ - 1, i, 0);
        std::size_t j = 1;
        if (pass_ > 0 && changedAt_[i] < rowStart) {
            // Entry i is as it was: only the pairs with an entry changed
            // since the previous pass looked at them can act.
            const std::uint8_t lengthI = lengths_[i];
            const std::bitset<TermTableSize + 1> late = lateLastPass_ | lateThisPass_;
            for (j = late._Find_next(0); j <= TermCount; j = late._Find_next(j)) {
                if (changedAt_[j] >= Tick(pass_ - 1, i, j)) changed = Pair(i, j, changed);
                if (TermTable[i].Empty()) return changed;
                if (lengths_[i] != lengthI) break;  // i changed: every later pair counts
            }
            if (j > TermCount) return changed;
            ++j;
        }
        for (; j <= TermCount && !TermTable[i].Empty(); ++j) changed = Pair(i, j, changed);
        return changed;
    }

    std::uint32_t stride_;
    std::uint64_t passSize_;
    std::uint64_t pass_ = 0;
    std::array<std::uint64_t, TermTableSize + 1> masks_{};
    std::array<std::uint8_t, TermTableSize + 1> lengths_{};
    std::array<std::uint64_t, TermTableSize + 1> changedAt_{};
    std::bitset<TermTableSize + 1> lateLastPass_;
    std::bitset<TermTableSize + 1> lateThisPass_;
};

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
    MergePasses().Run();
    PackTermTable();
    GroupAndWriteTerms(buffer, count);
}

}  // namespace kalvorin
