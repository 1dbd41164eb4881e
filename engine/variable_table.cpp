// SPDX-License-Identifier: MIT
#include "variable_table.h"

#include <utility>

#include "run_state.h"

namespace kalvorin {

// Keeps names in slots 1 to MaxVariables of the shared VariableTable, a '\0' name marking a free
// slot. After a clear, each new name takes the lowest free slot, so the names stay without a gap
// and their count can serve as the sort's n.
void ClearVariables()
{
    for (std::size_t k = 1; k <= MaxVariables; ++k) VariableTable[k] = VariableSlot{};
}

bool RegisterVariable(char name)
{
    for (std::size_t k = 1; k <= MaxVariables; ++k) {
        if (VariableTable[k].name == name) return true;
    }
    for (std::size_t k = 1; k <= MaxVariables; ++k) {
        if (VariableTable[k].name == '\0') {
            VariableTable[k].name = name;
            return true;
        }
    }
    return false;
}

std::uint8_t CountVariables()
{
    std::uint8_t n = 0;
    for (std::size_t k = 1; k <= MaxVariables; ++k) {
        if (VariableTable[k].name != '\0') ++n;
    }
    return n;
}

void SortVariables(std::uint8_t n)
{
    // Starts over from the first pair after every exchange.
    std::size_t k = 1;
    while (k + 1 <= n) {
        auto& left = VariableTable[k].name;
        auto& right = VariableTable[k + 1].name;
        if (static_cast<unsigned char>(left) > static_cast<unsigned char>(right)) {
            std::swap(left, right);
            // C B A becomes B C A, then B A C, then A B C; equal names are not exchanged, so the
            // loop ends.
            k = 1;
        } else {
            ++k;
        }
    }
}

std::uint16_t PowerOfTwo(std::uint8_t n)
{
    // Fits up to n = 15 (32768); 16 would be cut to 0.
    return static_cast<std::uint16_t>(1u << n);
}

}  // namespace kalvorin
