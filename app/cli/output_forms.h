// SPDX-License-Identifier: MIT
// One output of a design with names (the usual notation, a PLA file) and
// its exact forms, as the command line writes them:
//
//   Somme minimale : S=(/a./b.cin)+…      (with the time limit's note)
//   Produit minimal : S=…
//
// and as the JSON entry {"name", "column", "minimal": {"sop", "pos"}} with
// "unproven" for a side the time limit stopped. `sides` says which forms.
//
// Only the sides a run needs are searched: --minimal=sum does not wait for
// a product that may take minutes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "additions_json.h"
#include "circuit.h"
#include "design.h"
#include "minimal_forms.h"
#include "options.h"

namespace kalvorin {

// The sides to search: those asked, and both when an export is written (the
// exports keep both forms) or when the circuit is drawn from the other one.
MinimalSides SidesToSearch(MinimalSides asked, bool exports, std::optional<CircuitVariant> circuit);

// The forms of the sides given; a side not searched stays empty, proven, and
// is for no writer (they are all given the asked sides).
BoundedForms FindSides(MinimalFormFinder& finder, const TruthFunction& function, MinimalSides sides,
                       const SearchLimits& limits);

std::vector<std::u16string> OutputFormLines(const DesignOutput& output, const std::vector<std::u16string>& inputs,
                                            const BoundedForms& found, MinimalSides sides = MinimalSides::Both);

Json OutputFormsJson(const DesignOutput& output, const std::vector<std::u16string>& inputs,
                     const BoundedForms& found, MinimalSides sides);

}  // namespace kalvorin
