// SPDX-License-Identifier: MIT
// Text helpers of the solve run: folding the input into the checker's
// alphabet, the lower-case form shown in the listing, numbers in messages,
// and the split of an equation at its first "=".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// The text folded character by character; its length never changes, so a
// position in the folded text is the position in the input.
std::u16string NormalizeEquation(std::u16string_view text);

// "A".."Z" turned into "a".."z"; nothing else is touched.
std::u16string LowerLetters(std::u16string_view text);

// Decimal digits, no sign, no padding: 60 -> "60".
std::u16string NumberText(std::uint32_t number);

// Position (from 1) of the first "=" in the equation, 0 when there is none.
std::size_t EqualsPosition(std::u16string_view equation);

// The characters of the equation before its first "=", with that "=" when
// withEquals is set.
std::u16string ResultName(std::u16string_view equation, bool withEquals);

}  // namespace kalvorin
