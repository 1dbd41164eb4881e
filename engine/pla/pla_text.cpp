// SPDX-License-Identifier: MIT
#include "pla_text_p.h"

namespace kalvorin::pla {
namespace {

// Converts names between UTF-8 bytes and UTF-16 one code point at a time, refusing the whole name
// at the first fault, so no partial result gets out. Both directions share this control test,
// which covers C0, DEL and C1. They differ on two inputs: decoding accepts an empty string and a
// space, encoding refuses both.
constexpr bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

std::optional<std::u16string> NameFromUtf8(std::string_view bytes)
{
    std::u16string name;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t c = lead;
        char32_t least = 0;
        if (lead < 0x80) {
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07, least = 0x10000;
        } else {
            // A stray continuation byte (0x80 to 0xBF) or a lead from 0xF8 up.
            return std::nullopt;
        }
        if (i + extra >= bytes.size()) return std::nullopt;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        // `least` catches overlong forms: C0 AF decodes to 0x2F, below 0x80. This must wait until
        // all continuation bytes are merged.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || IsControl(c)) return std::nullopt;
        if (c < 0x10000) {
            name.push_back(static_cast<char16_t>(c));
        } else {
            // U+1F600 leaves 0xF600 after the subtraction: 0xD800 + 0x3D, then 0xDC00 + 0x200,
            // giving D83D DE00.
            name.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            name.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        i += extra + 1;
    }
    return name;
}

std::optional<std::string> NameToUtf8(std::u16string_view name)
{
    if (name.empty()) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char32_t c = name[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name[i + 1] >= 0xDC00 &&
            name[i + 1] <= 0xDFFF) {
            // `++i` consumes the low half, so the loop does not meet it again as a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (name[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return std::nullopt;
        }
        // Names are separated by spaces on their keyword line, so one inside a name would split
        // it; the other blanks of IsBlank are control characters.
        if (IsControl(c) || c == u' ') return std::nullopt;
        if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return bytes;
}

}  // namespace kalvorin::pla
