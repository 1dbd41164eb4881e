// SPDX-License-Identifier: MIT
// The variables of a run: the distinct capital letters of the right side,
// one per slot, slots 1..n without a gap, each with its value in the row
// being listed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine.h"

namespace kalvorin {

// The name is a single 8-bit character; the empty slot holds the character of code 0.
struct VariableSlot {
    char name = '\0';
    std::uint8_t value = 0;
};

class VariableTable {
public:
    // Slots are numbered from 1 to MaxVariables.
    VariableSlot& operator[](std::size_t k) { return slots_[k]; }
    const VariableSlot& operator[](std::size_t k) const { return slots_[k]; }

    void Clear() { slots_ = {}; }
    // True when the letter is in the table afterwards; false when the table
    // is full of other letters.
    bool Register(char name);
    std::uint8_t Count() const;
    // Exchange sort of the names of slots 1..n; the values stay in their slots.
    void Sort(std::uint8_t n);
    // The value of an operand: the value of the slot with that name, else 1
    // for "1" and 0 for anything else. Inline: the evaluator asks it for
    // every operand of every row.
    std::uint8_t Value(char16_t operand) const
    {
        if (operand < 256) {
            for (std::size_t k = 1; k <= MaxVariables; ++k) {
                if (static_cast<unsigned char>(slots_[k].name) == operand) return slots_[k].value;
            }
        }
        return operand == u'1' ? 1 : 0;
    }

private:
    std::array<VariableSlot, MaxVariables + 1> slots_{};  // slot 0 unused
};

// 1 doubled n times: the number of truth-table rows of n variables.
std::uint16_t PowerOfTwo(std::uint8_t n);

}  // namespace kalvorin
