// SPDX-License-Identifier: MIT
// The size of a gate's symbol and where its pins stand on it, shared by the
// layout and the shapes.
//
//   const kalvorin::GateGeometry geometry = kalvorin::GeometryOf(GateKind::Nand, 3, GateStyle::Distinctive);
//   // 50 x 40: a body 40 wide, the inversion circle 10; inputs at 10, 20, 30, the output at 20
#pragma once

#include <vector>

#include "circuit_layout.h"

namespace kalvorin {

inline constexpr int BubbleWidth = 10;  // the inversion circle's diameter

struct GateGeometry {
    int bodyWidth = 0;  // without the inversion circle
    int width = 0;      // with it
    int height = 0;
    std::vector<int> inputOffsets;  // from the top, one per input
    int outputOffset = 0;
    bool inverted = false;
};

constexpr bool InvertsOutput(GateKind kind)
{
    return kind == GateKind::Not || kind == GateKind::Nand || kind == GateKind::Nor;
}

// Pins are LayoutGrid apart, around the middle: a gate of m inputs is
// 10 (m + 1) high for m odd and 10 (m + 2) for m even, the middle slot left
// free, so that the output stays on the grid in the middle; 40 at least,
// and 20 for a gate of one input.
GateGeometry GeometryOf(GateKind kind, int inputs, GateStyle style);

}  // namespace kalvorin
