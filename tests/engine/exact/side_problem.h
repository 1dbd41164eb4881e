// SPDX-License-Identifier: MIT
// Functions written as a rule per row, and one side of a function as the
// cover search is given it: its primes' rows and literals.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "exact/prime_cubes_p.h"
#include "exact/row_bits_p.h"
#include "minimal_forms.h"

namespace kalvorin::minimal {

// The function of `variables` variables whose row r has value(r), a
// character of 0, 1 or x.
inline TruthFunction FunctionOf(int variables, auto value)
{
    std::string column;
    for (int row = 0; row < (1 << variables); ++row) column += value(row);
    return *TruthFunction::FromColumn(column);
}

struct SideProblem {
    RowSet toCover;
    std::vector<RowSet> rows;  // per prime, the rows to cover that it holds
    std::vector<std::uint8_t> literals;
};

// The side as the finder solves it: the primes of its rows and the
// don't-cares, in the order PrimeCubes finds them.
inline SideProblem SideOf(const TruthFunction& f, FormKind kind)
{
    const int variables = f.Variables();
    SideProblem side;
    side.toCover = kind == FormKind::SumOfProducts ? f.Ones() : f.Zeros();
    auto primes = std::make_unique<PrimeCubes>();
    for (const Cube& prime : primes->Find(variables, side.toCover | f.DontCares())) {
        side.rows.push_back(CubeRows(prime, variables) & side.toCover);
        side.literals.push_back(static_cast<std::uint8_t>(prime.Literals()));
    }
    return side;
}

}  // namespace kalvorin::minimal
