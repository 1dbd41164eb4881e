// SPDX-License-Identifier: MIT
#include "usual_text_p.h"

#include <algorithm>

namespace kalvorin::usual {

bool DecodeCharacters(std::u16string_view input, std::size_t limit, std::vector<char32_t>& out)
{
    out.clear();
    out.reserve(std::min(input.size(), limit + 1));
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (out.size() > limit) return false;
        const char32_t unit = input[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < input.size() && input[i + 1] >= 0xDC00 &&
            input[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (input[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(unit);
        }
    }
    return out.size() <= limit;
}

std::u16string Encoded(const char32_t* begin, const char32_t* end)
{
    std::u16string text;
    for (const char32_t* c = begin; c != end; ++c) {
        if (*c >= 0x10000) {
            text.push_back(static_cast<char16_t>(0xD800 + ((*c - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((*c - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(*c));
        }
    }
    return text;
}

std::u16string Encoded(char32_t character) { return Encoded(&character, &character + 1); }

Symbol SymbolOf(char32_t c)
{
    switch (c) {
    case U'/':
    case U'!':
    case U'~':
    case U'¬': return Symbol::PrefixNot;
    case U'\'': return Symbol::PostfixNot;
    case U'.':
    case U'*':
    case U'&':
    case U'∧':
    case U'·': return Symbol::And;
    case U'^':
    case U'⊕': return Symbol::Xor;
    case U'+':
    case U'|':
    case U'∨': return Symbol::Or;
    case U'(':
    case U'[':
    case U'{': return Symbol::Opening;
    case U')':
    case U']':
    case U'}': return Symbol::Closing;
    default: return Symbol::Other;
    }
}

}  // namespace kalvorin::usual
