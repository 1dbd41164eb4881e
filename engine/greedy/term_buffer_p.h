// SPDX-License-Identifier: MIT
// TermBuffer: a fixed array of one-character cells holding a sum of products
// such as (/a.b)+(a./b). The cell count lives beside the buffer and is passed
// with it to every operation; cells beyond the count have no meaning.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalvorin {

// 256 row terms of eight variables with the 255 "+" between them.
inline constexpr std::uint16_t TermBufferCapacity = 5631;

struct TermBuffer {
    // Cells are numbered from 1; cell 0 is never content. Cells beyond the
    // count are never read, so a buffer is not cleared when made.
    std::array<char, TermBufferCapacity + 1> cells;

    char& operator[](std::size_t position) { return cells[position]; }
    char operator[](std::size_t position) const { return cells[position]; }
};

// The 8-bit cell that stands for a text character: Latin-1 keeps its code,
// anything beyond has no 8-bit form and becomes "?".
char ToCell(char16_t character);

// Appends each character as one cell while the count is below the capacity;
// what does not fit is dropped without a word.
void TermBufAppend(TermBuffer& buffer, std::u16string_view text, std::uint16_t& count);
// The same for a text that is already in 8-bit cells.
inline void TermBufAppendCells(TermBuffer& buffer, std::string_view cells, std::uint16_t& count)
{
    // The count is read once: the cell stores could otherwise be taken to
    // change it, when it lives beside the buffer in one object.
    const std::uint16_t start = count;
    std::size_t room = start < TermBufferCapacity ? TermBufferCapacity - start : 0;
    if (cells.size() < room) room = cells.size();
    char* out = buffer.cells.data() + start + 1;
    for (std::size_t k = 0; k < room; ++k) out[k] = cells[k];
    count = static_cast<std::uint16_t>(start + room);
}

// Folds cells 1..count like NormalizeEquation folds a text ("a" -> "A",
// "é" -> "E", "*" -> ".").
void TermBufToUpper(TermBuffer& buffer, std::uint16_t count);
// Turns the cells "A".."Z" into "a".."z"; every other cell is unchanged.
void TermBufToLower(TermBuffer& buffer, std::uint16_t count);

// The text of cells first..first+n-1, leaving out the cells beyond the limit.
std::u16string TermBufCopy(const TermBuffer& buffer, std::uint16_t first, std::uint16_t n,
                           std::uint16_t limit);

// Removes cells first..first+n-1, clamped at the count, and closes the gap.
void TermBufDelete(TermBuffer& buffer, std::uint16_t first, std::uint16_t n, std::uint16_t& count);

// The number of "+" cells plus 1, or 0 for an empty buffer. Counts every "+",
// also those inside brackets.
std::uint16_t TermBufCountTerms(const TermBuffer& buffer, std::uint16_t count);

// The lowest position at which the cells spell the text, or 0.
std::uint16_t TermBufFind(std::u16string_view text, const TermBuffer& buffer, std::uint16_t count);

}  // namespace kalvorin
