// SPDX-License-Identifier: MIT
// Limits on an exact search, and what its answer proves.
//
//   kalvorin::SearchLimits limits;
//   limits.maxSteps = 10000;               // deterministic: the same answer on every machine
//   limits.stop = source.get_token();      // a time limit: a timer requests the stop
//   // ... a search given these limits answers with its best cover and a SearchProof:
//   // proof.proven, or the lower bound that no cover beats.
#pragma once

#include <cstdint>
#include <stop_token>

#include "minimal_forms.h"

namespace kalvorin {

struct SearchLimits {
    // The most steps (branch-and-bound nodes) a search may take; 0 for none.
    std::uint64_t maxSteps = 0;
    // A request ends the search at its next look at the token.
    std::stop_token stop;
};

// What an answer proves. A search that ran to its end proves its cover
// minimal; one ended by a limit gives the best cover it found and the
// fewest terms that any cover needs, as far as it got.
struct SearchProof {
    bool proven = true;
    int lowerBoundTerms = 0;  // when not proven: no cover has fewer terms

    friend bool operator==(const SearchProof&, const SearchProof&) = default;
};

}  // namespace kalvorin
