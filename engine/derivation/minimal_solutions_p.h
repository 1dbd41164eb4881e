// SPDX-License-Identifier: MIT
// Every minimal solution of a chart: the essentials with each least cover of
// the rows they leave. The rows split into parts that share no prime; each
// part's least cost comes from the exact engine's cover search, and its
// covers of that cost are enumerated depth first, each once: a branch takes
// one prime of the row with the fewest primes left, and the primes tried
// before it at that row are left out below it.
#pragma once

#include <stop_token>
#include <vector>

#include "derivation.h"
#include "exact/cover_search_p.h"

namespace kalvorin::derivation {

class SolutionSearch {
public:
    // Fills the cost, the solutions, their count and `shown` of a side whose
    // chart is reduced; `given` is MinimalFormFinder's cover as prime numbers.
    // False when `stop` was requested meanwhile.
    bool Find(DerivationSide& side, const std::vector<int>& given, minimal::CoverSearch& search,
              const std::stop_token& stop);

private:
    struct Part {
        RowSet rows;
        std::vector<int> primes;  // ascending
        FormCost least;
        std::vector<std::vector<int>> covers;  // the first MaxListedSolutions found, then sorted
        std::uint64_t count = 0;
        bool exact = true;
    };

    std::vector<Part> SplitParts(const DerivationSide& side) const;
    bool EnumeratePart(const DerivationSide& side, Part& part, minimal::CoverSearch& search,
                       const std::stop_token& stop);
    void Combine(DerivationSide& side, const std::vector<Part>& parts) const;

    std::uint64_t steps_ = 0;  // of all parts of one side together
};

}  // namespace kalvorin::derivation
