// SPDX-License-Identifier: MIT
// The usual notation's characters: the input as Unicode characters (one
// position each), and what each character is to the reader.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorin::usual {

// The input as characters, a surrogate pair as one; a lone surrogate stays
// one character of its own. False when there are more than `limit`; `out`
// then holds the first limit + 1.
bool DecodeCharacters(std::u16string_view input, std::size_t limit, std::vector<char32_t>& out);

// Characters back to UTF-16, for the reasons' quotes.
std::u16string Encoded(const char32_t* begin, const char32_t* end);
std::u16string Encoded(char32_t character);

constexpr bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
constexpr bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Letters, digits and "_": what a name is made of after its first letter.
constexpr bool IsNameCharacter(char32_t c) { return IsAsciiLetter(c) || IsDigit(c) || c == U'_'; }
constexpr bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x202F; }
// ";" and the line ends part equations.
constexpr bool IsSeparator(char32_t c) { return c == U';' || c == U'\n' || c == U'\r'; }
constexpr char32_t AsciiFolded(char32_t c) { return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c; }

// What a character does in an expression.
enum class Symbol : std::uint8_t {
    Other,       // no meaning in an expression
    PrefixNot,   // / ! ~ ¬
    PostfixNot,  // '
    And,         // . * & ∧ ·
    Xor,         // ^ ⊕
    Or,          // + | ∨
    Opening,     // ( [ {
    Closing,     // ) ] }
};

namespace detail {
inline constexpr std::array<Symbol, 128> AsciiSymbols = [] {
    std::array<Symbol, 128> symbols{};
    symbols.fill(Symbol::Other);
    for (char c : std::string_view("/!~")) symbols[c] = Symbol::PrefixNot;
    symbols['\''] = Symbol::PostfixNot;
    for (char c : std::string_view(".*&")) symbols[c] = Symbol::And;
    symbols['^'] = Symbol::Xor;
    for (char c : std::string_view("+|")) symbols[c] = Symbol::Or;
    for (char c : std::string_view("([{")) symbols[c] = Symbol::Opening;
    for (char c : std::string_view(")]}")) symbols[c] = Symbol::Closing;
    return symbols;
}();

// ¬ ∧ · ⊕ ∨; every other character beyond ASCII has no meaning.
constexpr Symbol WideSymbol(char32_t c)
{
    switch (c) {
    case U'¬': return Symbol::PrefixNot;
    case U'∧':
    case U'·': return Symbol::And;
    case U'⊕': return Symbol::Xor;
    case U'∨': return Symbol::Or;
    default: return Symbol::Other;
    }
}
}  // namespace detail

// One lookup for ASCII: the reader asks for every character.
inline Symbol SymbolOf(char32_t c) { return c < 128 ? detail::AsciiSymbols[c] : detail::WideSymbol(c); }

// The closing bracket of an opening one.
constexpr char32_t ClosingOf(char32_t opening)
{
    return opening == U'(' ? U')' : opening == U'[' ? U']' : U'}';
}

}  // namespace kalvorin::usual
