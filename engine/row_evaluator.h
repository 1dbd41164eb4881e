// SPDX-License-Identifier: MIT
// The value of the equation for one truth-table row. AND and OR have the same
// rank and apply strictly left to right: A+B.C is (A+B).C.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvorin {

// The value of an operand: the value of the slot with that name, else 1 for
// "1" and 0 for anything else.
std::uint8_t VariableValue(char16_t operand);

// Equation mode (TableText empty): evaluates `text` from the cursor (a
// position from 1, normally EqualsPosition() + 1) with the values now in
// VariableTable, and returns 0 or 1.
// Table mode: asks the user for the row's value through the host with the
// row's value columns, and returns 0, 1, or 2 when the user breaks off.
std::uint8_t EvaluateRow(const std::u16string& text, std::size_t& cursor,
                         std::u16string_view valueColumns);

// The text of the table-mode value prompt, e.g. "X=abc >> 1 , 0 , 1  --> Valeur (0,1) ?".
std::u16string RowValuePrompt(std::u16string_view text, std::u16string_view valueColumns);

}  // namespace kalvorin
