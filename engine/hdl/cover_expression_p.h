// SPDX-License-Identifier: MIT
// An output of a two-level cover as one expression, in the operators of
// either language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared_cover.h"

namespace kalvorin::hdl {

struct Operators {
    std::string_view negation;  // before a literal: "~", "not "
    std::string_view conjunction;
    std::string_view disjunction;
    std::string_view zero;
    std::string_view one;
};

// The output's terms joined, one term a line (the next lines after
// `continuation`); a term of several literals in brackets when there are
// several terms. `inputs` are the inputs' identifiers.
std::string CoverExpression(const Operators& operators, const SharedCover& cover,
                            const std::vector<int>& terms, const std::vector<std::string>& inputs,
                            std::string_view continuation);

}  // namespace kalvorin::hdl
