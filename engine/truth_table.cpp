// SPDX-License-Identifier: MIT
#include "truth_table.h"

#include "FuncString.h"
#include "equation_text.h"
#include "listing.h"
#include "row_evaluator.h"
#include "run_state.h"
#include "variable_table.h"

namespace kalvorin {

namespace {

constexpr std::u16string_view OneArrow = u" ---> ";
constexpr std::u16string_view ZeroArrow = u" ------------------------> ";

char16_t LowerName(char name)
{
    const auto code = static_cast<unsigned char>(name);
    return static_cast<char16_t>(code >= 'A' && code <= 'Z' ? code + 32 : code);
}

void WriteTableHead(std::uint8_t n)
{
    const std::u16string resultName = ResultName(false);
    std::u16string header;
    for (std::uint8_t k = 1; k <= n; ++k) {
        header += u' ';
        header += LowerName(VariableTable[k].name);
        header += u" |";
    }
    header += u' ';
    header += resultName;
    header += RepeatString(n / 2 + 27, u" ");
    header += u"NON ";
    header += resultName;

    std::u16string rule = RepeatString(n, u"---+");
    rule += RepeatString(static_cast<std::int32_t>(EqualsPosition() + 1), u"-");

    ResultNewLine();
    ResultWriteLn(header);
    ResultWriteLn(rule);
}

}  // namespace

std::u16string CollectRowTerm(char16_t digit)
{
    const std::uint8_t n = CountVariables();
    // The term in 8-bit cells for the buffer, and as text for the listing.
    std::string cells = "(";
    for (std::uint8_t k = 1; k <= n; ++k) {
        if (k > 1) cells += '.';
        if (VariableTable[k].value == 0) cells += '/';
        cells += static_cast<char>(LowerName(VariableTable[k].name));
    }
    cells += ')';

    const bool one = digit == u'1';
    TermBuffer& buffer = one ? OnesTerms : ZerosTerms;
    std::uint16_t& count = one ? OnesCount : ZerosCount;
    if (count != 0) TermBufAppendCells(buffer, "+", count);
    TermBufAppendCells(buffer, cells, count);

    std::u16string rest(1, digit);
    rest += one ? OneArrow : ZeroArrow;
    for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
        rest.push_back(static_cast<unsigned char>(cells[i]));
    }
    return rest;
}

bool ListTruthTableRow(std::uint16_t row)
{
    const std::uint8_t n = CountVariables();
    if (row == 1) WriteTableHead(n);

    std::u16string columns;
    columns.reserve(4u * n);
    for (std::uint8_t k = 1; k <= n; ++k) {
        const unsigned bit = n - k;
        VariableTable[k].value = static_cast<std::uint8_t>(((row - 1u) >> bit) & 1u);
        columns += u' ';
        columns += static_cast<char16_t>(u'0' + VariableTable[k].value);
        columns += u" |";
    }
    ResultWrite(columns);

    std::size_t cursor = EqualsPosition() + 1;
    const std::uint8_t result = EvaluateRow(EquationText, cursor, columns);
    if (result == 2) {
        ShowErrorBox(u"Interruption demandée !");
        return false;
    }
    std::u16string rest = u" ";
    rest += CollectRowTerm(result == 1 ? u'1' : u'0');
    ResultWriteLn(rest);
    return true;
}

}  // namespace kalvorin
