// SPDX-License-Identifier: MIT
#include "term_buffer_p.h"

#include <algorithm>

#include "ascii_case.h"
#include "alphabet/character_fold_p.h"

namespace kalvorin {

char ToCell(char16_t character) { return character < 256 ? static_cast<char>(character) : '?'; }

void TermBufAppend(TermBuffer& buffer, std::u16string_view text, std::uint16_t& count)
{
    for (char16_t character : text) {
        if (count >= TermBufferCapacity) return;
        // Increments first because cells count from 1: with a count of 0 the first character lands
        // in cell 1.
        buffer[++count] = ToCell(character);
    }
}

void TermBufToUpper(TermBuffer& buffer, std::uint16_t count)
{
    // The clamp keeps a count above the capacity from running past the array.
    const std::uint16_t last = std::min(count, TermBufferCapacity);
    for (std::uint16_t p = 1; p <= last; ++p) {
        const auto code = static_cast<unsigned char>(buffer[p]);
        buffer[p] = static_cast<char>(FoldCharacter(code));
    }
}

void TermBufToLower(TermBuffer& buffer, std::uint16_t count)
{
    const std::uint16_t last = std::min(count, TermBufferCapacity);
    for (std::uint16_t p = 1; p <= last; ++p) {
        buffer[p] = AsciiLower(buffer[p]);
    }
}

std::u16string TermBufCopy(const TermBuffer& buffer, std::uint16_t first, std::uint16_t n,
                           std::uint16_t limit)
{
    std::u16string text;
    // The sum is taken in size_t, so a large first plus n can't wrap at 16 bits. With first and n
    // both 0 it wraps to the largest size_t, which is why the loop also tests n.
    const std::size_t last =
        std::min<std::size_t>(std::size_t{first} + n - 1, std::min(limit, TermBufferCapacity));
    for (std::size_t p = std::max<std::size_t>(first, 1); n != 0 && p <= last; ++p) {
        text.push_back(static_cast<unsigned char>(buffer[p]));
    }
    return text;
}

void TermBufDelete(TermBuffer& buffer, std::uint16_t first, std::uint16_t n, std::uint16_t& count)
{
    const std::size_t c = std::min(count, TermBufferCapacity);
    std::size_t removed = n;
    if (removed == 0) return;
    if (c < removed) removed = c;
    if (c < first) return;
    // Cuts the range at the count: with c = 10, first = 8 and n = 5, removed becomes 3 and the new
    // count is 7. Positions start at 1, and a first beyond the count has already returned with
    // nothing changed.
    if (first + removed - 1 > c) removed = c - first + 1;
    // Source and target may overlap, so the copy must run upwards; downwards it would overwrite
    // cells not yet moved.
    for (std::size_t p = first + removed; p <= c; ++p) buffer[p - removed] = buffer[p];
    count = static_cast<std::uint16_t>(c - removed);
}

std::uint16_t TermBufCountTerms(const TermBuffer& buffer, std::uint16_t count)
{
    if (count == 0) return 0;
    const std::uint16_t last = std::min(count, TermBufferCapacity);
    return static_cast<std::uint16_t>(
        1 + std::count(buffer.cells.begin() + 1, buffer.cells.begin() + last + 1, '+'));
}

std::uint16_t TermBufFind(std::u16string_view text, const TermBuffer& buffer, std::uint16_t count)
{
    const std::size_t last = std::min(count, TermBufferCapacity);
    // Without this test an empty text would match at position 1.
    if (text.empty()) return 0;
    // The bound keeps the whole comparison within the count, and a text longer than the content
    // never enters the loop. The text goes through ToCell as in TermBufAppend, so a character
    // beyond Latin-1 matches a "?" cell.
    for (std::size_t i = 1; i + text.size() - 1 <= last; ++i) {
        std::size_t k = 0;
        while (k < text.size() && buffer[i + k] == ToCell(text[k])) ++k;
        if (k == text.size()) return static_cast<std::uint16_t>(i);
    }
    return 0;
}

}  // namespace kalvorin
