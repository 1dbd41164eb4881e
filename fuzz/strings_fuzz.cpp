// SPDX-License-Identifier: MIT
// The string functions of the help layout and the input line on arbitrary
// texts, widths and modes.
//
// Input, one field per line: width, repeat count, search start, mode, margin,
// pattern, replacement; everything after the seventh line feed is the text
// (line feeds included). Numbers that do not read as decimals take the
// length of their line; all are bounded so that one run stays fast.
//
// Each function is checked against what it promises, mostly by a direct
// statement of the rule (a filter, a prefix, a count), and AlignText's
// justification by its invariants: only blanks are added, each right after a
// blank, the ends never change, and a line with a gap reaches the width.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "string_functions.h"

namespace kalvorin::fuzz {
namespace {

std::int32_t Number(std::string_view line, std::int32_t low, std::int32_t high)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc() || end != line.data() + line.size())
        value = static_cast<std::int64_t>(line.size());
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, low, high));
}

bool UpToBlank(char16_t c) { return c <= 32; }

std::u16string UpperAscii(std::u16string_view text)
{
    std::u16string upper(text);
    for (char16_t& c : upper) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    }
    return upper;
}

std::u16string LowerAscii(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t& c : lower) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    }
    return lower;
}

void CheckRepeat(std::int32_t count, const std::u16string& text)
{
    const std::u16string repeated = RepeatString(count, text);
    const std::size_t times = count > 0 ? static_cast<std::size_t>(count) : 0;
    FUZZ_REQUIRE(repeated.size() == times * text.size(), "RepeatString length");
    for (std::size_t i = 0; i < times; ++i) {
        FUZZ_REQUIRE(repeated.compare(i * text.size(), text.size(), text) == 0, "RepeatString content");
    }
}

void CheckRemoveSpaces(const std::u16string& text)
{
    std::u16string expected;
    std::copy_if(text.begin(), text.end(), std::back_inserter(expected),
                 [](char16_t c) { return c != u' '; });
    FUZZ_REQUIRE(RemoveSpaces(text) == expected, "RemoveSpaces of " + Shown(text));
}

void CheckFindAndReplace(std::int32_t start, const std::u16string& text, const std::u16string& pattern,
                         const std::u16string& replacement)
{
    // FindFrom: counted from the start position, 0 when absent or out of range.
    std::int32_t expectedPosition = 0;
    if (!pattern.empty() && static_cast<std::size_t>(start) <= text.size()) {
        for (std::size_t i = static_cast<std::size_t>(start) - 1; i + pattern.size() <= text.size(); ++i) {
            if (text.compare(i, pattern.size(), pattern) == 0) {
                expectedPosition = static_cast<std::int32_t>(i - (static_cast<std::size_t>(start) - 1) + 1);
                break;
            }
        }
    }
    FUZZ_REQUIRE(FindFrom(start, text, pattern) == expectedPosition,
                 "FindFrom " + std::to_string(start) + " in " + Shown(text) + " of " + Shown(pattern));

    // ReplaceAll: left to right, no overlap, never inside an inserted replacement.
    std::u16string expected;
    if (pattern.empty()) {
        expected = text;
    } else {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text.compare(i, pattern.size(), pattern) == 0) {
                expected += replacement;
                i += pattern.size();
            } else {
                expected += text[i++];
            }
        }
    }
    FUZZ_REQUIRE(ReplaceAll(text, pattern, replacement) == expected,
                 "ReplaceAll of " + Shown(pattern) + " by " + Shown(replacement) + " in " + Shown(text));
}

void CheckTrims(const std::u16string& text)
{
    const std::u16string trailing = TrimTrailing(text);
    FUZZ_REQUIRE(text.compare(0, trailing.size(), trailing) == 0, "TrimTrailing keeps a prefix");
    FUZZ_REQUIRE(trailing.empty() || !UpToBlank(trailing.back()), "TrimTrailing left a trailing blank");
    FUZZ_REQUIRE(
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(trailing.size()), text.end(), UpToBlank),
        "TrimTrailing removed more than blanks");

    const std::u16string leading = TrimLeading(text);
    const std::size_t cut = text.size() - leading.size();
    FUZZ_REQUIRE(leading.size() <= text.size() && text.compare(cut, leading.size(), leading) == 0,
                 "TrimLeading keeps a suffix");
    FUZZ_REQUIRE(leading.empty() || !UpToBlank(leading.front()), "TrimLeading left a leading blank");
    FUZZ_REQUIRE(std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cut), UpToBlank),
                 "TrimLeading removed more than blanks");
}

