// SPDX-License-Identifier: MIT
// An expression of the usual notation read into a postfix program.
#pragma once

#include <vector>

#include "input_names_p.h"
#include "reading_p.h"
#include "row_program_p.h"

namespace kalvorin::usual {

// Reads the characters [begin, end) of `reading` as one expression into
// `program` (emptied first), meeting its inputs in `names`. False on a
// fault, which `reading` then holds.
bool ReadExpression(Reading& reading, std::size_t begin, std::size_t end, InputNames& names,
                    std::vector<Step>& program);

}  // namespace kalvorin::usual
