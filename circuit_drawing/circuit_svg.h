// SPDX-License-Identifier: MIT
// A circuit's layout as an SVG 1.1 document: black on white, the gates'
// shapes of gate_shapes.h, a dot where a wire branches, the names in a
// sans-serif font.
//
//   const std::string svg = kalvorin::CircuitSvg(kalvorin::LayOutCircuit(circuit, design));
//   // "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=…"; the caller writes it to a file
#pragma once

#include <string>

#include "circuit_layout.h"

namespace kalvorin {

// UTF-8 text.
std::string CircuitSvg(const CircuitLayout& layout);

}  // namespace kalvorin
