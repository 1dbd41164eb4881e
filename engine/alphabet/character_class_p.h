// SPDX-License-Identifier: MIT
// The classes of the characters of an equation, the one place that says
// which characters are operands, signs and brackets: the syntax check, the
// row evaluator, the complement and the minimizer's writing all read them.
#pragma once

#include <array>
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

// The class of an 8-bit term-buffer cell (Latin-1: beyond ASCII, unclassified).
inline CharClass CellClass(char cell) { return ClassOf(static_cast<unsigned char>(cell)); }

}  // namespace kalvorin
