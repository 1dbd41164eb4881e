// SPDX-License-Identifier: MIT
// UTF-8 at the edges of the command line, UTF-16 inside the engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvorin {

// Nothing when the bytes are not well-formed UTF-8 (overlong forms, encoded
// surrogates and code points above U+10FFFF are refused).
std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes);

// The bytes with each one that is not part of a well-formed character
// replaced by U+FFFD: text fit to show, or to put into JSON.
std::string ValidUtf8(std::string_view bytes);

// A lone surrogate, which has no UTF-8 form, becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
void AppendUtf8(std::string& bytes, std::u16string_view text);

}  // namespace kalvorin
