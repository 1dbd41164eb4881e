// SPDX-License-Identifier: MIT
#include "row_program_p.h"

#include <array>

namespace kalvorin::usual {

namespace {

// Bit k of the row number, over the 64 rows of one word (k < 6).
constexpr std::array<std::uint64_t, 6> LowBitRows{0xAAAAAAAAAAAAAAAAu, 0xCCCCCCCCCCCCCCCCu, 0xF0F0F0F0F0F0F0F0u,
                                                  0xFF00FF00FF00FF00u, 0xFFFF0000FFFF0000u, 0xFFFFFFFF00000000u};

}  // namespace

RowSet InputRows(int column, int inputs)
{
    const int bit = inputs - 1 - column;
    RowSet rows;
    for (int w = 0; w < 4; ++w) {
        const std::uint64_t word = bit < 6 ? LowBitRows[bit] : ((w >> (bit - 6)) & 1) ? ~std::uint64_t{0} : 0;
        rows.SetWord(w, word);
    }
    return rows & RowSet::FirstRows(1 << inputs);
}

RowSet RunProgram(const std::vector<Step>& program, const std::vector<int>& columnOf, int inputs,
                  std::vector<RowSet>& stack)
{
    const RowSet all = RowSet::FirstRows(1 << inputs);
    std::array<RowSet, 8> columns;
    for (std::size_t k = 0; k < columnOf.size() && k < columns.size(); ++k)
        columns[k] = InputRows(columnOf[k], inputs);

    stack.resize(program.size() + 1);
    std::size_t top = 0;  // the number of values on the stack
    for (const Step& step : program) {
        switch (step.kind) {
        case StepKind::Input: stack[top++] = columns[step.input]; break;
        case StepKind::Zero: stack[top++] = RowSet{}; break;
        case StepKind::One: stack[top++] = all; break;
        case StepKind::Not: stack[top - 1] = all - stack[top - 1]; break;
        case StepKind::And:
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
        }
    }
    return top == 0 ? RowSet{} : stack[top - 1] & all;
}

}  // namespace kalvorin::usual
