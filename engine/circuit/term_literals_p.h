// SPDX-License-Identifier: MIT
// The literals of a cover's term, as the networks and the hardware
// descriptions take them.
#pragma once

#include <vector>

#include "minimal_forms.h"

namespace kalvorin::circuit {

struct Literal {
    int variable = 0;  // table position
    bool positive = true;
};

// In table order. A product takes a variable fixed to 1 as it is; a sum,
// which is 0 on its cube, takes a variable fixed to 0 as it is.
inline std::vector<Literal> TermLiterals(const Cube& term, int variables, FormKind kind)
{
    std::vector<Literal> literals;
    for (int i = 0; i < variables; ++i) {
        const int bit = variables - 1 - i;
        if (!((term.fixed >> bit) & 1)) continue;
        const bool one = (term.values >> bit) & 1;
        literals.push_back({i, one == (kind == FormKind::SumOfProducts)});
    }
    return literals;
}

}  // namespace kalvorin::circuit
