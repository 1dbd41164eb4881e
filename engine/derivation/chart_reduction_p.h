// SPDX-License-Identifier: MIT
// The prime implicant chart worked through as in the textbooks: the essential
// primes and the rows they cover, then, on the chart they leave, secondary
// essentials, primes left without a row, dominating rows and dominated
// primes, round after round until none applies. What is left is the cyclic
// core.
#pragma once

#include "derivation.h"

namespace kalvorin::derivation {

// Fills the essentials, the reduced chart, its reductions and the core of a
// side whose rows and primes are known.
void ReduceChart(DerivationSide& side);

// The primes left in play that hold each row left, as bit sets over the
// primes (words of 64).
class RowHolders {
public:
    RowHolders(const DerivationSide& side, const RowSet& rows, const std::vector<bool>& alive);

    RowHolders(const DerivationSide& side, const RowSet& rows, const std::vector<int>& alive);

    // Every prime that holds `narrow` holds `wide`.
    bool Within(int narrow, int wide) const;
    // The only prime that holds the row; -1 when none or several do.
    int Single(int row) const;
    int Count(int row) const;

private:
    const std::uint64_t* Of(int row) const { return holders_.data() + row * words_; }
    void Add(int p, const RowSet& rows);

    int words_;
    std::vector<std::uint64_t> holders_;
};

}  // namespace kalvorin::derivation
