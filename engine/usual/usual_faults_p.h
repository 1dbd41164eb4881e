// SPDX-License-Identifier: MIT
// The faults of the usual notation, and those of the program's notation
// that the run shows at a position: each kind's French reason, with the
// pieces of the input it names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "usual_notation.h"

namespace kalvorin::usual {

// A fault met while reading: where and why.
struct Fault {
    UsualFault kind = UsualFault::None;
    std::uint32_t position = 0;
    std::u16string reason;
};

// The reason of a fault kind; "%1" and "%2" in its text stand for `first`
// and `second`.
std::u16string FaultReason(UsualFault kind, std::u16string_view first = {}, std::u16string_view second = {});

// The faults of the program's notation that the run shows as "Erreur en
// position N", each with its reason beside the usual notation's.
enum class ProgramFault : std::uint8_t {
    ResultNameLetter,  // the line does not start with a letter
    ClosesNothing,     // a closing bracket with none open
    LeftOpen,          // the end with a bracket open
    UnknownCharacter,  // a character the notation does not know
    OperatorExpected,  // two operands side by side
    TwoNegations,      // a negation right after another
    OperandExpected,   // an operator, a negation or a bracket without its operand
    ResultIsVariable,  // the result letter on the right side
};

std::u16string ProgramFaultReason(ProgramFault kind, std::u16string_view first = {},
                                  std::u16string_view second = {});

// Decimal digits of a number, for the reasons.
std::u16string Decimal(std::uint32_t number);

}  // namespace kalvorin::usual
