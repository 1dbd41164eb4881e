// SPDX-License-Identifier: MIT
// What the PLA reader and writer share: blanks, names and their UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvorin::pla {

// Blanks between the words of a line ("\n" ends the line).
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// A name as written: UTF-8 without a control character. Nothing when the
// bytes are not UTF-8 (overlong forms and surrogates included) or hold a
// control character.
std::optional<std::u16string> NameFromUtf8(std::string_view bytes);

// Nothing when the name cannot stand in a PLA: empty, with a blank or a
// control character, or a lone surrogate.
std::optional<std::string> NameToUtf8(std::u16string_view name);

}  // namespace kalvorin::pla
