// SPDX-License-Identifier: MIT
#include "run_state.h"

namespace kalvorin {

// Holds the run state shared by the whole program, with one function that empties it.
std::u16string EquationText;
std::u16string TableText;
std::u16string ResultHeader;
VariableSlots VariableTable{};
TermBuffer OnesTerms{};  // static storage: starts cleared
TermBuffer ZerosTerms{};
std::uint16_t OnesCount = 0;
std::uint16_t ZerosCount = 0;
std::uint16_t RowCount = 0;

void ResetRunState()
{
    EquationText.clear();
    TableText.clear();
    ResultHeader.clear();
    VariableTable = {};
    // A count of 0 empties a term buffer; its cells keep their contents.
    OnesCount = 0;
    ZerosCount = 0;
    RowCount = 0;
}

}  // namespace kalvorin
