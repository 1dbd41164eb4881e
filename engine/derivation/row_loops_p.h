// SPDX-License-Identifier: MIT
// The rows of a set visited in place, ascending: the inner loops of the
// reductions and the search would otherwise make a list of them each time.
#pragma once

#include <bit>

#include "rows.h"

namespace kalvorin::derivation {

template <typename Visit>
void ForEachRow(const RowSet& rows, Visit visit)
{
    for (int w = 0; w < 4; ++w)
        for (std::uint64_t bits = rows.Word(w); bits != 0; bits &= bits - 1)
            visit(64 * w + std::countr_zero(bits));
}

}  // namespace kalvorin::derivation
