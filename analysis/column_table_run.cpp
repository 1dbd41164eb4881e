// SPDX-License-Identifier: MIT
#include "column_table_run.h"

namespace kalvorin {

std::u16string TableHeading(std::u16string_view resultName, std::string_view variables)
{
    std::u16string heading(resultName);
    heading += u'=';
    // Each char widens to one UTF-16 unit, which is right only for ASCII variable letters.
    for (char v : variables) heading += static_cast<char16_t>(v);
    return heading;
}

SolveOutcome ColumnTableRun::Solve(std::u16string_view heading, std::string_view column)
{
    // Both members outlive the call, so Run and Listing can be read afterwards.
    return run_.SolveColumn(host_, heading, column);
}

}  // namespace kalvorin
