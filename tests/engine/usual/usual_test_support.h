// SPDX-License-Identifier: MIT
// What the usual notation's tests share: texts in UTF-8 for the messages,
// and functions as their columns.
#pragma once

#include <string>
#include <vector>

#include "design.h"

namespace kalvorin::test {

// Converts texts between UTF-16 and UTF-8 and flattens a design into plain strings that tests can
// compare and print. OutputColumns joins each output's name, through Utf8, to its truth table,
// through Column; InputNames does the same for names alone. Everything is inline, so several test
// sources can include it.
inline std::string Utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A surrogate without its partner is not joined and falls to the three-byte form below.
        // The pair D835 DC4E gives 0x10000 + 0xD400 + 0x4E = 0x1D44E.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// UTF-8 to UTF-16, for the tables written in UTF-8.
inline std::u16string Utf16(std::string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone sets the length, so the text must be well-formed UTF-8. For C3 A9,
        // extra is 1 and the bits 3 and 0x29 join into 0xE9.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += extra + 1;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// One character per row: '1', '0' or 'x'.
inline std::string Column(const TruthFunction& f)
{
    std::string column;
    // Rows go in ascending order, so two variables give four characters, row 0 first.
    for (int r = 0; r < (1 << f.Variables()); ++r)
        column += f.Ones().Test(r) ? '1' : f.DontCares().Test(r) ? 'x' : '0';
    return column;
}

// "S=01101001" for each output.
inline std::vector<std::string> OutputColumns(const Design& design)
{
    std::vector<std::string> columns;
    for (const DesignOutput& output : design.outputs)
        columns.push_back(Utf8(output.name) + "=" + Column(output.function));
    return columns;
}

inline std::vector<std::string> InputNames(const Design& design)
{
    std::vector<std::string> names;
    for (const std::u16string& input : design.inputs) names.push_back(Utf8(input));
    return names;
}

}  // namespace kalvorin::test
