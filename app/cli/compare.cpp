// SPDX-License-Identifier: MIT
#include "compare.h"

#include <algorithm>

#include "input.h"
#include "output.h"
#include "utf8.h"

namespace kalvorin {

namespace {

// The standard input is never read: both runs are equations.
class NoInput final : public LineSource {
public:
    bool ReadLine(std::string&) override { return false; }
};

// An equation's column spread over the table of `all` variables: row r of
// that table takes the row of the equation's own table that gives its
// variables the same values.
std::string SpreadColumn(const std::string& own, std::string_view values, const std::string& all)
{
    // Every variable of own must be in all, or find gives no usable position.
    const std::size_t n = all.size();
    std::string column(std::size_t{1} << n, '0');
    for (std::size_t row = 0; row < column.size(); ++row) {
        std::size_t ownRow = 0;
        for (char variable : own) {
            const std::size_t position = all.find(variable);
            // The first variable is the highest bit of a row number. With own "ac" and all "abc",
            // row 6 (110) has a=1 and c=0, which gives own row 2 (10).
            ownRow = (ownRow << 1) | ((row >> (n - 1 - position)) & 1u);
        }
        column[row] = values[ownRow];
    }
    return column;
}

}  // namespace

std::string DifferenceHeading(const Comparison& comparison)
{
    std::string line;
    for (char variable : comparison.variables) {
        line += ' ';
        line += variable;
        line += " |";
    }
    // Two equations that both define X are headed "X1" and "X2"; X and Y are headed "X " and "Y",
    // the added blank keeping the bar in the same place.
    const bool same = comparison.names[0] == comparison.names[1];
    const std::string first = same ? comparison.names[0] + "1" : comparison.names[0] + " ";
    const std::string second = same ? comparison.names[1] + "2" : comparison.names[1];
    return line + " " + first + "| " + second + "\n";
}

std::string DifferenceLine(const std::string& variables, const CompareRow& difference)
{
    const std::size_t n = variables.size();
    std::string line;
    std::string term;
    for (std::size_t k = 0; k < n; ++k) {
        // Row 5 of "abc" is 101: with results 1 and 0 the line reads " 1 | 0 | 1 | 1 | 0 --->
        // a./b.c".
        const bool one = (difference.row >> (n - 1 - k)) & 1u;
        line += one ? " 1 |" : " 0 |";
        if (k > 0) term += '.';
        if (!one) term += '/';
        term += variables[k];
    }
    line += ' ';
    line += difference.first;
    line += " | ";
    line += difference.second;
    // Between two constants there is no term to show, so the arrow is left out too.
    if (n > 0) line += " ---> " + term;
    return line + "\n";
}

Comparison TooManyVariables()
{
    const std::string text = "Trop de variables dans l'équation à tester ! ( 8 maxi )";
    Comparison comparison;
    comparison.exit = ExitReported;
    comparison.fault = InputReport{InputEnd::Message, ExitReported, 0, text, text + "\n"};
    return comparison;
}

// Solves each equation on its own, spreads both columns over the union of their variables, then
// collects the rows where they differ. The first equation that fails ends the comparison, so a
// fault in the second is seen only when the first is sound.
Comparison CompareEquations(std::string_view first, std::string_view second)
{
    NoInput noInput;
    NullSink nowhere;
    OutputBuffer noPrompts(nowhere);
    Comparison comparison;
    std::string variables[2];
    std::string values[2];
    const std::string_view equations[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
        InputSolver solver(noInput, noPrompts);
        InputReport report = solver.Solve(equations[k], {});
        // An equation without variables is accepted as a constant: SpreadColumn then takes its
        // value 0 for every row.
        if (report.end != InputEnd::Completed && report.end != InputEnd::NoVariable) {
            comparison.exit = report.exit;
            comparison.faultyEquation = k + 1;
            comparison.fault = std::move(report);
            return comparison;
        }
        variables[k] = solver.Run().Variables();
        comparison.names[k] = Utf16ToUtf8(solver.ResultName());
        values[k] = solver.Run().RowValues();
    }

    // Sorting puts equal letters side by side, which unique needs: "acd" and "abd" become
    // "aabcdd", then "abcd".
    std::string all = variables[0] + variables[1];
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    // Each equation can fit the limit while the union doesn't: "abcde" and "defghi" make nine
    // variables. Testing here also comes before columns of 2^n characters are built.
    if (all.size() > MaxVariables) return TooManyVariables();
    comparison.variables = all;
    const std::optional<TruthFunction> a =
        TruthFunction::FromColumn(SpreadColumn(variables[0], values[0], all));
    const std::optional<TruthFunction> b =
        TruthFunction::FromColumn(SpreadColumn(variables[1], values[1], all));
    // Both columns are over the same variables in the same order, so a row number stands for the
    // same input values in a and b.
    for (int row : DifferingRows(*a, *b)->Rows()) {
        comparison.differences.push_back(
            {static_cast<unsigned>(row), a->Ones().Test(row) ? '1' : '0', b->Ones().Test(row) ? '1' : '0'});
    }
    comparison.exit = comparison.differences.empty() ? ExitCompleted : ExitNotEquivalent;
    return comparison;
}

}  // namespace kalvorin
