// SPDX-License-Identifier: MIT
// The work tables behind MinimalFormFinder, allocated once per finder.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cover_search_p.h"
#include "minimal_forms.h"
#include "prime_cubes_p.h"

namespace kalvorin {

struct MinimalFormTables {
    minimal::PrimeCubes primes;
    minimal::CoverSearch coverSearch;
    // The rows to cover that each prime covers, and its literals; the rows
    // grow to the primes found (a fixed array would be zeroed, and its pages
    // touched, for every finder made).
    std::vector<RowSet> primeRows;
    std::array<std::uint8_t, minimal::MaxCubes> primeLiterals;
    // Answers of the cover search, as prime numbers; kept to reuse their room.
    std::vector<int> essentials;
    std::vector<int> cover;
};

}  // namespace kalvorin
