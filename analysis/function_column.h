// SPDX-License-Identifier: MIT
// The column of a function's values as the analysis window takes it: typed
// or pasted text, one character per row of the table in row order.
#pragma once

#include <string>
#include <string_view>

namespace kalvorin {

// What a text gave: the column ('0', '1' and 'x', one per row), or the
// reason it gave none.
struct ColumnReading {
    std::string column;    // empty on a fault
    std::u16string fault;  // the French message; empty when the text was read
};

// Takes 0, 1, and x or - for a don't-care; blanks, tabs, line ends, commas
// and semicolons are skipped, so that a column copied from a spreadsheet
// comes in whole. A fault names the first other character and its position
// in the text as given (from 1, a character outside the 16-bit range
// counting once), or the count of values when it is not 2^variables.
ColumnReading ReadValueColumn(std::u16string_view text, int variables);

// The value after a click: 0, then 1, then x, then 0 again.
constexpr char NextValue(char value) { return value == '0' ? '1' : value == '1' ? 'x' : '0'; }

}  // namespace kalvorin
