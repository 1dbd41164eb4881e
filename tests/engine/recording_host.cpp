// SPDX-License-Identifier: MIT
#include "recording_host.h"

#include "FuncString.h"
#include "row_evaluator.h"
#include "variable_table.h"

namespace kalvorin::test {

// Lends the engine's evaluator and solver to the tests. Values are computed in the engine's global
// tables with TableText emptied, so rows are worked out instead of asked for; of that state, only
// TableText is put back afterwards.
std::string ExpressionValues(std::u16string_view expression, std::string_view variables)
{
    if (variables.size() > MaxVariables) {
        ADD_FAILURE() << "the evaluator knows " << int{MaxVariables} << " variables, not " << variables.size();
        return {};
    }
    const std::u16string savedTable = TableText;
    TableText.clear();
    ClearVariables();
    for (char v : variables) RegisterVariable(v);
    EquationText = u"Z=" + std::u16string(expression);
    const std::size_t n = variables.size();
    std::string values;
    for (unsigned row = 0; row < (1u << n); ++row) {
        for (std::size_t k = 1; k <= n; ++k) VariableTable[k].value = (row >> (n - k)) & 1u;
        // Positions count from 1: Z, then the equals sign, so the expression starts at 3.
        std::size_t cursor = 3;
        values += static_cast<char>('0' + EvaluateRow(EquationText, cursor, u""));
    }
    TableText = savedTable;
    return values;
}

void EngineTest::Solve(std::u16string_view typed, bool equationMode)
{
    SolveInput(host, RemoveSpaces(typed), equationMode);
}

}  // namespace kalvorin::test
