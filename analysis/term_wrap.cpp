// SPDX-License-Identifier: MIT
#include "term_wrap.h"

namespace kalvorin {

namespace {

// The operator that joins the terms of a word (a stretch without spaces):
// "+" if one stands outside every parenthesis, else ".".
char16_t Joining(std::u16string_view word)
{
    int depth = 0;
    for (const char16_t c : word) {
        if (c == u'(') ++depth;
        if (c == u')' && depth > 0) --depth;
        if (depth == 0 && c == u'+') return u'+';
    }
    return u'.';
}

// The line cut after each place where it may break: after a run of spaces,
// and after the joining operator of a word outside every parenthesis.
std::vector<std::u16string_view> Pieces(std::u16string_view line)
{
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    std::size_t wordStart = 0;
    while (wordStart < line.size()) {
        std::size_t wordEnd = line.find(u' ', wordStart);
        if (wordEnd == std::u16string_view::npos) wordEnd = line.size();
        const std::u16string_view word = line.substr(wordStart, wordEnd - wordStart);
        const char16_t joining = Joining(word);
        int depth = 0;
        for (std::size_t i = wordStart; i < wordEnd; ++i) {
            if (line[i] == u'(') ++depth;
            if (line[i] == u')' && depth > 0) --depth;
            if (depth == 0 && line[i] == joining && i + 1 < wordEnd) {
                pieces.push_back(line.substr(start, i + 1 - start));
                start = i + 1;
            }
        }
        std::size_t next = wordEnd;
        while (next < line.size() && line[next] == u' ') ++next;
        pieces.push_back(line.substr(start, next - start));
        start = wordStart = next;
    }
    return pieces;
}

std::u16string_view TrimmedEnd(std::u16string_view text)
{
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    return text;
}

std::u16string_view TrimmedStart(std::u16string_view text)
{
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    return text;
}

}  // namespace

std::vector<std::u16string> WrapBetweenTerms(std::u16string_view line, int columns)
{
    std::vector<std::u16string> lines(1);
    for (const std::u16string_view piece : Pieces(line)) {
        const std::size_t width = lines.back().size() + TrimmedEnd(piece).size();
        if (!TrimmedEnd(lines.back()).empty() && width > static_cast<std::size_t>(columns)) {
            lines.back() = std::u16string(TrimmedEnd(lines.back()));
            lines.emplace_back(TrimmedStart(piece));
        } else {
            lines.back() += piece;
        }
    }
    lines.back() = std::u16string(TrimmedEnd(lines.back()));
    return lines;
}

}  // namespace kalvorin
