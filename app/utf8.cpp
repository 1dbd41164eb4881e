// SPDX-License-Identifier: MIT
#include "utf8.h"

namespace kalvorin {

namespace {

// Converts between UTF-8 and UTF-16 one code point at a time. DecodeCharacter is the one judge of
// well-formed UTF-8: Utf8ToUtf16 gives up at the first fault it reports, while ValidUtf8 puts
// U+FFFD there and goes on. In the other direction, AppendUtf8 joins surrogate pairs and replaces
// lone surrogates, so it cannot fail.
void AppendUtf16(std::u16string& text, char32_t cp)
{
    if (cp < 0x10000) {
        text.push_back(static_cast<char16_t>(cp));
    } else {
        // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200,
        // give 0xDE00.
        cp -= 0x10000;
        text.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Does not check cp: callers pass neither surrogates nor values above 0x10FFFF.
void AppendCodePoint(std::string& bytes, char32_t cp)
{
    if (cp < 0x80) {
        bytes.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
        bytes.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        bytes.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The length of the well-formed character at bytes[i], with its code point;
// 0 when none begins there.
std::size_t DecodeCharacter(std::string_view bytes, std::size_t i, char32_t& cp)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t extra;
    char32_t minimum;
    // minimum is the smallest code point that needs this length; it serves to refuse longer
    // spellings below.
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; minimum = 0x10000; }
    else return 0;
    if (i + extra >= bytes.size()) return 0;  // sequence cut short
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // C0 80 would decode to 0, below its minimum of 0x80, and ED A0 80 to the surrogate 0xD800;
    // both are refused.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes)
{
    std::u16string text;
    // Enough for any input: no character takes more UTF-16 units than it has bytes.
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        const std::size_t length = DecodeCharacter(bytes, i, cp);
        if (length == 0) return std::nullopt;
        AppendUtf16(text, cp);
        i += length;
    }
    return text;
}

std::string ValidUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        const std::size_t length = DecodeCharacter(bytes, i, cp);
        if (length == 0) {
            AppendCodePoint(text, 0xFFFD);
            // Only one byte is skipped, so a good character right after a bad byte is kept; E2 82
            // cut short gives two U+FFFD.
            ++i;
        } else {
            text.append(bytes.substr(i, length));
            i += length;
        }
    }
    return text;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string bytes;
    AppendUtf8(bytes, text);
    return bytes;
}

void AppendUtf8(std::string& bytes, std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i then passes
            // over the second unit.
            AppendCodePoint(bytes, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A high surrogate without a low one after it, or a low one that no pair has taken.
            AppendCodePoint(bytes, 0xFFFD);
        } else if (unit < 0x80) {
            bytes.push_back(static_cast<char>(unit));
        } else {
            AppendCodePoint(bytes, unit);
        }
    }
}

}  // namespace kalvorin
