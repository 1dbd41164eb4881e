// SPDX-License-Identifier: MIT
#include "equation_text_p.h"

namespace kalvorin {

// Turns equation text into the forms a solve run needs and splits it at the first "=", with
// ResultName relying on EqualsPosition for the split.
std::u16string NormalizeEquation(std::u16string_view text)
{
    std::u16string folded(text);
    for (char16_t& c : folded) c = FoldCharacter(c);
    return folded;
}

std::u16string LowerLetters(std::u16string_view text)
{
    std::u16string lowered(text);
    for (char16_t& c : lowered) c = AsciiLower(c);
    return lowered;
}

std::u16string NumberText(std::uint32_t number)
{
    std::u16string digits;
    // The body runs before the test, so 0 still gives one digit.
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
        number /= 10;
    } while (number != 0);
    return digits;
}

std::size_t EqualsPosition(std::u16string_view equation)
{
    const std::size_t index = equation.find(u'=');
    return index == std::u16string_view::npos ? 0 : index + 1;
}

std::u16string ResultName(std::u16string_view equation, bool withEquals)
{
    const std::size_t equals = EqualsPosition(equation);
    // For X=A, equals is 2 and substr(0, 1) gives X; without the zero test, equals - 1 would wrap
    // around.
    std::u16string name = equals == 0 ? std::u16string{} : std::u16string(equation.substr(0, equals - 1));
    if (withEquals) name += u'=';
    return name;
}

}  // namespace kalvorin
