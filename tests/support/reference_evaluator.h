// SPDX-License-Identifier: MIT
// The meaning of an expression, restated for the tests independently of the
// engine's evaluator: AND ("." or "*") and OR ("+") of the same rank applied
// left to right, NOT ("/" or "!") on the next operand or bracketed group, any
// closing bracket for any opening one, the constants 0 and 1, and the letters
// A to Z (either case) as variables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalvorin::test {

// The value for the variable values in `values` (bit 0 is A, bit 25 is Z);
// nothing when the expression is not well formed.
std::optional<bool> ReferenceValue(std::u16string_view expression, std::uint32_t values);

// The values over every combination of the variables (letters, the first one
// the most significant), row 1 first: "0111" for A+B over "AB". A row where
// the expression is not well formed shows "?".
std::string ExpressionValues(std::u16string_view expression, std::string_view variables);

}  // namespace kalvorin::test
