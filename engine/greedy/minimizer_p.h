// SPDX-License-Identifier: MIT
// MinimizeTerms: the greedy algebraic simplification of a sum of products.
// The terms are taken into a term table, merged (X./Y+X.Y = X), absorbed
// (X+X.Y = X) and deduplicated pass after pass, then gathered into nested
// factor groups by the literals they share, and written back:
//
//   (A./B.C)+(A.B./C)+(A.B.C)   ->   A.(C+B)
//
// The result is always equivalent to the input, not necessarily minimal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "term_buffer_p.h"
#include "term_set_p.h"

namespace kalvorin {

class StepRecorder;

// A product in compact form, one character per literal in the term's order:
// a capital is a variable, its small letter the negated variable, "0" and
// "1" the constants. Length 0 is no term (an entry not in use).
struct CompactTerm {
    static constexpr std::size_t MaxLength = 8;
    std::uint8_t length = 0;
    std::array<char, MaxLength> chars{};

    static CompactTerm FromText(std::string_view text);  // cut to 8 characters
    std::string_view View() const { return {chars.data(), length}; }
    bool Empty() const { return length == 0; }
    // Deletes the character at the index (from 0).
    void EraseAt(std::size_t index);
    friend bool operator==(const CompactTerm& a, const CompactTerm& b) { return a.View() == b.View(); }
};

inline constexpr std::size_t FactorTableSize = 256;

// The terms in work, numbered from 1 (entry 0 unused).
struct TermTable {
    std::array<CompactTerm, TermTableSize + 1> entries{};
    std::uint16_t count = 0;

    CompactTerm& operator[](std::size_t i) { return entries[i]; }
    const CompactTerm& operator[](std::size_t i) const { return entries[i]; }
};

// One factor group: the literal taken out, its member terms and its depth.
struct FactorEntry {
    char literal = '\0';  // code 0: a free entry
    TermSet terms;        // indexed by term number
    std::uint8_t level = 0;
};

// The factor groups, numbered from 1 (entry 0 unused).
struct FactorTable {
    std::array<FactorEntry, FactorTableSize + 1> entries{};
    std::uint16_t count = 0;

    FactorEntry& operator[](std::size_t e) { return entries[e]; }
    const FactorEntry& operator[](std::size_t e) const { return entries[e]; }
};

// The working tables of one simplification; each MinimizeTerms call has its own.
class Minimizer {
public:
    // Replaces the sum in the buffer by its simplified form, in capitals.
    // With a recorder, each step is noted there; the result is the same.
    void Minimize(TermBuffer& buffer, std::uint16_t& count, StepRecorder* recorder = nullptr);
    // Writes over the buffer what Minimize gives for the sum of the row terms
    // of the rows whose value is `value`: the truth table's way in, without
    // writing the terms as text and reading them back. `names` are the
    // variables in table order, in capitals; `rowValues` one value per row,
    // row 0 (all variables 0) first; at most TermTableSize rows match.
    void MinimizeRows(std::string_view names, std::string_view rowValues, char value, TermBuffer& buffer,
                      std::uint16_t& count, StepRecorder* recorder = nullptr);

    const TermTable& Terms() const { return terms_; }
    const FactorTable& Factors() const { return factors_; }

private:
    void MinimizeTable(TermBuffer& buffer, std::uint16_t& count, StepRecorder* recorder);

    TermTable terms_;
    FactorTable factors_;
};

// Replaces the sum in the buffer by its simplified form, in capitals.
void MinimizeTerms(TermBuffer& buffer, std::uint16_t& count);

// (/A.B./C) -> aBc
CompactTerm TermToCompact(std::string_view termCells);
// AbC -> (A./b.C); b -> /b; the empty term -> the empty text.
std::string CompactToTerm(const CompactTerm& term);
// Every character of p occurs in q (as a multiset), and for a small letter c
// what remains of q is exactly its capital; for c = '\0' anything may remain.
bool TermContained(const CompactTerm& p, const CompactTerm& q, char c);
// One pair of a merge pass; returns whether the pair changed an entry or the
// pass's change flag was already set.
bool MergeTermPair(TermTable& terms, std::size_t i, std::size_t j, bool changedSoFar);
// Moves the non-empty entries down to 1, 2, ... and sets the count.
void PackTermTable(TermTable& terms);

// Second half of MinimizeTerms: the packed terms gathered into factor groups
// and the result text written over the buffer; with a recorder, each group
// formed and each X+/X.Y=X+Y is noted there.
void GroupAndWriteTerms(TermTable& terms, FactorTable& factors, TermBuffer& buffer, std::uint16_t& count,
                        StepRecorder* recorder = nullptr);

}  // namespace kalvorin
