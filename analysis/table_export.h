// SPDX-License-Identifier: MIT
// The truth table of the analysis window as text for other programs:
// spreadsheets (CSV), LaTeX documents and Markdown pages. A header row names
// the variables and the result, then one row per table row in row order,
// x for a don't-care; every line ends with "\n".
#pragma once

#include <string>
#include <vector>

namespace kalvorin {

struct FunctionTable {
    std::string variables;   // one letter each, in table order: "abc"
    std::string resultName;  // "X"
    std::string column;      // one value per row: '0', '1' or 'x'
    std::vector<std::string> names = {};  // when given, the variables' names in their place: "a", "cin"
};

// a,b,X / 0,1,1
std::string TableCsv(const FunctionTable& table);
// A tabular with the result column ruled off; its lines end in a double
// backslash: "$a$ & $b$ & $X$", "0 & 1 & 1".
std::string TableLatex(const FunctionTable& table);
// | a | b | X | / | 0 | 1 | 1 |, columns centred.
std::string TableMarkdown(const FunctionTable& table);

}  // namespace kalvorin