void CheckCenter(const std::u16string& text, std::int32_t width, const std::u16string& margin)
{
    const std::int64_t room = (std::int64_t{width} - static_cast<std::int64_t>(text.size())) / 2;
    const std::u16string expected =
        margin + std::u16string(room > 0 ? static_cast<std::size_t>(room) : 0, u' ') + text;
    FUZZ_REQUIRE(CenterText(text, width, margin) == expected, "CenterText of " + Shown(text));
}

// The justified line: the trimmed text with blanks added only right after a blank.
void CheckJustified(const std::u16string& text, std::int32_t width, const std::u16string& justified)
{
    const std::u16string trimmed = TrimTrailing(text);
    const std::size_t target = width > 0 ? static_cast<std::size_t>(width) : 0;
    const bool fixed = trimmed.empty() || trimmed.size() >= target || trimmed.back() == u'.' ||
                       trimmed.back() == u':' || trimmed.front() == u' ';
    if (fixed) {
        FUZZ_REQUIRE(justified == trimmed, "a line that may not be justified changed: " + Shown(text));
        return;
    }
    std::size_t i = 0;
    for (std::size_t j = 0; j < justified.size(); ++j) {
        if (i < trimmed.size() && justified[j] == trimmed[i]) {
            ++i;
        } else {
            FUZZ_REQUIRE(justified[j] == u' ' && j > 0 && justified[j - 1] == u' ',
                         "justify added something other than a blank after a blank: " + Shown(justified));
        }
    }
    FUZZ_REQUIRE(i == trimmed.size(), "justify lost characters: " + Shown(justified));
    const bool hasGap = trimmed.find(u' ') != std::u16string::npos;
    FUZZ_REQUIRE(hasGap ? justified.size() == target : justified == trimmed,
                 "justified length " + std::to_string(justified.size()) + " for width " +
                     std::to_string(width) + ": " + Shown(justified));
}

void CheckAlign(const std::u16string& text, std::int32_t width, const std::u16string& margin,
                const std::u16string& mode)
{
    const std::u16string aligned = AlignText(text, width, margin, mode);
    FUZZ_REQUIRE(aligned == AlignText(text, width, margin, LowerAscii(mode)) &&
                     aligned == AlignText(text, width, margin, UpperAscii(mode)),
                 "AlignText depends on the case of the mode " + Shown(mode));
    FUZZ_REQUIRE(aligned.compare(0, margin.size(), margin) == 0, "AlignText lost its margin");
    const std::u16string body = aligned.substr(margin.size());
    const std::u16string upperMode = UpperAscii(mode);
    if (upperMode == u"RIGHT") {
        const std::u16string trimmed = TrimTrailing(text);
        const std::size_t pad = width > 0 && trimmed.size() < static_cast<std::size_t>(width)
                                    ? static_cast<std::size_t>(width) - trimmed.size()
                                    : 0;
        FUZZ_REQUIRE(body == std::u16string(pad, u' ') + trimmed, "right-aligned " + Shown(body));
    } else if (upperMode == u"LEFT") {
        FUZZ_REQUIRE(body == TrimLeading(text), "left-aligned " + Shown(body));
    } else {
        CheckJustified(text, width, body);
    }
}

}  // namespace
}  // namespace kalvorin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kalvorin::fuzz;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> fields;
    for (int i = 0; i < 7; ++i) {
        const std::size_t end = bytes.find('\n');
        fields.push_back(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    const std::int32_t width = Number(fields[0], -16, 300);
    const std::int32_t count = Number(fields[1], -4, 64);
    const std::u16string mode = LenientText(fields[3]);
    const std::u16string margin = LenientText(fields[4]);
    const std::u16string pattern = LenientText(fields[5]);
    const std::u16string replacement = LenientText(fields[6]);
    const std::u16string text = LenientText(bytes);
    // Start positions of 1 or more, up to a little past the end of the text.
    const std::int32_t start =
        1 + Number(fields[2], 0, 1 << 20) %
                (static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 1 << 20)) + 3);

    CheckRepeat(count, text);
    CheckRemoveSpaces(text);
    CheckFindAndReplace(start, text, pattern, replacement);
    CheckTrims(text);
    CheckCenter(text, width, margin);
    CheckAlign(text, width, margin, mode);
    for (const char16_t* knownMode : {u"RIGHT", u"left", u""}) CheckAlign(text, width, margin, knownMode);
    return 0;
}
