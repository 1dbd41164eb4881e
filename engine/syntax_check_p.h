// SPDX-License-Identifier: MIT
// The syntax check of an equation: each known character allows only certain
// characters after it, and the brackets must balance.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kalvorin {

enum class CharClass {
    Operand,         // "0", "1", "A".."Z"
    Negation,        // "/", "!"
    BinaryOperator,  // ".", "*", "+"
    OpeningBracket,  // "(", "[", "{"
    ClosingBracket,  // ")", "]", "}"
    Unclassified,    // anything else, code 0 included
};

namespace detail {
inline constexpr std::array<CharClass, 128> AsciiClasses = [] {
    std::array<CharClass, 128> classes{};
    classes.fill(CharClass::Unclassified);
    for (char c : std::string_view("01ABCDEFGHIJKLMNOPQRSTUVWXYZ")) classes[c] = CharClass::Operand;
    for (char c : std::string_view("/!")) classes[c] = CharClass::Negation;
    for (char c : std::string_view(".*+")) classes[c] = CharClass::BinaryOperator;
    for (char c : std::string_view("([{")) classes[c] = CharClass::OpeningBracket;
    for (char c : std::string_view(")]}")) classes[c] = CharClass::ClosingBracket;
    return classes;
}();
}  // namespace detail

// Every character beyond ASCII is unclassified.
inline CharClass ClassOf(char16_t character)
{
    return character < 128 ? detail::AsciiClasses[character] : CharClass::Unclassified;
}

// 0 for a sound equation; else the position (from 1) of the first fault, the
// length plus 1 standing for the end of the text; or, for a bracket that
// would be the 256th open one, its position plus 128 modulo 256.
// The text is folded (NormalizeEquation) and holds an "=" after at least one
// character; texts of more than 255 characters are outside its range.
// Kept as it is: the 8-bit result and the "plus 128 modulo 256" position,
// which the driver tells apart from a real position by its range.
std::uint8_t CheckSyntax(std::u16string_view text);

}  // namespace kalvorin
