// SPDX-License-Identifier: MIT
// The state of a solve run: one program-wide instance, shared by the driver,
// the truth table and the minimizer. A run resets every item before it reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "term_buffer.h"

namespace kalvorin {

inline constexpr std::uint16_t MaxEquationLength = 60;
inline constexpr std::uint8_t MaxVariables = 8;

// One slot of VariableTable. The name is a single 8-bit character; the empty
// slot holds the character of code 0.
struct VariableSlot {
    char name = '\0';
    std::uint8_t value = 0;
};

// Slots are numbered from 1; index 0 is unused so that slot k is VariableTable[k].
using VariableSlots = std::array<VariableSlot, MaxVariables + 1>;

extern std::u16string EquationText;
extern std::u16string TableText;     // non-empty marks a table-mode run
extern std::u16string ResultHeader;
extern VariableSlots VariableTable;
extern TermBuffer OnesTerms;
extern TermBuffer ZerosTerms;
extern std::uint16_t OnesCount;
extern std::uint16_t ZerosCount;
extern std::uint16_t RowCount;

// Back to the program-start state: empty texts, zero counts, empty slots.
void ResetRunState();

}  // namespace kalvorin
