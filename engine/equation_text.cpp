// SPDX-License-Identifier: MIT
#include "equation_text.h"

#include <array>

#include "run_state.h"

namespace kalvorin {

// Folds equation text through a 256-entry lookup table, formats numbers, and splits the equation
// at its first "=". The split helpers read the shared EquationText afresh on each call, so their
// results follow its current content.
const std::array<char16_t, 256> detail::FoldTable = [] {
    std::array<char16_t, 256> table{};
    // Identity first: codes that no later line overwrites fold to themselves.
    for (char16_t c = 0; c < 256; ++c) table[c] = c;
    for (char16_t c = u'a'; c <= u'z'; ++c) table[c] = static_cast<char16_t>(c - 32);
    for (char16_t c : {232, 233, 234, 235}) table[c] = u'E';  // è é ê ë
    for (char16_t c : {224, 226, 228}) table[c] = u'A';       // à â ä
    for (char16_t c : {249, 251, 252}) table[c] = u'U';       // ù û ü
    for (char16_t c : {238, 239}) table[c] = u'I';            // î ï
    for (char16_t c : {244, 246}) table[c] = u'O';            // ô ö
    table[255] = u'Y';                                        // ÿ
    table[231] = u'C';                                        // ç
    table[u'*'] = u'.';
    return table;
}();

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
    // The body runs before the test, so 0 gives "0", not an empty text.
    do {
        // Remainders come lowest digit first, hence the insertion at the front: 60 yields "0",
        // then "60".
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
        number /= 10;
    } while (number != 0);
    return digits;
}

std::size_t EqualsPosition()
{
    const std::size_t index = EquationText.find(u'=');
    // Counting from 1 keeps 0 free for "none".
    return index == std::u16string::npos ? 0 : index + 1;
}

std::u16string ResultName(bool withEquals)
{
    const std::size_t equals = EqualsPosition();
    // For "S=AB", equals is 2 and one character is kept.
    std::u16string name = equals == 0 ? std::u16string{} : EquationText.substr(0, equals - 1);
    if (withEquals) name += u'=';
    return name;
}

}  // namespace kalvorin
