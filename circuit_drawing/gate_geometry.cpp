// SPDX-License-Identifier: MIT
#include "gate_geometry.h"

namespace kalvorin {

// Computes a symbol's size and pin offsets from the gate's kind, input count and style alone, so
// that callers can measure a gate before placing it.
GateGeometry GeometryOf(GateKind kind, int inputs, GateStyle style)
{
    GateGeometry geometry;
    geometry.inverted = InvertsOutput(kind);
    if (inputs <= 1) {
        geometry.height = 2 * LayoutGrid;
        geometry.inputOffsets = {LayoutGrid};
        geometry.bodyWidth = 2 * LayoutGrid;
    } else {
        const bool even = inputs % 2 == 0;
        geometry.height = LayoutGrid * (inputs + (even ? 2 : 1));
        for (int k = 0; k < inputs; ++k) {
            // With 4 inputs the height is 60, the inputs stand at 10, 20, 40 and 50, and the
            // output takes the free slot at 30.
            const bool pastMiddle = even && k >= inputs / 2;
            geometry.inputOffsets.push_back(LayoutGrid * (k + 1 + (pastMiddle ? 1 : 0)));
        }
        geometry.bodyWidth = style == GateStyle::Distinctive ? 4 * LayoutGrid : 3 * LayoutGrid;
    }
    geometry.outputOffset = geometry.height / 2;
    geometry.width = geometry.bodyWidth + (geometry.inverted ? BubbleWidth : 0);
    return geometry;
}

}  // namespace kalvorin
