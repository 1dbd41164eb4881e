// SPDX-License-Identifier: MIT
// Text helpers of the solve run: folding the input into the checker's
// alphabet, the lower-case form shown in the listing, numbers in messages,
// and the split of an equation at its first "=".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "alphabet/character_fold_p.h"

namespace kalvorin {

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
