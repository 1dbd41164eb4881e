// SPDX-License-Identifier: MIT
#include "syntax_check_p.h"

#include "ascii_case.h"

namespace kalvorin {

namespace {

// Scans the right side of an equation once, from the character after the first "=", and reports a
// fault as a position counted from 1. CheckSyntax classes each character, counts the open brackets
// and asks AllowedAfter whether the next character may follow. The scan stops at the first fault,
// so later ones go unreported.
constexpr char16_t EndOfText = 0;

bool BeginsOperand(char16_t next)
{
    const CharClass cls = ClassOf(next);
    return cls == CharClass::Operand || cls == CharClass::Negation || cls == CharClass::OpeningBracket;
}

// May `next` (EndOfText for the end) follow a character of class `cls`?
bool AllowedAfter(CharClass cls, char16_t next, bool atEnd)
{
    // atEnd is passed apart from next because a code-0 character inside the text has the same
    // value as EndOfText.
    switch (cls) {
    case CharClass::Operand:
    case CharClass::ClosingBracket:
        return atEnd || ClassOf(next) == CharClass::ClosingBracket ||
               ClassOf(next) == CharClass::BinaryOperator;
    case CharClass::OpeningBracket:
    case CharClass::BinaryOperator: return !atEnd && BeginsOperand(next);
    case CharClass::Negation: return !atEnd && BeginsOperand(next) && ClassOf(next) != CharClass::Negation;
    case CharClass::Unclassified: return true;
    }
    return true;
}

}  // namespace

std::uint8_t CheckSyntax(std::u16string_view text)
{
    if (text.empty() || !IsAsciiUpper(text[0])) return 1;
    const std::size_t length = text.size();
    const std::size_t equals = text.find(u'=');
    std::size_t position = equals == std::u16string_view::npos ? length + 1 : equals + 2;
    std::uint8_t depth = 0;

    for (; position <= length; ++position) {
        const char16_t c = text[position - 1];
        const bool atEnd = position == length;
        const char16_t next = atEnd ? EndOfText : text[position];
        const CharClass cls = ClassOf(c);
        if (cls == CharClass::OpeningBracket) {
            if (depth == 255) return static_cast<std::uint8_t>((position + 128) % 256);
            ++depth;
        } else if (cls == CharClass::ClosingBracket) {
            if (depth == 0) return static_cast<std::uint8_t>(position);
            --depth;
        }
        // The fault lies on the following character: "X=AB" gives 4, and "X=A+" gives 5, one past
        // its end.
        if (!AllowedAfter(cls, next, atEnd)) return static_cast<std::uint8_t>(position + 1);
    }
    // A bracket still open is a fault at the end of the text: "X=(A" gives 5.
    return depth > 0 ? static_cast<std::uint8_t>(length + 1) : 0;
}

}  // namespace kalvorin
