// SPDX-License-Identifier: MIT
#include "term_wrap.h"

namespace kalvorin {

namespace {

// A stretch of a line, and how deep in parentheses it starts.
struct Stretch {
    std::u16string_view text;
    int depth = 0;
};

// The operator that joins the terms at the given depth of parentheses: "+"
// if one stands there, else ".".
char16_t Joining(const Stretch& stretch, int level)
{
    int depth = stretch.depth;
    for (const char16_t c : stretch.text) {
        if (c == u'(') ++depth;
        if (c == u')' && depth > 0) --depth;
        if (depth == level && c == u'+') return u'+';
    }
    return u'.';
}

// The stretch cut after each joining operator at the given depth.
std::vector<Stretch> CutAt(const Stretch& stretch, int level)
{
    std::vector<Stretch> pieces;
    const std::u16string_view text = stretch.text;
    const char16_t joining = Joining(stretch, level);
    int depth = stretch.depth;
    std::size_t start = 0;
    int startDepth = depth;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'(') ++depth;
        if (text[i] == u')' && depth > 0) --depth;
        if (depth == level && text[i] == joining && i + 1 < text.size() && text[i + 1] != u' ') {
            pieces.push_back({text.substr(start, i + 1 - start), startDepth});
            start = i + 1;
            startDepth = depth;
        }
    }
    pieces.push_back({text.substr(start), startDepth});
    return pieces;
}

// A piece too long for a line is cut between the terms one parenthesis
// deeper: the sub-terms of a factored form.
void Refine(const Stretch& piece, int columns, int level, std::vector<std::u16string_view>& pieces)
{
    std::size_t width = piece.text.size();
    while (width > 0 && piece.text[width - 1] == u' ') --width;
    if (width <= static_cast<std::size_t>(columns) || level > 16) {
        pieces.push_back(piece.text);
        return;
    }
    for (const Stretch& part : CutAt(piece, level + 1)) Refine(part, columns, level + 1, pieces);
}

// The line cut after each place where it may break: after a run of spaces,
// and between terms, as shallow in the parentheses as the width allows.
std::vector<std::u16string_view> Pieces(std::u16string_view line, int columns)
{
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(u' ', start);
        while (end != std::u16string_view::npos && end < line.size() && line[end] == u' ') ++end;
        if (end == std::u16string_view::npos) end = line.size();
        for (const Stretch& piece : CutAt({line.substr(start, end - start), 0}, 0))
            Refine(piece, columns, 0, pieces);
        start = end;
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
    for (const std::u16string_view piece : Pieces(line, columns)) {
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
