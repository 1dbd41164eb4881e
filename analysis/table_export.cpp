// SPDX-License-Identifier: MIT
#include "table_export.h"

#include <vector>

namespace kalvorin {

namespace {

// Turns a truth table into CSV, LaTeX or Markdown text. The three public functions share one path:
// Cells gives the texts of a line and Joined puts the format's delimiters around and between them.
// The number of rows is the length of the result column, and the variables' values are worked out
// from the row number, so the table does not store them.
std::size_t VariableCount(const FunctionTable& table)
{
    return table.names.empty() ? table.variables.size() : table.names.size();
}

// When names is not empty it replaces variables entirely; i must be below VariableCount.
std::string Name(const FunctionTable& table, int i)
{
    return table.names.empty() ? std::string(1, table.variables[i]) : table.names[i];
}

// The cells of one line: the header (row -1) or a table row.
std::vector<std::string> Cells(const FunctionTable& table, int row)
{
    std::vector<std::string> cells;
    const int n = static_cast<int>(VariableCount(table));
    for (int i = 0; i < n; ++i) {
        // The first variable is the highest bit: with n = 3, row 5 is 101, so i = 0 shifts by 2
        // and gives 1, and i = 1 shifts by 1 and gives 0.
        cells.push_back(row < 0 ? Name(table, i) : std::string(1, ((row >> (n - 1 - i)) & 1) ? '1' : '0'));
    }
    cells.push_back(row < 0 ? table.resultName : std::string(1, table.column[row]));
    return cells;
}

std::string Joined(const std::vector<std::string>& cells, const std::string& before,
                   const std::string& between, const std::string& after)
{
    std::string line = before;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += between;
        line += cells[i];
    }
    return line + after;
}

// The result is an int because TableCsv starts at row -1: compared with an unsigned size, -1 would
// become a huge value and the loop would not run.
int RowCount(const FunctionTable& table) { return static_cast<int>(table.column.size()); }

}  // namespace

std::string TableCsv(const FunctionTable& table)
{
    std::string text;
    for (int row = -1; row < RowCount(table); ++row) text += Joined(Cells(table, row), "", ",", "\n");
    return text;
}

std::string TableLatex(const FunctionTable& table)
{
    // One centred column per variable, then a vertical rule and the result: two variables give
    // "cc|c".
    std::string text = "\\begin{tabular}{" + std::string(VariableCount(table), 'c') + "|c}\n\\hline\n";
    std::vector<std::string> header = Cells(table, -1);
    for (std::string& name : header) name = "$" + name + "$";
    text += Joined(header, "", " & ", " \\\\\n") + "\\hline\n";
    for (int row = 0; row < RowCount(table); ++row) text += Joined(Cells(table, row), "", " & ", " \\\\\n");
    return text + "\\hline\n\\end{tabular}\n";
}

std::string TableMarkdown(const FunctionTable& table)
{
    std::string text = Joined(Cells(table, -1), "| ", " | ", " |\n");
    // The extra cell is for the result column. Markdown needs this delimiter row straight after
    // the header to see a table.
    text += Joined(std::vector<std::string>(VariableCount(table) + 1, ":-:"), "|", "|", "|\n");
    for (int row = 0; row < RowCount(table); ++row) text += Joined(Cells(table, row), "| ", " | ", " |\n");
    return text;
}

}  // namespace kalvorin
