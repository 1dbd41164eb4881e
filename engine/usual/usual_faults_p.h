// SPDX-License-Identifier: MIT
// The faults of the usual notation: each kind's French reason, with the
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

// Decimal digits of a number, for the reasons.
std::u16string Decimal(std::uint32_t number);

}  // namespace kalvorin::usual
