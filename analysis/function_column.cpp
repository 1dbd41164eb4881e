// SPDX-License-Identifier: MIT
#include "function_column.h"

#include <cstdio>

namespace kalvorin {

namespace {

bool Skipped(char32_t c)
{
    switch (c) {
    case U' ':
    case U'\t':
    case U'\n':
    case U'\r':
    case U',':
    case U';':
    case U'\u00A0':  // no-break spaces, as web pages and some spreadsheets copy blanks
    case U'\u202F': return true;
    default: return false;
    }
}

std::u16string Decimal(std::size_t value)
{
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// The character as the message shows it: itself when it can be seen, its
// code point when it cannot (a control character, a lone surrogate half).
std::u16string Shown(char32_t c)
{
    // A surrogate half can only arrive here alone, since ReadValueColumn joins proper pairs first.
    // The other ranges are control characters, the soft hyphen, zero-width and direction marks,
    // and the byte order mark.
    const bool invisible = c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF) || c == 0xAD ||
                           (c >= 0x200B && c <= 0x200F) || c == 0xFEFF;
    if (invisible) {
        // "U+", at most eight hexadecimal digits and the final zero take 11 places, so 16 are
        // enough.
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        return std::u16string(code, code + std::char_traits<char>::length(code));
    }
    std::u16string text;
    // Beyond 16 bits the character is split into a surrogate pair: U+1F600 less 0x10000 is 0xF600,
    // which gives 0xD83D and 0xDE00.
    if (c > 0xFFFF) {
        text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        text += static_cast<char16_t>(c);
    }
    return u"« " + text + u" »";
}

std::u16string CountFault(std::size_t found, std::size_t wanted)
{
    const std::u16string have = found == 0   ? u"La colonne est vide"
                                : found == 1 ? u"La colonne a 1 valeur"
                                             : u"La colonne a " + Decimal(found) + u" valeurs";
    return have + u" ; il en faut " + Decimal(wanted) + u", une par ligne de la table.";
}

}  // namespace

ColumnReading ReadValueColumn(std::u16string_view text, int variables)
{
    ColumnReading reading;
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The test on i + 1 keeps a high half at the very end from reading past the text. A half
        // without its partner stays as it is and ends in the fault message.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        // Counted before the skip test, so that separators have positions too: in "0,2" the 2 is
        // at position 3.
        ++position;
        if (Skipped(c)) continue;
        if (c == U'0' || c == U'1') {
            reading.column += static_cast<char>(c);
        } else if (c == U'x' || c == U'-') {
            // Both spellings are stored as x, so readers of the column meet a single don't-care
            // mark. A capital X is a fault.
            reading.column += 'x';
        } else {
            reading.column.clear();
            reading.fault = u"Caractère " + Shown(c) + u" en position " + Decimal(position) +
                            u" : une colonne ne contient que 0, 1, x ou -.";
            return reading;
        }
    }
    // The shift needs a variable count from 0 to below the width of size_t; 3 variables want 8
    // values.
    const std::size_t wanted = std::size_t{1} << variables;
    if (reading.column.size() != wanted) {
        reading.fault = CountFault(reading.column.size(), wanted);
        // Cleared only after the message has used the size; the other way round, it would report
        // an empty column.
        reading.column.clear();
    }
    return reading;
}

}  // namespace kalvorin
