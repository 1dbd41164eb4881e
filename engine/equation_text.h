// SPDX-License-Identifier: MIT
// Text helpers of the solve run: folding the input into the checker's
// alphabet, the lower-case form shown in the listing, numbers in messages,
// and the split of EquationText at its first "=".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalvorin {

namespace detail {
// The fold of the codes 0 to 255 (see FoldCharacter).
extern const std::array<char16_t, 256> FoldTable;
}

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

// Position (from 1) of the first "=" in EquationText, 0 when there is none.
std::size_t EqualsPosition();

// The characters of EquationText before its first "=", with that "=" when
// withEquals is set.
std::u16string ResultName(bool withEquals);

}  // namespace kalvorin
