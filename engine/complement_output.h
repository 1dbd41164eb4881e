// SPDX-License-Identifier: MIT
// The end of a solve run: the complement of a simplified sum by De Morgan's
// laws, and the result written into the listing wrapped at the "+" signs.
#pragma once

#include <cstdint>

#include "term_buffer.h"

namespace kalvorin {

// "." and "+" exchanged, every literal's negation flipped, brackets kept:
// (/A./B)+C -> (A+B)./C.
void ComplementTerms(TermBuffer& buffer, std::uint16_t& count);

// Writes the expression in lower case onto the current listing line; a piece
// longer than the width is broken after its last "+" within the width (or cut
// at the width when it has none) and the next piece starts a new line, except
// after a piece of exactly the width. The buffer is not changed.
void WriteWrappedTerms(const TermBuffer& buffer, std::uint8_t width, std::uint16_t count);

}  // namespace kalvorin
