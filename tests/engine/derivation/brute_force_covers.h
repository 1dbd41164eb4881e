// SPDX-License-Identifier: MIT
// The primes, essentials and every minimal cover of a function of up to 6
// variables, the slow, obvious way, apart from the engine: every cube tried
// for a prime, every set of primes tried for a cover, fewest primes first.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kalvorin::test {

struct BruteCovers {
    std::vector<std::string> primes;             // cubes as '0', '1', '-' per variable, in term order
    std::vector<std::string> essentials;         // in term order
    std::set<std::vector<std::string>> minimal;  // every cover of least (terms, literals)
};

// `column`: one character per row, '1', '0' or 'x'. The sum covers the rows
// `target` gives ('1'), the product the others ('0'); don't-cares may be in
// either.
BruteCovers BruteForceCovers(const std::string& column, char target);

}  // namespace kalvorin::test
