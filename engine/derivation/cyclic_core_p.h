// SPDX-License-Identifier: MIT
// The cyclic core that the reductions leave: Petrick's method while the core
// is small, else the branch and bound's cover with a bound that shows it
// minimal.
#pragma once

#include <optional>
#include <stop_token>

#include "derivation.h"
#include "exact/cover_search_p.h"

namespace kalvorin::derivation {

// The product of sums of the core, one sum per row, multiplied out with
// X.(X+Y) = X and X+X.Y = X; nothing when the core has more than
// PetrickMaxRows rows or the expansion more than PetrickMaxProducts products.
std::optional<PetrickExpansion> ExpandPetrick(const DerivationSide& side);

// The least cover of the core in tie-break order, found by the exact engine's
// cover search, with rows that share no prime. False when `stop` was
// requested meanwhile.
bool SearchCore(DerivationSide& side, minimal::CoverSearch& search, const std::stop_token& stop);

// Rows of `rows` of which no two share one of `primes`, taken greedily, the
// rows with the fewest holders first: a cover needs a term for each.
std::vector<int> DisjointRows(const DerivationSide& side, const RowSet& rows, const std::vector<int>& primes);

}  // namespace kalvorin::derivation
