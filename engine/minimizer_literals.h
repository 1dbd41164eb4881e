// SPDX-License-Identifier: MIT
// Sets of literals as bit masks, for the minimizer's quick tests: one bit for
// each character a compact term can hold (A-Z, a-z, 0, 1).
#pragma once

#include <cstdint>

#include "minimizer.h"

namespace kalvorin::literals {

inline unsigned Index(char c)
{
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<unsigned>(26 + c - 'a');
    return c == '0' ? 52 : 53;
}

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
