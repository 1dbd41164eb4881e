// SPDX-License-Identifier: MIT
// Minimal forms the slow, obvious way, written apart from the engine to
// check it on tables of up to 4 variables: cubes as texts of '0', '1' and '-'
// (one character per variable, table order), primes by trying every cube,
// covers by trying every set of primes, smallest sets first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalvorin::test {

// One character per row: '1', '0' or 'x'; 1 to 16 rows.
using Column = std::string;

struct BruteSide {
    std::vector<std::string> primes;      // in term order
    std::vector<std::string> essentials;  // in term order
    std::vector<std::string> terms;       // the cover the tie-break picks
};

class BruteForceForms {
public:
    // n from 0 to 4.
    explicit BruteForceForms(int variables);

    // The sum of products (cubes of the ones) or the product of sums (cubes
    // of the zeros, each standing for the sum that is 0 there).
    BruteSide Side(const Column& column, bool sumOfProducts) const;

private:
    struct CubeRows {
        std::string text;
        std::uint32_t rows = 0;   // bit r: the cube holds row r
        std::vector<int> larger;  // the cubes with one of its literals dropped
    };
    int variables_;
    std::vector<CubeRows> cubes_;  // all 3^n, in term order
};

}  // namespace kalvorin::test
