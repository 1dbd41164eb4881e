// SPDX-License-Identifier: MIT
// The string functions of the windows and the solve run. Positions
// count from 1, lengths count UTF-16 characters; every function returns a new
// text and keeps no state. "Characters up to 32" are the blank and the
// control characters below it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvorin {

// The text joined to itself count times; nothing for a count of 0 or less.
std::u16string RepeatString(std::int32_t count, std::u16string_view text);

// Every blank (code 32) removed; tabs and other characters stay.
std::u16string RemoveSpaces(std::u16string_view text);

// Every occurrence of the pattern, found left to right without overlap,
// replaced; the search goes on after each inserted replacement.
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view pattern,
                          std::u16string_view replacement);

// Position of the first occurrence of the pattern at or after `start`,
// counted from `start` (1 = at start itself); 0 when there is none.
std::int32_t FindFrom(std::int32_t start, std::u16string_view text, std::u16string_view pattern);

std::u16string TrimTrailing(std::u16string_view text);
std::u16string TrimLeading(std::u16string_view text);

// The margin, then the text preceded by half the room left in the width.
std::u16string CenterText(std::u16string_view text, std::int32_t width, std::u16string_view margin);

// Mode "RIGHT" (any case): right-aligned to the width; "LEFT": leading
// characters up to 32 removed; anything else: justified by widening the gaps
// pass after pass until the width is reached. The margin goes in front.
std::u16string AlignText(std::u16string_view text, std::int32_t width, std::u16string_view margin,
                         std::u16string_view mode);

}  // namespace kalvorin
