// SPDX-License-Identifier: MIT
// The end of a solve run: the complement of a simplified sum by De Morgan's
// laws, and the result wrapped at the "+" signs for the listing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "term_buffer_p.h"

namespace kalvorin {

// "." and "+" exchanged, every literal's negation flipped, brackets kept:
// (/A./B)+C -> (A+B)./C.
void ComplementTerms(TermBuffer& buffer, std::uint16_t& count);

// The expression in lower case, as the lines it takes in the listing after
// the header: a piece longer than the width is broken after its last "+"
// within the width (or cut at the width when it has none), and the next
// piece starts a new line. Kept as it is: after a piece of exactly the width
// the next piece stays on the same line. No lines for an empty buffer.
std::vector<std::u16string> WrappedTermLines(const TermBuffer& buffer, std::uint8_t width,
                                             std::uint16_t count);

}  // namespace kalvorin
