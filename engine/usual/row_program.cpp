// SPDX-License-Identifier: MIT
#include "row_program_p.h"

#include <array>

namespace kalvorin::usual {

namespace {

// Bit k of the row number, over the 64 rows of one word (k < 6).
constexpr std::array<std::uint64_t, 6> LowBitRows{0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu,
                                                  0xF0F0F0F0F0F0F0F0u, 0xFF00FF00FF00FF00u,
                                                  0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u};

}  // namespace

RowSet InputRows(int column, int inputs)
{
    // Column 0 is the highest bit: with 3 inputs it is bit 2, whose pattern gives rows 4 to 7.
    const int bit = inputs - 1 - column;
    RowSet rows;
    for (int w = 0; w < 4; ++w) {
        // Bits 6 and 7 do not change within a word of 64 rows, so the whole word is filled or
        // empty: bit 7 fills words 2 and 3, rows 128 to 255.
        const std::uint64_t word = bit < 6 ? LowBitRows[bit] : ((w >> (bit - 6)) & 1) ? ~std::uint64_t{0} : 0;
        rows.SetWord(w, word);
    }
    return rows & RowSet::FirstRows(1 << inputs);
}

RowSet RunProgram(const std::vector<Step>& program, const std::vector<int>& columnOf, int inputs,
                  std::vector<RowSet>& stack)
{
    const RowSet all = RowSet::FirstRows(1 << inputs);
    // Each input's rows, then their complements.
    std::array<RowSet, 16> columns;
    for (std::size_t k = 0; k < columnOf.size() && k < 8; ++k) {
        columns[k] = InputRows(columnOf[k], inputs);
        // Complements sit 8 places after the plain rows, so a negated step costs only a different
        // index.
        columns[8 + k] = all - columns[k];
    }
    const auto rows = [&](const Step& step) -> const RowSet& {
        return columns[step.input + (step.negated ? 8 : 0)];
    };

    // A step pushes at most one value, so this room is enough for the whole program. The stack is
    // never shrunk here, so the caller's next program can reuse it.
    if (stack.size() < program.size() + 1) stack.resize(program.size() + 1);
    std::size_t top = 0;  // the number of values on the stack
    for (const Step& step : program) {
        switch (step.kind) {
        case StepKind::Input: stack[top++] = rows(step); break;
        case StepKind::Zero: stack[top++] = RowSet{}; break;
        case StepKind::One: stack[top++] = all; break;
        case StepKind::Not: stack[top - 1] = all - stack[top - 1]; break;
        case StepKind::And:
            // After the decrement stack[top] still holds the right operand, and the result
            // replaces the left one.
            --top;
            stack[top - 1] &= stack[top];
            break;
        case StepKind::Xor:
            --top;
            stack[top - 1] ^= stack[top];
            break;
        case StepKind::Or:
            --top;
            stack[top - 1] |= stack[top];
            break;
        case StepKind::AndInput: stack[top - 1] &= rows(step); break;
        case StepKind::XorInput: stack[top - 1] ^= rows(step); break;
        case StepKind::OrInput: stack[top - 1] |= rows(step); break;
        }
    }
    // An empty program gives the empty set.
    return top == 0 ? RowSet{} : stack[top - 1] & all;
}

}  // namespace kalvorin::usual
