// SPDX-License-Identifier: MIT
// How the fuzz targets read their bytes: lines, and text that reaches every
// UTF-16 code unit, so that one mutated byte string can stand for anything a
// user can paste.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorin::fuzz {

// UTF-8 where the bytes are UTF-8, surrogates encoded as UTF-8 included (so
// that a lone surrogate can be written); any other byte stands for the code
// unit of the same value, NUL and control characters included.
inline std::u16string LenientText(std::string_view bytes)
{
    std::u16string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        char32_t cp = lead;
        char32_t minimum = 0;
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
        }
        bool sequence = extra > 0 && i + extra < bytes.size();
        for (std::size_t k = 1; sequence && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            sequence = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        sequence = sequence && cp >= minimum && cp <= 0x10FFFF;
        if (!sequence) {
            text.push_back(lead);
            ++i;
            continue;
        }
        if (cp < 0x10000) {
            text.push_back(static_cast<char16_t>(cp));
        } else {
            text.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
        i += extra + 1;
    }
    return text;
}

// The bytes cut at every "\n"; the last piece is kept even when empty.
inline std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back(bytes);
            return lines;
        }
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
}

// ASCII for the messages of a failed property; other units as \uXXXX.
inline std::string Shown(std::u16string_view text)
{
    std::string shown;
    for (char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            shown.push_back(static_cast<char>(c));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            shown += escape;
        }
    }
    return shown;
}

// A property that does not hold: the fuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace kalvorin::fuzz

// The message is built only when the property fails: the checks sit in loops
// that run millions of times.
#define FUZZ_REQUIRE(holds, what)                   \
    do {                                            \
        if (!(holds)) ::kalvorin::fuzz::Fail(what); \
    } while (false)
