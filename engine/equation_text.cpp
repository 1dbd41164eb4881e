// SPDX-License-Identifier: MIT
#include "equation_text.h"

#include "run_state.h"

namespace kalvorin {

char16_t FoldCharacter(char16_t c)
{
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    switch (c) {
    case 232: case 233: case 234: case 235: return u'E';  // è é ê ë
    case 224: case 226: case 228: return u'A';            // à â ä
    case 249: case 251: case 252: return u'U';            // ù û ü
    case 238: case 239: return u'I';                      // î ï
    case 244: case 246: return u'O';                      // ô ö
    case 255: return u'Y';                                // ÿ
    case 231: return u'C';                                // ç
    case u'*': return u'.';
    default: return c;
    }
}

std::u16string NormalizeEquation(std::u16string_view text)
{
    std::u16string folded(text);
    for (char16_t& c : folded) c = FoldCharacter(c);
    return folded;
}

std::u16string LowerLetters(std::u16string_view text)
{
    std::u16string lowered(text);
    for (char16_t& c : lowered) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    }
    return lowered;
}

std::u16string NumberText(std::uint32_t number)
{
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
        number /= 10;
    } while (number != 0);
    return digits;
}

std::size_t EqualsPosition()
{
    const std::size_t index = EquationText.find(u'=');
    return index == std::u16string::npos ? 0 : index + 1;
}

std::u16string ResultName(bool withEquals)
{
    const std::size_t equals = EqualsPosition();
    std::u16string name = equals == 0 ? std::u16string{} : EquationText.substr(0, equals - 1);
    if (withEquals) name += u'=';
    return name;
}

}  // namespace kalvorin
