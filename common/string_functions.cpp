// SPDX-License-Identifier: MIT
#include "string_functions.h"

#include <algorithm>

#include "ascii_case.h"

namespace kalvorin {

namespace {

// Builds new UTF-16 texts by repeating, replacing, trimming, padding and justifying, and searches
// within a text. Trimming shares one test for blanks and control characters, while removal and
// justification look at the blank alone. Alignment picks its path from the upper-cased mode: it
// trims one end, then pads, justifies or leaves the rest, and puts the margin in front at the end.
// The margin is not counted in the width.
bool IsBlankOrControl(char16_t c) { return c <= 32; }

std::u16string UpperAscii(std::u16string_view text)
{
    std::u16string upper(text);
    for (char16_t& c : upper) c = AsciiUpper(c);
    return upper;
}

// Stops when the text may not or need not be widened any more.
bool JustifyDone(const std::u16string& text, std::size_t width)
{
    return text.empty() || text.size() >= width || text.back() == u'.' || text.back() == u':' ||
           text.front() == u' ';
}

std::u16string Justify(std::u16string text, std::int32_t width)
{
    // A negative width becomes 0, which ends the loop before its first step instead of turning
    // into a huge size.
    const std::size_t target = width < 0 ? 0 : static_cast<std::size_t>(width);
    std::u16string gap = u" ";
    std::size_t search = 0;  // index from 0
    bool passEmpty = true;
    // Each pass widens gaps from left to right and may stop midway. "a b c" to width 8 becomes "a
    // b c", "a  b  c", then with a two-blank gap "a   b  c".
    while (!JustifyDone(text, target)) {
        const std::size_t found = text.find(gap, search);
        if (found != std::u16string::npos) {
            text.insert(found + 1, 1, u' ');
            passEmpty = false;
            // Steps over the matched gap and the added blank, so the same match is not found again
            // at once.
            search = found + gap.size() + 1;
        } else if (passEmpty) {
            // Without any blank to widen, the loop would never reach the width; the text stays
            // short.
            break;
        } else {
            gap.push_back(u' ');
            search = 0;
            passEmpty = true;
        }
    }
    return text;
}

}  // namespace

std::u16string RepeatString(std::int32_t count, std::u16string_view text)
{
    std::u16string result;
    // Must come before the cast below, where a negative count would become enormous.
    if (count <= 0) return result;
    result.reserve(static_cast<std::size_t>(count) * text.size());
    for (std::int32_t i = 0; i < count; ++i) result.append(text);
    return result;
}

std::u16string RemoveSpaces(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (char16_t c : text) {
        if (c != u' ') result.push_back(c);
    }
    return result;
}

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view pattern,
                          std::u16string_view replacement)
{
    // An empty pattern would match without moving `from` on, and the loop would not end.
    if (pattern.empty() || text.empty()) return std::u16string(text);
    std::u16string result;
    std::size_t from = 0;
    for (std::size_t found = text.find(pattern); found != std::u16string_view::npos;
         found = text.find(pattern, from)) {
        result.append(text.substr(from, found - from));
        result.append(replacement);
        // The search runs on the source, not the result, so replacing "a" by "aa" in "aba" gives
        // "aabaa" and stops.
        from = found + pattern.size();
    }
    result.append(text.substr(from));
    return result;
}

std::int32_t FindFrom(std::int32_t start, std::u16string_view text, std::u16string_view pattern)
{
    if (pattern.empty() || start < 1 || static_cast<std::size_t>(start) > text.size()) return 0;
    const std::size_t found = text.find(pattern, static_cast<std::size_t>(start) - 1);
    if (found == std::u16string_view::npos) return 0;
    // Start 2 in "abcabc" with pattern "a" searches from index 1, finds index 3 and returns 3.
    return static_cast<std::int32_t>(found - (static_cast<std::size_t>(start) - 1) + 1);
}

std::u16string TrimTrailing(std::u16string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsBlankOrControl(text[end - 1])) --end;
    return std::u16string(text.substr(0, end));
}

std::u16string TrimLeading(std::u16string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && IsBlankOrControl(text[begin])) ++begin;
    return std::u16string(text.substr(begin));
}

std::u16string CenterText(std::u16string_view text, std::int32_t width, std::u16string_view margin)
{
    // Signed 64-bit arithmetic lets a text wider than the room give a negative value, not a
    // wrapped one. Width 11 and 4 characters give 3 blanks; an odd one is dropped.
    const std::int64_t room = (std::int64_t{width} - static_cast<std::int64_t>(text.size())) / 2;
    std::u16string result(margin);
    if (room > 0) result.append(static_cast<std::size_t>(room), u' ');
    result.append(text);
    return result;
}

std::u16string AlignText(std::u16string_view text, std::int32_t width, std::u16string_view margin,
                         std::u16string_view mode)
{
    const std::u16string upperMode = UpperAscii(mode);
    std::u16string aligned;
    if (upperMode == u"RIGHT") {
        // Trailing blanks go first, so the last visible character meets the right edge. A text
        // longer than the width is not cut.
        aligned = TrimTrailing(text);
        if (width > 0 && aligned.size() < static_cast<std::size_t>(width)) {
            aligned.insert(0, static_cast<std::size_t>(width) - aligned.size(), u' ');
        }
    } else if (upperMode == u"LEFT") {
        aligned = TrimLeading(text);
    } else {
        // Trimming first lets the test for a final "." or ":" see the last visible character.
        aligned = Justify(TrimTrailing(text), width);
    }
    return std::u16string(margin) + aligned;
}

}  // namespace kalvorin
