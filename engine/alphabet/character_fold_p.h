// SPDX-License-Identifier: MIT
// The fold of the equation's characters to the checker's alphabet, shared by
// the folding of the input line and the greedy simplification's capitals.
#pragma once

#include <array>

#include "ascii_case.h"

namespace kalvorin {

namespace detail {
// The fold of the codes 0 to 255 (see FoldCharacter).
inline constexpr std::array<char16_t, 256> FoldTable = [] {
    std::array<char16_t, 256> table{};
    for (char16_t c = 0; c < 256; ++c) table[c] = c;
    for (char16_t c = u'a'; c <= u'z'; ++c) table[c] = AsciiUpper(c);
    for (char16_t c : {232, 233, 234, 235}) table[c] = u'E';  // è é ê ë
    for (char16_t c : {224, 226, 228}) table[c] = u'A';       // à â ä
    for (char16_t c : {249, 251, 252}) table[c] = u'U';       // ù û ü
    for (char16_t c : {238, 239}) table[c] = u'I';            // î ï
    for (char16_t c : {244, 246}) table[c] = u'O';            // ô ö
    table[255] = u'Y';                                        // ÿ
    table[231] = u'C';                                        // ç
    table[u'*'] = u'.';
    return table;
}();
}  // namespace detail

// The folded form of one character: "a".."z" -> capitals, the French accented
// small letters -> their base capital, "*" -> ".". Every other code is kept.
inline char16_t FoldCharacter(char16_t character)
{
    return character < 256 ? detail::FoldTable[character] : character;
}

}  // namespace kalvorin
