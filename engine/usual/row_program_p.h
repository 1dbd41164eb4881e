// SPDX-License-Identifier: MIT
// An expression as a postfix program over row sets: each step works on all
// 2^n rows at once (four 64-bit words for 8 inputs).
#pragma once

#include <cstdint>
#include <vector>

#include "rows.h"

namespace kalvorin::usual {

// Input pushes an input's rows; AndInput, XorInput and OrInput combine the
// top of the stack with them, in one step where two would do: most right
// operands are one input, and each step costs a jump that the processor
// cannot foresee.
enum class StepKind : std::uint8_t { Input, Zero, One, Not, And, Xor, Or, AndInput, XorInput, OrInput };

struct Step {
    StepKind kind = StepKind::Zero;
    std::uint8_t input = 0;  // the *Input steps: the input's number, as the reader numbered it
    bool negated = false;    // the *Input steps: its complement
};

// Appends a step to a program, merged with the last one where it can be:
// NOT of an input or a constant, and an operator whose right operand is one
// input.
inline void AppendStep(std::vector<Step>& program, Step step)
{
    Step* last = program.empty() ? nullptr : &program.back();
    if (last != nullptr && step.kind == StepKind::Not) {
        if (last->kind == StepKind::Input) {
            last->negated = !last->negated;
            return;
        }
        if (last->kind == StepKind::Zero || last->kind == StepKind::One) {
            last->kind = last->kind == StepKind::Zero ? StepKind::One : StepKind::Zero;
            return;
        }
    }
    const bool binary = step.kind == StepKind::And || step.kind == StepKind::Xor || step.kind == StepKind::Or;
    if (last != nullptr && binary && last->kind == StepKind::Input) {
        last->kind = step.kind == StepKind::And   ? StepKind::AndInput
                     : step.kind == StepKind::Xor ? StepKind::XorInput
                                                  : StepKind::OrInput;
        return;
    }
    program.push_back(step);
}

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
