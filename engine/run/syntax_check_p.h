// SPDX-License-Identifier: MIT
// The syntax check of an equation: each known character allows only certain
// characters after it, and the brackets must balance.
#pragma once

#include <cstdint>
#include <string_view>

#include "alphabet/character_class_p.h"

namespace kalvorin {

// 0 for a sound equation; else the position (from 1) of the first fault, the
// length plus 1 standing for the end of the text; or, for a bracket that
// would be the 256th open one, its position plus 128 modulo 256.
// The text is folded (NormalizeEquation) and holds an "=" after at least one
// character; texts of more than 255 characters are outside its range.
// Kept as it is: the 8-bit result and the "plus 128 modulo 256" position,
// which the driver tells apart from a real position by its range.
std::uint8_t CheckSyntax(std::u16string_view text);

}  // namespace kalvorin
