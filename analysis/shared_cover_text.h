// SPDX-License-Identifier: MIT
// A shared cover as text, as the command line writes it and the analysis
// window's « Couverture commune » view lists it:
//
//   Couverture commune : 7 termes, 18 littéraux
//     /a./b.cin : S
//     a.b : Cout
//
// the heading (with UnprovenNote when the search was stopped), then each
// term with the outputs it feeds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "design.h"
#include "multi_output.h"

namespace kalvorin {

std::u16string SharedCoverHeading(const SharedMinimum& shared);
// A term as a one-term form writes it: "/a./b.cin".
std::u16string SharedTermText(const Design& design, const Cube& term, FormKind kind);
// "  /a./b.cin : S, Cout".
std::u16string SharedTermLine(const Design& design, const SharedCover& cover, std::size_t term);
// The outputs that take the term, in the design's order.
std::vector<std::size_t> FedOutputs(const SharedCover& cover, std::size_t term);

}  // namespace kalvorin
