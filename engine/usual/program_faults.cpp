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
    const std::u16string shown = atEnd ? std::u16string() : std::u16string(1, typed[position - 1]);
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
    return ProgramFaultReason(ProgramFault::OperandExpected, std::u16string(1, typed[position - 2]));
}

}  // namespace

std::u16string ProgramNotationFaultReason(std::u16string_view equation, std::uint32_t position)
{
    const std::u16string typed = RemoveSpaces(equation);
    if (typed.size() > MaxEquationLength) return {};
    const std::u16string folded = NormalizeEquation(typed);
    const std::size_t equals = EqualsPosition(folded);  // the index just after "="
    if (equals < 2) return {};
    const std::uint8_t syntax = CheckSyntax(folded);
    if (syntax != 0)
        return syntax == position ? SyntaxReason(typed, folded, equals, position) : std::u16string();
    const std::u16string result = ResultName(folded, false);
    if (position > equals && position <= folded.size() && folded.substr(position - 1, 1) == result)
        return ProgramFaultReason(ProgramFault::ResultIsVariable, std::u16string(1, typed[position - 1]));
    return {};
}

}  // namespace kalvorin
