// SPDX-License-Identifier: MIT
// The value of the equation for one truth-table row: evaluated from the
// equation, or typed by the user in table mode. The truth table takes each
// row's value from a RowValueSource and does not know which; another way of
// knowing the rows (a column of given values) is one more source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine.h"
#include "variable_table_p.h"

namespace kalvorin {

// Numbered as the answers that give them: "0", "1", "2". DontCare comes
// only from a column given in advance: the row is listed with "x" and
// belongs to neither sum.
enum class RowValue : std::uint8_t { Zero = 0, One = 1, BrokenOff = 2, DontCare = 3 };

class RowValueSource {
public:
    virtual ~RowValueSource() = default;
    // The value of the row whose values the variables hold now; valueColumns
    // are the row's value columns as listed (" 1 | 0 |").
    virtual RowValue ValueOf(const VariableTable& variables, std::u16string_view valueColumns) = 0;
};

// AND and OR have the same rank and apply strictly left to right: A+B.C is
// (A+B).C. Evaluates `text` from the cursor (a position from 1, normally
// EqualsPosition + 1) with the values of the variables, and returns 0 or 1.
std::uint8_t EvaluateRow(std::u16string_view text, std::size_t& cursor, const VariableTable& variables);

// Equation mode: each row's value is the equation's.
class EquationValues final : public RowValueSource {
public:
    explicit EquationValues(std::u16string_view equation);
    RowValue ValueOf(const VariableTable& variables, std::u16string_view valueColumns) override;

private:
    std::u16string_view equation_;
    std::size_t start_;
};

// The text of the table-mode value prompt, e.g. "X=abc >> 1 , 0 , 1  --> Valeur (0,1) ?".
std::u16string RowValuePrompt(std::u16string_view heading, std::u16string_view valueColumns);

// Asks through the host until an answer begins with 0, 1 or 2; the empty
// answer (Cancel) counts as 2, which breaks the run off.
RowValue AskRowValue(SolveHost& host, std::u16string_view heading, std::u16string_view valueColumns);

// Asks the prompt through the host until an answer begins with 0, 1 or 2;
// the empty answer (Cancel) counts as 2, which breaks the run off.
RowValue AskUntilValid(SolveHost& host, std::u16string_view prompt);

// Table mode: the user types each row's value into the value prompt. The
// prompts of one run differ only in the row's values, so the prompt is made
// once and only its values are written over for each row.
class PromptedValues final : public RowValueSource {
public:
    PromptedValues(SolveHost& host, std::u16string_view heading) : host_(host), heading_(heading) {}
    RowValue ValueOf(const VariableTable&, std::u16string_view valueColumns) override;

private:
    SolveHost& host_;
    std::u16string_view heading_;
    std::u16string prompt_;     // the prompt of the row asked last
    std::size_t valuesAt_ = 0;  // where its values start
    std::size_t valuesSize_ = 0;
};

// Table mode with the values given in advance, one character per row in row
// order: '0', '1', and 'x' or '-' for a don't-care row. A column that runs
// out or holds another character breaks the run off there, as Cancel does.
class ColumnValues final : public RowValueSource {
public:
    explicit ColumnValues(std::string_view column) : column_(column) {}
    RowValue ValueOf(const VariableTable&, std::u16string_view) override;

private:
    std::string_view column_;
    std::size_t next_ = 0;
};

}  // namespace kalvorin
