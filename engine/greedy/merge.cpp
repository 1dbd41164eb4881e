// SPDX-License-Identifier: MIT
// MinimizeTerms, first half: the terms taken out of the buffer, then merged,
// absorbed and deduplicated pass after pass.
#include <algorithm>
#include <array>
#include <bit>

#include "ascii_case.h"
#include "alphabet/character_class_p.h"
#include "literals_p.h"
#include "merge_passes_p.h"
#include "minimizer_p.h"
#include "step_recorder_p.h"

namespace kalvorin {

CompactTerm CompactTerm::FromText(std::string_view text)
{
    CompactTerm term;
    term.length = static_cast<std::uint8_t>(std::min(text.size(), MaxLength));
    std::copy_n(text.data(), term.length, term.chars.data());
    return term;
}

void CompactTerm::EraseAt(std::size_t index)
{
    // Every place moves, each from itself or from the next: a fixed loop
    // without branches. The place after the length holds no meaning.
    for (std::size_t k = 0; k + 1 < MaxLength; ++k) chars[k] = k < index ? chars[k] : chars[k + 1];
    --length;
}

CompactTerm TermToCompact(std::string_view termCells)
{
    CompactTerm term;
    bool negated = false;
    for (const char c : termCells) {
        if (IsAsciiUpper(c)) {
            term.chars[term.length++] = negated ? AsciiLower(c) : c;
            negated = false;
        } else if (CellClass(c) == CharClass::Negation) {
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
        out[length] = '/';  // kept for a negated variable only
        length += static_cast<std::size_t>(IsAsciiLower(c));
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
    const char upper = AsciiUpper(c);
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
void MergeDistinctLiterals(TermTable& terms, std::size_t i, std::size_t j, std::uint64_t maskA,
                           std::uint64_t maskB)
{
    const CompactTerm& a = terms[i];
    const CompactTerm& b = terms[j];
    if (a.length > b.length) {
        if ((maskB & ~maskA) == 0) terms[i] = CompactTerm{};
    } else if (a.length < b.length) {
        if ((maskA & ~maskB) == 0) terms[j] = CompactTerm{};
    } else if (a == b) {
        terms[j] = CompactTerm{};
    } else if (a.length > 1) {
        // b must be a with one small letter of a turned into its capital
        // (two opposite one-literal terms never merge).
        for (std::size_t k = 0; k < a.length; ++k) {
            const char c = a.chars[k];
            if (!IsAsciiLower(c)) continue;
            if ((maskA ^ maskB) == (literals::Bit(c) | literals::Bit(AsciiUpper(c)))) {
                terms[i].EraseAt(k);
                terms[j] = CompactTerm{};
                return;
            }
        }
    }
}

void MergeAnyLiterals(TermTable& terms, std::size_t i, std::size_t j)
{
    const CompactTerm a = terms[i];
    const CompactTerm b = terms[j];
    if (a.length > b.length) {
        if (TermContained(b, a, '\0')) terms[i] = CompactTerm{};  // X.Y + X = X
    } else if (a.length < b.length) {
        if (TermContained(a, b, '\0')) terms[j] = CompactTerm{};  // X + X.Y = X
    } else if (a == b) {
        terms[j] = CompactTerm{};
    } else {
        // X./Y + X.Y = X, found only from the term that holds the negated literal.
        for (std::size_t k = 0; k < a.length; ++k) {
            CompactTerm r = a;
            if (a.length > 1) r.EraseAt(k);
            if (TermContained(r, b, a.chars[k])) {
                terms[i] = r;
                terms[j] = CompactTerm{};
                break;
            }
        }
    }
}

}  // namespace

bool MergeTermPair(TermTable& terms, std::size_t i, std::size_t j, bool changedSoFar)
{
    const std::uint8_t lengthI = terms[i].length;
    const std::uint8_t lengthJ = terms[j].length;
    const std::uint64_t maskA = literals::Mask(terms[i]);
    const std::uint64_t maskB = literals::Mask(terms[j]);
    if (HasRepeats(terms[i], maskA) || HasRepeats(terms[j], maskB)) {
        MergeAnyLiterals(terms, i, j);
    } else {
        MergeDistinctLiterals(terms, i, j, maskA, maskB);
    }
    // Every change shortens or empties an entry.
    return changedSoFar || terms[i].length != lengthI || terms[j].length != lengthJ;
}

void PackTermTable(TermTable& terms)
{
    std::uint16_t kept = 0;
    for (std::size_t i = 1; i <= terms.count; ++i) {
        if (!terms[i].Empty()) terms[++kept] = terms[i];
    }
    terms.count = kept;
}

namespace {

// Splits the sum at its "+" cells into TermTable; false when it holds more
// terms than the table can take.
bool TakeTermsOut(TermTable& terms, const TermBuffer& buffer, std::uint16_t count)
{
    terms.count = 0;
    std::size_t start = 1;
    for (std::size_t p = 1; p <= count + 1u; ++p) {
        if (p <= count && buffer[p] != '+') continue;
        if (terms.count == TermTableSize) return false;
        terms[++terms.count] = TermToCompact(std::string_view(&buffer.cells[start], p - start));
        start = p + 1;
    }
    return true;
}

}  // namespace

void Minimizer::Minimize(TermBuffer& buffer, std::uint16_t& count, StepRecorder* recorder)
{
    // Only entries up to the counts are ever read: no clearing needed.
    terms_.count = 0;
    factors_.count = 0;
    if (count == 0) return;  // an empty sum comes back unchanged

    if (!TakeTermsOut(terms_, buffer, count)) {
        // More terms than the table holds (never from a truth table, whose
        // smaller sum has at most 128): the sum stays as it is, folded.
        TermBufToUpper(buffer, count);
        return;
    }
    if (recorder != nullptr) recorder->Start(StepRecorder::SumText(terms_));
    MinimizeTable(buffer, count, recorder);
}

void Minimizer::MinimizeRows(std::string_view names, std::string_view rowValues, char value,
                             TermBuffer& buffer, std::uint16_t& count, StepRecorder* recorder)
{
    factors_.count = 0;
    std::array<std::uint16_t, TermTableSize> rows;  // read up to their count
    std::size_t rowCount = 0;
    // Every row is written and only the matching ones kept: no branch on
    // values that are as likely one as the other.
    for (std::size_t row = 0; row < rowValues.size() && rowCount < rows.size(); ++row) {
        rows[rowCount] = static_cast<std::uint16_t>(row);
        rowCount += static_cast<std::size_t>(rowValues[row] == value);
    }
    MergeRowTerms(names, std::span(rows.data(), rowCount), terms_, recorder);
    GroupAndWriteTerms(terms_, factors_, buffer, count, recorder);
}

void Minimizer::MinimizeTable(TermBuffer& buffer, std::uint16_t& count, StepRecorder* recorder)
{
    RunMergePasses(terms_, recorder);
    PackTermTable(terms_);
    GroupAndWriteTerms(terms_, factors_, buffer, count, recorder);
}

void MinimizeTerms(TermBuffer& buffer, std::uint16_t& count)
{
    Minimizer minimizer;  // default-initialised: the entries' own initialisers, no clearing before them
    minimizer.Minimize(buffer, count);
}

}  // namespace kalvorin
