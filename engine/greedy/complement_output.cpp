// SPDX-License-Identifier: MIT
#include "complement_output_p.h"

#include <algorithm>
#include <array>

#include "ascii_case.h"
#include "alphabet/character_class_p.h"

namespace kalvorin {

namespace {

// The cell each cell gives first: "/" before an operand, the other operator
// for ".", "*" and "+", the cell itself for the rest (only brackets keep it).
constexpr std::array<char, 256> FirstCells = [] {
    std::array<char, 256> cells{};
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const CharClass kind = c < 128 ? detail::AsciiClasses[c] : CharClass::Unclassified;
        cells[c] = kind == CharClass::Operand          ? '/'
                   : kind == CharClass::BinaryOperator ? (c == '+' ? '.' : '+')
                                                       : static_cast<char>(c);
    }
    return cells;
}();

// Whether a cell gives its first cell whatever stood before it: an operator
// or a bracket does, an operand only when no "/" stood before it.
constexpr std::array<bool, 256> AlwaysFirst = [] {
    std::array<bool, 256> always{};
    for (std::size_t c = 0; c < always.size(); ++c) {
        const CharClass kind = c < 128 ? detail::AsciiClasses[c] : CharClass::Unclassified;
        always[c] = kind == CharClass::BinaryOperator || kind == CharClass::OpeningBracket ||
                    kind == CharClass::ClosingBracket;
    }
    return always;
}();

}  // namespace

void ComplementTerms(TermBuffer& buffer, std::uint16_t& count)
{
    // Each cell gives at most two. The buffer drops what does not fit, and
    // all that comes after it, so the cells beyond its capacity are dropped
    // at the end. The cells are told apart without a branch: their classes
    // follow no pattern a processor could foresee.
    std::array<char, 2 * TermBufferCapacity> flipped;
    std::size_t length = 0;
    bool afterNegation = false;  // an operand after "/" loses it; any other gains one
    const std::uint16_t last = std::min(count, TermBufferCapacity);
    for (std::uint16_t p = 1; p <= last; ++p) {
        const char c = buffer[p];
        const auto cell = static_cast<unsigned char>(c);
        const CharClass kind = CellClass(c);
        const bool operand = kind == CharClass::Operand;
        flipped[length] = FirstCells[cell];
        length += static_cast<std::size_t>((operand & !afterNegation) | AlwaysFirst[cell]);
        flipped[length] = c;
        length += static_cast<std::size_t>(operand);
        afterNegation = kind == CharClass::Negation;
    }
    length = std::min<std::size_t>(length, TermBufferCapacity);
    std::copy_n(flipped.begin(), length, buffer.cells.begin() + 1);
    count = static_cast<std::uint16_t>(length);
}

namespace {

// The text of cells first..first+n-1 in lower case (capitals only).
std::u16string LowerCellsText(const TermBuffer& buffer, std::size_t first, std::size_t n)
{
    std::u16string text(n, u' ');
    for (std::size_t k = 0; k < n; ++k) {
        text[k] = AsciiLower<char16_t>(static_cast<unsigned char>(buffer[first + k]));
    }
    return text;
}

}  // namespace

std::vector<std::u16string> WrappedTermLines(const TermBuffer& buffer, std::uint8_t width,
                                             std::uint16_t count)
{
    // The pieces are lowered as they are taken, and the pieces already taken
    // are skipped rather than deleted from the front: no working copy.
    std::vector<std::u16string> lines;
    const std::uint16_t total = std::min(count, TermBufferCapacity);
    std::size_t start = 1;
    std::size_t left = total;
    const std::size_t w = std::max<std::size_t>(width, 1);
    bool lineOpen = false;  // the next piece goes onto the last line
    const auto take = [&](std::size_t n) {
        if (lineOpen) {
            lines.back() += LowerCellsText(buffer, start, n);
        } else {
            lines.push_back(LowerCellsText(buffer, start, n));
        }
        start += n;
        left -= n;
    };
    while (left != 0) {
        if (w >= left) {
            take(left);
            break;
        }
        std::size_t k = w;
        while (k > 0 && buffer[start + k - 1] != '+') --k;
        if (k == 0) k = w;  // no "+" within the width: cut inside the term
        take(k);
        lineOpen = k == w;
    }
    return lines;
}

}  // namespace kalvorin
