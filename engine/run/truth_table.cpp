// SPDX-License-Identifier: MIT
#include "truth_table_p.h"

#include <algorithm>
#include <array>

#include "ascii_case.h"
#include "equation_text_p.h"
#include "string_functions.h"

namespace kalvorin {

namespace {

// Lists a truth table row by row and files the value of each row. ListTruthTableRow has the head
// written before row 1, takes the row's texts from TextsOfRow and copies their bits into the
// variables; only then does it ask the value source, which is handed those variables. RunState
// carries texts and variables from call to call, so a row can build on the one before.
void WriteTableHead(const RunState& run, Listing& listing, std::uint8_t n)
{
    const std::u16string resultName = ResultName(run.text, false);
    std::u16string header;
    for (std::uint8_t k = 1; k <= n; ++k) {
        header += u' ';
        header += static_cast<unsigned char>(AsciiLower(run.variables[k].name));
        header += u" |";
    }
    header += u' ';
    header += resultName;
    header += RepeatString(n / 2 + 27, u" ");
    header += u"NON ";
    header += resultName;

    std::u16string rule = RepeatString(n, u"---+");
    rule += RepeatString(static_cast<std::int32_t>(EqualsPosition(run.text) + 1), u"-");

    listing.NewLine();
    listing.WriteLn(header);
    listing.WriteLn(rule);
}

// The row's texts, from those of the row before when that was the last one made.
const RowTexts& TextsOfRow(RunState& run, std::uint16_t row)
{
    RowTexts& texts = run.rowTexts;
    // Row 1 is always started afresh, since a Row() of 0 would otherwise pass as the row before
    // it.
    if (row != 1 && texts.Row() + 1 == row) {
        texts.Next();
    } else {
        texts.Start(run.variables, row);
    }
    return texts;
}

}  // namespace

bool ListTruthTableRow(RunState& run, Listing& listing, RowValueSource& values, std::uint16_t row)
{
    if (row == 1) WriteTableHead(run, listing, run.variables.Count());

    const RowTexts& texts = TextsOfRow(run, row);
    // Slots below FirstChanged keep the values of an earlier call, so nothing else may change them
    // between rows.
    for (std::uint8_t k = texts.FirstChanged(); k <= texts.Count(); ++k)
        run.variables[k].value = texts.Value(k);
    const std::u16string_view columns = texts.Columns();
    listing.Write(columns);

    const RowValue value = values.ValueOf(run.variables, columns);
    // A broken-off row leaves its columns in the listing and adds nothing to rowValues.
    if (value == RowValue::BrokenOff) return false;
    if (value == RowValue::DontCare) {
        run.rowValues.push_back('x');
        listing.WriteLn(u" x");
        return true;
    }
    const bool one = value == RowValue::One;
    run.rowValues.push_back(one ? '1' : '0');
    listing.WriteLn(texts.LineEnd(one));
    return true;
}

}  // namespace kalvorin
