// SPDX-License-Identifier: MIT
// The JSON members of what a run writes after its listing (json_output.h):
//
//   "minimal":   {"sop": "X=…", "pos": "X=…"}, only the sides asked
//   "unproven":  {"sop": {"lower_bound": K}}, a side the time limit stopped
//   "solutions": {"sop": ["X=…", …], "pos": […]} with --all (and
//                "sop_count", "sop_count_exact" when more than listed)
//   "circuit":   {"variant", "fan_in" (0: none), "gates": [{"name": "G1",
//                "kind": "nand", "inputs": ["a", "G2"]}], "outputs":
//                [{"name": "X", "from": "G3"}], "counts": {"gates", "by_kind":
//                {"nand": 3}, "inputs", "levels"}}
//   "steps":     {"greedy": {"complement", "start", "steps": [{"law", "change",
//                "before", "after", "of_complement"}]}, "sum": D, "product": D}
//
// D is one side of the derivation (derivation.h): "groups", "merges",
// "primes" [{"name", "cube", "rows"}], "essentials", "essential_rows",
// "reductions", "core", "petrick" or "search" (when there is a cyclic core),
// "solutions" (lists of prime names), "solution_count",
// "solution_count_exact" and "shown". A cube has one character per variable
// in column order, 0, 1 or -; rows are numbered from 0.
#pragma once

#include <nlohmann/json.hpp>

namespace kalvorin {

class InputSolver;
struct Circuit;
struct Design;
struct DerivationSide;

using Json = nlohmann::ordered_json;

// Adds the members the solver's options asked for to `object`.
void AddAdditions(Json& object, const InputSolver& solver);

Json CircuitJson(const Circuit& circuit, const Design& design);
Json DerivationSideJson(const DerivationSide& side);

}  // namespace kalvorin
