// SPDX-License-Identifier: MIT
// Why the program's notation refuses an equation where it does: the pair of
// neighbours that the syntax check does not allow, the bracket that closes
// nothing or stays open, or the result letter among the variables.
#include <string>

#include "alphabet/character_class_p.h"
#include "engine.h"
#include "run/equation_text_p.h"
#include "run/syntax_check_p.h"
#include "string_functions.h"
#include "usual_faults_p.h"
#include "usual_notation.h"

namespace kalvorin {

namespace {

using usual::ProgramFault;
using usual::ProgramFaultReason;

bool HighHalf(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool LowHalf(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The character at `index` as a message names it: both halves of a
// surrogate pair, and a control character, which a terminal would not
// show, by its code (U+0001).
std::u16string Shown(std::u16string_view typed, std::size_t index)
{
    const char16_t c = typed[index];
    if (c < 0x20 || c == 0x7F) {
        constexpr std::u16string_view Digits = u"0123456789ABCDEF";
        return std::u16string(u"U+00") + Digits[c >> 4] + Digits[c & 15];
    }
    if (HighHalf(c) && index + 1 < typed.size() && LowHalf(typed[index + 1])) return std::u16string(typed.substr(index, 2));
    if (LowHalf(c) && index > 0 && HighHalf(typed[index - 1])) return std::u16string(typed.substr(index - 1, 2));
    return std::u16string(1, c);
}

// The reason of the syntax check's fault at `position` (from 1); `typed` is
// the blank-free line, `folded` its folded form.
std::u16string SyntaxReason(std::u16string_view typed, std::u16string_view folded, std::size_t equals,
                            std::size_t position)
{
    if (position <= 1) return ProgramFaultReason(ProgramFault::ResultNameLetter);
    // The brackets still open before the position (any closing one closes
    // any opening one); the innermost is named when the end comes too soon.
    std::basic_string<std::size_t> open;
    for (std::size_t i = equals; i + 1 < position && i < folded.size(); ++i) {
        if (ClassOf(folded[i]) == CharClass::OpeningBracket) open.push_back(i + 1);
        if (ClassOf(folded[i]) == CharClass::ClosingBracket && !open.empty()) open.pop_back();
    }
    const bool atEnd = position == folded.size() + 1;
    const CharClass next = atEnd ? CharClass::Unclassified : ClassOf(folded[position - 1]);
    const CharClass before = ClassOf(folded[position - 2]);
    const std::u16string shown = atEnd ? std::u16string() : Shown(typed, position - 1);
    if (!atEnd && next == CharClass::ClosingBracket && open.empty())
        return ProgramFaultReason(ProgramFault::ClosesNothing, shown);
    if (atEnd && !open.empty() && (before == CharClass::Operand || before == CharClass::ClosingBracket))
        return ProgramFaultReason(ProgramFault::LeftOpen, std::u16string(1, typed[open.back() - 1]),
                                  usual::Decimal(static_cast<std::uint32_t>(open.back())));
    if (!atEnd && next == CharClass::Unclassified)
        return ProgramFaultReason(ProgramFault::UnknownCharacter, shown);
    if (before == CharClass::Operand || before == CharClass::ClosingBracket)
        return ProgramFaultReason(ProgramFault::OperatorExpected, shown);
    if (before == CharClass::Negation && next == CharClass::Negation)
        return ProgramFaultReason(ProgramFault::TwoNegations);
    return ProgramFaultReason(ProgramFault::OperandExpected, Shown(typed, position - 2));
}

}  // namespace

std::u16string ProgramNotationFaultReason(std::u16string_view equation, std::uint32_t position, bool tableMode)
{
    const std::u16string typed = RemoveSpaces(equation);
    // A table heading has no length limit and no syntax check: only its
    // result letter among the variables ends it at a position.
    if (typed.size() > MaxEquationLength && !tableMode) return {};
    const std::u16string folded = NormalizeEquation(typed);
    const std::size_t equals = EqualsPosition(folded);  // the index just after "="
    if (equals < 2) return {};
    const std::uint8_t syntax = tableMode ? 0 : CheckSyntax(folded);
    if (syntax != 0)
        return syntax == position ? SyntaxReason(typed, folded, equals, position) : std::u16string();
    const std::u16string result = ResultName(folded, false);
    if (position > equals && position <= folded.size() && folded.substr(position - 1, 1) == result)
        return ProgramFaultReason(ProgramFault::ResultIsVariable, std::u16string(1, typed[position - 1]));
    return {};
}

}  // namespace kalvorin
