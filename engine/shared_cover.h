// SPDX-License-Identifier: MIT
// A two-level cover of several outputs that share their terms: the product
// terms of a PLA and which outputs OR each of them (or, for a product of
// sums, the sum terms and which outputs AND each of them).
//
//   // The full adder's sum of products, inputs a, b, cin:
//   kalvorin::SharedCover cover;
//   cover.kind = kalvorin::FormKind::SumOfProducts;
//   cover.variables = 3;
//   cover.terms = {...};                    // distinct cubes, in term order:
//                                           // /a./b.cin, /a.b./cin, a./b./cin, a.b.cin, a.b, a.cin, b.cin
//   cover.outputTerms = {{0, 1, 2, 3}, {4, 5, 6}};   // S, then Cout
//
// A term is a Cube of minimal_forms.h, read as a product (1 on its cube) or a
// sum (0 on its cube) by the kind. An output with no term is the constant 0
// (products) or 1 (sums); a term of no literal is the constant 1 (a product)
// or 0 (a sum).
#pragma once

#include <vector>

#include "minimal_forms.h"

namespace kalvorin {

struct SharedCover {
    FormKind kind = FormKind::SumOfProducts;
    int variables = 0;
    std::vector<Cube> terms;
    // For each output, in the design's order: the indices in `terms` of the
    // terms it takes, ascending.
    std::vector<std::vector<int>> outputTerms;

    friend bool operator==(const SharedCover&, const SharedCover&) = default;
};

}  // namespace kalvorin
