// SPDX-License-Identifier: MIT
#include "variable_table_p.h"

#include <utility>

namespace kalvorin {

// Keeps the variables of a run in slots filled from the front, an empty name marking a free slot.
// Register searches all slots for the letter before it takes a free one, so a repeated letter uses
// no second slot. Sort relies on the names filling slots 1 to n.
bool VariableTable::Register(char name)
{
    for (std::size_t k = 1; k <= MaxVariables; ++k) {
        if (slots_[k].name == name) return true;
    }
    for (std::size_t k = 1; k <= MaxVariables; ++k) {
        if (slots_[k].name == '\0') {
            slots_[k].name = name;
            return true;
        }
    }
    return false;
}

std::uint8_t VariableTable::Count() const
{
    std::uint8_t n = 0;
    for (std::size_t k = 1; k <= MaxVariables; ++k) {
        if (slots_[k].name != '\0') ++n;
    }
    return n;
}

void VariableTable::Sort(std::uint8_t n)
{
    // Kept as it is: the sort starts over from the first pair after every exchange.
    std::size_t k = 1;
    while (k + 1 <= n) {
        auto& left = slots_[k].name;
        auto& right = slots_[k + 1].name;
        if (static_cast<unsigned char>(left) > static_cast<unsigned char>(right)) {
            std::swap(left, right);
            // From C, A, B the first exchange gives A, C, B, and the restart then leads to A, B,
            // C.
            k = 1;
        } else {
            ++k;
        }
    }
}

// Eight variables give 256, which needs more than 8 bits.
std::uint16_t PowerOfTwo(std::uint8_t n) { return static_cast<std::uint16_t>(1u << n); }

}  // namespace kalvorin
