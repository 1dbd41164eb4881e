// SPDX-License-Identifier: MIT
// Sets of literals as bit masks, for the minimizer's quick tests: one bit for
// each character a compact term can hold (A-Z, a-z, 0, 1).
#pragma once

#include <array>
#include <cstdint>

#include "minimizer_p.h"

namespace kalvorin::literals {

// The bit number of each character: A-Z 0-25, a-z 26-51, "0" 52, "1" 53;
// the characters a compact term never holds share bit 53 with "1".
inline constexpr std::array<std::uint8_t, 256> BitNumbers = [] {
    std::array<std::uint8_t, 256> numbers{};
    numbers.fill(53);
    for (int c = 'A'; c <= 'Z'; ++c) numbers[c] = static_cast<std::uint8_t>(c - 'A');
    for (int c = 'a'; c <= 'z'; ++c) numbers[c] = static_cast<std::uint8_t>(26 + c - 'a');
    numbers['0'] = 52;
    return numbers;
}();

inline unsigned Index(char c) { return BitNumbers[static_cast<unsigned char>(c)]; }

inline std::uint64_t Bit(char c) { return std::uint64_t{1} << Index(c); }

inline std::uint64_t Mask(const CompactTerm& term)
{
    std::uint64_t mask = 0;
    for (std::size_t k = 0; k < term.length; ++k) mask |= Bit(term.chars[k]);
    return mask;
}

// The text of a compact term in the term syntax, written at `out` (room for
// 25 characters); returns its length.
std::size_t Format(const CompactTerm& term, char* out);

}  // namespace kalvorin::literals
