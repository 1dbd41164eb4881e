// SPDX-License-Identifier: MIT
// What a completed run writes after its listing, as it was asked, each part
// after a blank line:
//
//   --minimal    Somme minimale : X=…        (--minimal=sum: this one only)
//                Produit minimal : X=…       (--minimal=product: this one only)
//   --all        every minimal sum, one line each, the one of --minimal first,
//                then every minimal product the same way
//   --circuit    the gate list and its counts (circuit.h)
//   --steps      « Simplification du programme : » and the greedy steps, then
//                the derivation of the minimal sum and of the minimal product
//
// A form whose search the time limit stopped ends with
// « (minimalité non prouvée, au moins K termes) ».
#pragma once

#include <string>

#include "form_summary.h"  // UnprovenNote, shared with the analysis window
#include "search_limits.h"

namespace kalvorin {

class InputSolver;
class OutputBuffer;

void WriteAdditions(OutputBuffer& out, const InputSolver& solver);

}  // namespace kalvorin
