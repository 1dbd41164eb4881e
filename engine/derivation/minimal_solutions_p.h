// SPDX-License-Identifier: MIT
// Every minimal solution of a chart: the essentials with each least cover of
// the rows they leave. First the reductions that keep every least cover: a
// row with one prime left takes it, a row that another row's primes all
// cover goes, and so does a prime whose rows another covers with fewer
// literals. Primes left with the same rows and literals are one class: one
// stands for all. LeastCovers then finds the least covers by classes.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "derivation.h"
#include "exact/cover_search_p.h"
#include "least_covers_p.h"

namespace kalvorin::derivation {

class SolutionSearch {
public:
    // Fills the cost, the solutions, their count and `shown` of a side whose
    // chart is reduced; `given` is MinimalFormFinder's cover as prime numbers.
    // False when `stop` was requested meanwhile.
    bool Find(DerivationSide& side, const std::vector<int>& given, minimal::CoverSearch& search,
              const std::stop_token& stop);

private:
    // The chart the essentials leave, reduced: the rows left, the primes
    // every least cover takes, and the classes of primes left, each named by
    // its first prime.
    struct Reduced {
        RowSet rows;
        std::vector<int> taken;
        std::vector<std::vector<int>> classes;
    };
    Reduced Reduce(const DerivationSide& side) const;
    // The solutions listed: each cover's classes give each of their primes
    // in turn, the first ones first, up to MaxListedSolutions in all.
    std::vector<std::vector<int>> Expand(const Reduced& reduced, const LeastCovers::Covers& covers) const;

    LeastCovers leastCovers_;
};

}  // namespace kalvorin::derivation
