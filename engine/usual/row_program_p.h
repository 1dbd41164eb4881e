// SPDX-License-Identifier: MIT
// An expression as a postfix program over row sets: each step works on all
// 2^n rows at once (four 64-bit words for 8 inputs).
#pragma once

#include <cstdint>
#include <vector>

#include "rows.h"

namespace kalvorin::usual {

enum class StepKind : std::uint8_t { Input, Zero, One, Not, And, Xor, Or };

struct Step {
    StepKind kind = StepKind::Zero;
    std::uint8_t input = 0;  // Input: the input's number, as the reader numbered it
};

// The rows where input `column` of `inputs` is 1 (rows.h: the first input is
// the most significant bit).
RowSet InputRows(int column, int inputs);

// Runs a program whose inputs are numbered by first meeting: `columnOf[k]`
// is the column of input k. The program is a whole expression (the reader
// built it), so the stack never runs dry; `stack` is work room, kept by the
// caller from one program to the next. The rows past 2^inputs are cleared.
RowSet RunProgram(const std::vector<Step>& program, const std::vector<int>& columnOf, int inputs,
                  std::vector<RowSet>& stack);

}  // namespace kalvorin::usual
