// SPDX-License-Identifier: MIT
// The state of one solve run, owned by its SolveRun and handed to each step.
// A run resets every item before it reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "greedy_steps.h"
#include "row_texts_p.h"
#include "variable_table_p.h"

namespace kalvorin {

struct RunState {
    std::u16string text;  // the folded input: an equation, or a table heading (X=abcd)
    bool tableMode = false;
    VariableTable variables;
    std::uint16_t rowCount = 0;
    RowTexts rowTexts;                        // of the row listed last
    std::string rowValues;                    // '0', '1' or 'x' (don't-care) per listed row
    std::vector<std::u16string> resultLines;  // the simplified equation as listed
    GreedySteps* greedySteps = nullptr;       // where the steps go, if asked; kept from run to run
};

}  // namespace kalvorin
