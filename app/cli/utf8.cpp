// SPDX-License-Identifier: MIT
#include "utf8.h"

#include <array>
#include <cstring>

namespace kalvorin {

namespace {

void AppendUtf16(std::u16string& text, char32_t cp)
{
    if (cp < 0x10000) {
        text.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        text.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// The code point's bytes at `out`; returns the place after them.
char* EncodeCodePoint(char32_t cp, char* out)
{
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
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
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else
        return 0;
    if (i + extra >= bytes.size()) return 0;  // sequence cut short
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes)
{
    std::u16string text;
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
            text += "\xEF\xBF\xBD";  // U+FFFD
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

// Written in place into room for the worst case (3 bytes per unit): the
// listings go through here line by line, and a byte at a time cost a third
// of a batch's time.
void AppendUtf8(std::string& bytes, std::u16string_view text)
{
    constexpr std::size_t Block = 16;
    const std::size_t start = bytes.size();
    bytes.resize(start + 3 * text.size());
    char* out = bytes.data() + start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Blocks of ASCII, the bulk of a listing, in a form the compiler vectorises.
        // Copies through local arrays: a char store may alias the text.
        while (i + Block <= text.size()) {
            std::array<char16_t, Block> units;
            std::memcpy(units.data(), text.data() + i, sizeof units);
            char16_t bits = 0;
            for (char16_t unit : units) bits |= unit;
            if (bits >= 0x80) break;
            std::array<char, Block> narrow;
            for (std::size_t k = 0; k < Block; ++k) narrow[k] = static_cast<char>(units[k]);
            std::memcpy(out, narrow.data(), Block);
            out += Block;
            i += Block;
        }
        if (i == text.size()) break;
        const char16_t unit = text[i];
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            out = EncodeCodePoint(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00), out);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out = EncodeCodePoint(0xFFFD, out);
        } else {
            out = EncodeCodePoint(unit, out);
        }
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

}  // namespace kalvorin
