// SPDX-License-Identifier: MIT
#include "usual_text_p.h"

#include <algorithm>

namespace kalvorin::usual {

// Converts UTF-16 to one element per character and back, so that an index into the decoded vector
// counts characters, not units. A lone surrogate passes through unchanged both ways.
bool DecodeCharacters(std::u16string_view input, std::size_t limit, std::vector<char32_t>& out)
{
    // Written in place: at most one character per unit, and one more to
    // tell an input over the limit.
    out.resize(std::min(input.size(), limit + 1));
    std::size_t count = 0;
    for (std::size_t i = 0; i < input.size() && count < out.size(); ++i) {
        const char32_t unit = input[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < input.size() && input[i + 1] >= 0xDC00 &&
            input[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out[count++] = 0x10000 + ((unit - 0xD800) << 10) + (input[i + 1] - 0xDC00);
            ++i;
        } else {
            out[count++] = unit;
        }
    }
    // Each pair leaves one reserved place unused; count reaches limit + 1 only when the input
    // holds more than limit characters.
    out.resize(count);
    return count <= limit;
}

std::u16string Encoded(const char32_t* begin, const char32_t* end)
{
    std::u16string text;
    for (const char32_t* c = begin; c != end; ++c) {
        if (*c >= 0x10000) {
            // The reverse split: 0x1F600 - 0x10000 = 0xF600, high bits 0x3D, low ten 0x200.
            text.push_back(static_cast<char16_t>(0xD800 + ((*c - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((*c - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(*c));
        }
    }
    return text;
}

std::u16string Encoded(char32_t character) { return Encoded(&character, &character + 1); }

}  // namespace kalvorin::usual
