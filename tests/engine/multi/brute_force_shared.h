// SPDX-License-Identifier: MIT
// Shared covers the slow, obvious way, written apart from the engine to
// check it on designs of up to 3 inputs and 3 outputs: cubes as texts of
// '0', '1' and '-' (one character per input, column order), every cube with
// every set of outputs tried for a multi-output prime, and covers found by
// trying every set of primes, smallest sets first, each size in term order.
#pragma once

#include <string>
#include <vector>

namespace kalvorin::test {

// One column per output, one character per row: '1', '0' or 'x'.
struct SmallDesign {
    int inputs = 0;
    std::vector<std::string> columns;
};

struct BruteSharedCover {
    std::vector<std::string> terms;             // in term order
    std::vector<std::vector<int>> outputTerms;  // per output, ascending indices into terms
    int literals = 0;
};

// The cover of the ones (sumOfProducts) or of the zeros.
BruteSharedCover BruteForceSharedCover(const SmallDesign& design, bool sumOfProducts);

}  // namespace kalvorin::test
