// SPDX-License-Identifier: MIT
// UTF-16 text as UTF-8 bytes, for the texts that the engine and the drawing
// write for other programs (hardware descriptions, SVG). The command line's
// own conversions, tuned for its listings, are in app/utf8.h.
#pragma once

#include <string>
#include <string_view>

namespace kalvorin {

// A lone surrogate, which has no UTF-8 form, becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

}  // namespace kalvorin
