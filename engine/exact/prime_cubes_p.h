// SPDX-License-Identifier: MIT
// The prime implicants of a set of rows, found bit-parallel: for each set M
// of free variables, the rows that lie in an implicant cube with exactly the
// free variables M form one 256-bit set, and a cube is prime when none of the
// sets for M plus one variable holds it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "minimal_forms.h"
#include "row_bits_p.h"

namespace kalvorin::minimal {

class PrimeCubes {
public:
    // The primes of `rows` (a function of n variables that is 1 there), in
    // term order. The span stays valid until the next call.
    std::span<const Cube> Find(int variables, const RowSet& rows);

private:
    static constexpr int KeyWords = (MaxCubes + 63) / 64;

    // inCubes_[M]: the rows r for which the cube through r with the free
    // variables M holds only rows of the set.
    std::array<RowSet, 256> inCubes_;
    // One bit per cube, by its term-order key: collecting the primes here
    // sorts them.
    std::array<std::uint64_t, KeyWords> keys_;
    std::array<Cube, MaxCubes> primes_;
};

// The position of a cube in term order among the cubes of n variables: the
// variables are digits 0, 1 or 2 (absent), the first variable the highest.
int TermKey(const Cube& cube, int variables);
Cube CubeOfTermKey(int key, int variables);

}  // namespace kalvorin::minimal
