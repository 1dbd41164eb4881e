// SPDX-License-Identifier: MIT
// Limits on an exact search, and what its answer proves.
//
//   kalvorin::SearchLimits limits;
//   limits.maxSteps = 10000;               // deterministic: the same answer on every machine
//   limits.stop = source.get_token();      // a time limit: a timer requests the stop
//   kalvorin::BoundedForm found = finder.FindSide(f, kalvorin::FormKind::ProductOfSums, limits);
//   found.proof.proven;                    // or found.proof.lowerBoundTerms: no cover has fewer
//
// Ended by a limit, a search answers with the best cover it has found: right
// on every row it covers, but not known to be minimal.
#pragma once

#include <cstdint>
#include <stop_token>

namespace kalvorin {

struct SearchLimits {
    // The most steps (branch-and-bound nodes) a search may take; 0 for none.
    std::uint64_t maxSteps = 0;
    // A request ends the search at its next look at the token.
    std::stop_token stop;
};

// What an answer proves. A search that ran to its end proves its cover
// minimal (and the one its tie-break names); one ended by a limit gives the
// best cover it found and the fewest terms that any cover needs, as far as
// it got. A search ended while it chose among the covers of least cost has
// proven that cost but not the choice: not proven, its bound the cover's
// terms.
struct SearchProof {
    bool proven = true;
    // No cover has fewer terms; when proven, the cover's terms.
    int lowerBoundTerms = 0;

    friend bool operator==(const SearchProof&, const SearchProof&) = default;
};

}  // namespace kalvorin
