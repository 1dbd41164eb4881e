// SPDX-License-Identifier: MIT
#include "prime_cubes_p.h"

#include <bit>

namespace kalvorin::minimal {
namespace {

// PowerSums[m]: the sum of 3^b over the bits b of m.
constexpr std::array<int, 256> PowerSums = [] {
    // Bit b weighs 3^b, so m = 5 (bits 0 and 2) gives 1 + 9 = 10.
    std::array<int, 256> sums{};
    for (int m = 0; m < 256; ++m) {
        int power = 1;
        for (int b = 0; b < 8; ++b, power *= 3)
            if ((m >> b) & 1) sums[m] += power;
    }
    return sums;
}();

}  // namespace

// Relies on `values` holding no bit outside `fixed`; a stray one would add to the digit 2 of an
// absent variable. With 2 variables, fixed = 1 and values = 1 give 1 + 2 * 3 = 7.
int TermKey(const Cube& cube, int variables)
{
    const int all = (1 << variables) - 1;
    return PowerSums[cube.values] + 2 * PowerSums[all & ~cube.fixed];
}

// Undoes TermKey by peeling off base-3 digits from bit 0 up: 7 gives digit 1, then 2, so only bit
// 0 is fixed.
Cube CubeOfTermKey(int key, int variables)
{
    Cube cube;
    for (int b = 0; b < variables; ++b, key /= 3) {
        const int digit = key % 3;
        if (digit == 2) continue;
        cube.fixed |= static_cast<std::uint8_t>(1u << b);
        cube.values |= static_cast<std::uint8_t>(digit << b);
    }
    return cube;
}

std::span<const Cube> PrimeCubes::Find(int variables, const RowSet& rows)
{
    const int masks = 1 << variables;
    const int all = masks - 1;

    // A cube with free variables M is an implicant when both halves along
    // its lowest free variable are.
    inCubes_[0] = rows;
    // Rising order matters: m without its lowest bit is smaller than m, so its set is already
    // filled.
    for (int m = 1; m < masks; ++m) {
        const int b = std::countr_zero(static_cast<unsigned>(m));
        const RowSet& half = inCubes_[m & (m - 1)];
        inCubes_[m] = half.Empty() ? RowSet{} : half & FlipRowBit(half, b);
    }

    // The bits of the previous call would otherwise come out as primes of this one.
    keys_.fill(0);
    int count = 0;
    for (int m = 0; m < masks; ++m) {
        RowSet prime = inCubes_[m];
        if (prime.Empty()) continue;
        // One more free variable is enough to test, since a cube inside any larger implicant also
        // lies in one with just one more.
        for (int b = 0; b < variables; ++b)
            if (!((m >> b) & 1)) prime -= inCubes_[m | (1 << b)];
        // One row per cube: the one whose free variables are 0.
        for (int b = 0; b < variables; ++b)
            if ((m >> b) & 1) prime -= RowsWithBit[b];
        for (int w = 0; w < 4; ++w) {
            for (std::uint64_t bits = prime.Word(w); bits != 0; bits &= bits - 1) {
                const int row = 64 * w + std::countr_zero(bits);
                const Cube cube{static_cast<std::uint8_t>(all & ~m), static_cast<std::uint8_t>(row)};
                const int key = TermKey(cube, variables);
                // Each pair of m and remaining row is a different cube with its own key, so
                // `count` equals the bits set.
                keys_[key >> 6] |= std::uint64_t{1} << (key & 63);
                ++count;
            }
        }
    }

    int next = 0;
    for (int w = 0; w < KeyWords && next < count; ++w)
        for (std::uint64_t bits = keys_[w]; bits != 0; bits &= bits - 1)
            primes_[next++] = CubeOfTermKey(64 * w + std::countr_zero(bits), variables);
    return {primes_.data(), static_cast<std::size_t>(count)};
}

}  // namespace kalvorin::minimal
