// SPDX-License-Identifier: MIT
// A placed gate's symbol as outlines, lines and text, for any painter.
//
//   const kalvorin::GateShape shape = kalvorin::ShapeOf(layout.gates[g], layout.style);
//   // shape.body: move, line and cubic steps of the closed outline;
//   // shape.bubble: the inversion circle; shape.symbol: "&", "≥1" or "1" (IEC)
//
// Distinctive shapes (IEEE 91): AND a flat back and a half-round front, OR
// a curved back and a pointed front, NOT a triangle; a gate taller than the
// usual 40 keeps the usual body in its middle and extends its back with a
// straight line to its outer inputs. Rectangular shapes (IEC 60617): a box
// marked & (AND), ≥1 (OR) or 1 (NOT). A NAND, NOR or NOT has the inversion
// circle on its output.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "circuit_layout.h"

namespace kalvorin {

struct ShapePoint {
    double x = 0;
    double y = 0;
};

enum class PathStep : std::uint8_t { MoveTo, LineTo, CubicTo, Close };

struct PathElement {
    PathStep step = PathStep::MoveTo;
    std::array<ShapePoint, 3> points{};  // CubicTo: two controls, then the end; MoveTo, LineTo: the first
};

struct GateShape {
    std::vector<PathElement> body;                 // closed: filled white, then stroked
    std::vector<std::array<ShapePoint, 2>> lines;  // stroked: leads to a curved back, an extended back
    bool bubble = false;
    ShapePoint bubbleCentre;
    double bubbleRadius = 0;
    std::u16string symbol;  // centred on symbolAt's x, its baseline at symbolAt's y
    ShapePoint symbolAt;
};

GateShape ShapeOf(const PlacedGate& gate, GateStyle style);

}  // namespace kalvorin
