// SPDX-License-Identifier: MIT
// The rules a circuit's drawing keeps, checked on its layout from the
// outside: every piece of wire horizontal or vertical on the grid; no wire
// through a gate, touching one only at its own pin; no two signals on one
// piece of wire, meeting only where one crosses the other at right angles;
// each signal's wires joined, from its source to every pin it feeds; no
// dot where another signal passes; each gate placed once, none over another.
#pragma once

#include <string>

#include "circuit_layout.h"

namespace kalvorin::test {

// The first rule broken, or "".
std::string LayoutFault(const CircuitLayout& layout, const Circuit& circuit);

}  // namespace kalvorin::test
