// SPDX-License-Identifier: MIT
// Operations on VariableTable: the distinct capital letters of the right side,
// one per slot, slots 1..n without a gap.
#pragma once

#include <cstdint>

namespace kalvorin {

void ClearVariables();
// True when the letter is in the table afterwards; false when the table is
// full of other letters.
bool RegisterVariable(char name);
std::uint8_t CountVariables();
// Exchange sort of the names of slots 1..n; the values stay in their slots.
void SortVariables(std::uint8_t n);
// 1 doubled n times: the number of truth-table rows of n variables.
std::uint16_t PowerOfTwo(std::uint8_t n);

}  // namespace kalvorin
