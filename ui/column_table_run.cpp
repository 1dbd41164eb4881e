// SPDX-License-Identifier: MIT
#include "column_table_run.h"

namespace kalvorin {

// Joins a result name and its variables into a heading, and solves such a heading with a host that
// takes the row values from a column.
std::u16string TableHeading(std::u16string_view resultName, std::string_view variables)
{
    std::u16string heading(resultName);
    heading += u'=';
    for (char v : variables) heading += static_cast<char16_t>(v);
    return heading;
}

std::optional<SolveOutcome> ColumnTableRun::Solve(std::u16string_view heading, std::string_view column)
{
    // Sets the host back to row 0 for this run; the host keeps only a view, so the column's
    // characters must outlive the solve.
    host_.Answer(column);
    if (column.find('x') != std::string_view::npos) return SolveWithDontCares(run_, host_, heading, column);
    return run_.Solve(host_, heading, false);
}

std::optional<SolveOutcome> SolveWithDontCares(SolveRun&, MemoryListingHost&, std::u16string_view,
                                               std::string_view)
{
    return std::nullopt;  // not connected yet: see the header
}

}  // namespace kalvorin
