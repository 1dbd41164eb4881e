// SPDX-License-Identifier: MIT
// The state of one solve run, owned by its SolveRun and handed to each step.
// A run resets every item before it reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "row_texts_p.h"
#include "term_buffer_p.h"
#include "variable_table_p.h"

namespace kalvorin {

struct RunState {
    std::u16string text;  // the folded input: an equation, or a table heading (X=abcd)
    bool tableMode = false;
    VariableTable variables;
    // The bracketed row terms of the rows that give 1, joined by "+", and of
    // those that give 0; each with its cell count. Cells beyond the count are
    // never read, so the buffers are not cleared when made.
    TermBuffer onesTerms;
    std::uint16_t onesCount = 0;
    TermBuffer zerosTerms;
    std::uint16_t zerosCount = 0;
    std::uint16_t rowCount = 0;
    RowTexts rowTexts;                        // of the row listed last
    std::string rowValues;                    // '0', '1' or 'x' (don't-care) per listed row
    std::vector<std::u16string> resultLines;  // the simplified equation as listed
};

}  // namespace kalvorin
