// SPDX-License-Identifier: MIT
// The case of the ASCII letters, for 8-bit cells and UTF-16 characters
// alike; every other code is left as it is. (The equation's fold of the
// French accented letters is FoldCharacter's.)
#pragma once

namespace kalvorin {

template <typename Char>
constexpr bool IsAsciiUpper(Char c)
{
    return c >= 'A' && c <= 'Z';
}

template <typename Char>
constexpr bool IsAsciiLower(Char c)
{
    return c >= 'a' && c <= 'z';
}

template <typename Char>
constexpr Char AsciiLower(Char c)
{
    return IsAsciiUpper(c) ? static_cast<Char>(c + ('a' - 'A')) : c;
}

template <typename Char>
constexpr Char AsciiUpper(Char c)
{
    return IsAsciiLower(c) ? static_cast<Char>(c - ('a' - 'A')) : c;
}

}  // namespace kalvorin
