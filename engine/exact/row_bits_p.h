// SPDX-License-Identifier: MIT
// Row sets by row bit: the rows where a bit is 1, and the exchange of the
// rows that differ in one bit, word-parallel.
#pragma once

#include <array>
#include <cstdint>

#include "minimal_forms.h"

namespace kalvorin::minimal {

// The 3^8 cubes of 8 variables: no function has more primes than this.
inline constexpr int MaxCubes = 6561;

// RowsWithBit[b]: the rows r whose bit b is 1.
inline constexpr std::array<RowSet, 8> RowsWithBit = [] {
    std::array<RowSet, 8> sets{};
    for (int b = 0; b < 8; ++b)
        for (int row = 0; row < RowSet::Capacity; ++row)
            if ((row >> b) & 1) sets[b].Set(row);
    return sets;
}();

// The set whose row r is row r ^ (1 << b) of `rows`.
inline RowSet FlipRowBit(const RowSet& rows, int b)
{
    constexpr std::array<std::uint64_t, 6> LowHalves = {0x5555555555555555u, 0x3333333333333333u,
                                                        0x0F0F0F0F0F0F0F0Fu, 0x00FF00FF00FF00FFu,
                                                        0x0000FFFF0000FFFFu, 0x00000000FFFFFFFFu};
    RowSet flipped;
    if (b < 6) {
        const std::uint64_t low = LowHalves[b];
        const int shift = 1 << b;
        for (int w = 0; w < 4; ++w) {
            const std::uint64_t x = rows.Word(w);
            flipped.SetWord(w, ((x >> shift) & low) | ((x & low) << shift));
        }
    } else {
        const int step = b == 6 ? 1 : 2;  // rows 64 or 128 apart: whole words
        for (int w = 0; w < 4; ++w) flipped.SetWord(w, rows.Word(w ^ step));
    }
    return flipped;
}

// The rows of a cube within a table of n variables.
inline RowSet CubeRows(const Cube& cube, int variables)
{
    RowSet rows = RowSet::FirstRows(1 << variables);
    for (int b = 0; b < variables; ++b) {
        if (!((cube.fixed >> b) & 1)) continue;
        if ((cube.values >> b) & 1)
            rows &= RowsWithBit[b];
        else
            rows -= RowsWithBit[b];
    }
    return rows;
}

}  // namespace kalvorin::minimal
