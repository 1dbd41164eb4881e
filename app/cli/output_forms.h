// SPDX-License-Identifier: MIT
// One output of a design with names (the usual notation, a PLA file) and
// its exact forms, as the command line writes them:
//
//   Somme minimale : S=(/a./b.cin)+…      (with the time limit's note)
//   Produit minimal : S=…
//
// and as the JSON entry {"name", "column", "minimal": {"sop", "pos"}} with
// "unproven" for a side the time limit stopped. `sides` says which forms.
#pragma once

#include <string>
#include <vector>

#include "additions_json.h"
#include "design.h"
#include "options.h"

namespace kalvorin {

std::vector<std::u16string> OutputFormLines(const DesignOutput& output, const std::vector<std::u16string>& inputs,
                                            const BoundedForms& found, MinimalSides sides = MinimalSides::Both);

Json OutputFormsJson(const DesignOutput& output, const std::vector<std::u16string>& inputs,
                     const BoundedForms& found, MinimalSides sides);

}  // namespace kalvorin
