// SPDX-License-Identifier: MIT
// The truth-table listing. The results window reads these lines back by
// position, so their format is fixed (n variables, one-letter result X):
//
//   header  " a | b | X" + (n div 2) + 27 blanks + "NON X"
//   rule    "---+---+---"          ("---+" per variable, then name length + 2 hyphens)
//   row     " 0 | 1 | 1 ---> /a.b"  (value of variable j at position 4j-2,
//                                     result at 4n+2, then the arrow and the term)
//
// Rows that give 0 have the long arrow " ------------------------> ". A
// don't-care row of a column given in advance ends after its value: " 0 | 1 | x".
#pragma once

#include <cstdint>

#include "listing_p.h"
#include "row_evaluator_p.h"
#include "run_state_p.h"

namespace kalvorin {

// Lists row r (from 1, as the listing counts: rows.h's row r - 1; the table
// head before row 1): gives the variables the bits of r-1, takes the row's
// value from the source and files it into the row values ('x' for a
// don't-care row), from which the result is found.
// False when the user broke the run off in table mode, the row's value
// columns listed.
bool ListTruthTableRow(RunState& run, Listing& listing, RowValueSource& values, std::uint16_t row);

}  // namespace kalvorin
