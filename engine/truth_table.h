// SPDX-License-Identifier: MIT
// The truth-table listing. The results window reads these lines back by
// position, so their format is fixed (n variables, one-letter result X):
//
//   header  " a | b | X" + (n div 2) + 27 blanks + "NON X"
//   rule    "---+---+---"          ("---+" per variable, then name length + 2 hyphens)
//   row     " 0 | 1 | 1 ---> /a.b"  (value of variable j at position 4j-2,
//                                     result at 4n+2, then the arrow and the term)
//
// Rows that give 0 have the long arrow " ------------------------> ".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvorin {

// Lists row r (from 1; the table head before row 1), gives the variables the
// bits of r-1 and files the row's term into OnesTerms or ZerosTerms. False when
// the user broke off the run in table mode, after the report was shown.
bool ListTruthTableRow(std::uint16_t row);

// The end of a row line for the result digit d ("0" or "1"): the digit, the
// arrow and the product term. Also appends the bracketed term to the buffer
// of that result.
std::u16string CollectRowTerm(char16_t digit);

}  // namespace kalvorin
