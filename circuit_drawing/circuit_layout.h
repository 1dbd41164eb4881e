// SPDX-License-Identifier: MIT
// Where the gates and wires of a circuit stand on its drawing: a model with
// no toolkit, which the SVG writer draws and a window's painter can draw.
//
//   const kalvorin::CircuitLayout layout = kalvorin::LayOutCircuit(circuit, design);
//   layout.gates[g].box                 // G<g+1>'s symbol, its inversion circle included
//   layout.nets[k].wires                // polylines of one signal, from its source to every pin it feeds
//   kalvorin::CircuitSvg(layout);       // the drawing as an SVG document (circuit_svg.h)
//
// The drawing reads from left to right. The inputs stand on the left, one
// under the other, each with its inverter; from each input and each inverter
// a vertical rail runs down beside the gates that take it. The other gates
// stand in columns: a gate one column right of the rightmost of its
// sources, the rails counting as column 0; the outputs stand in the last
// column, on the right. A wire that skips a column passes between its gates.
// Between two columns each signal that turns has a vertical track of its
// own. So no wire runs through a gate, no two signals share a piece of wire,
// and two signals meet only where one crosses the other at right angles; a
// dot marks where a wire branches.
//
// Coordinates are in pixels at 100 %, x to the right and y down; boxes,
// pins and wires lie on a grid of LayoutGrid. Gates are drawn with the
// distinctive shapes of IEEE 91 or the rectangles of IEC 60617 (gate_shapes.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "circuit.h"

namespace kalvorin {

inline constexpr int LayoutGrid = 10;
inline constexpr int LabelFontSize = 12;     // input and output names, constants
inline constexpr int GateNameFontSize = 10;  // "G3" above its gate, IEC symbols

enum class GateStyle : std::uint8_t {
    Distinctive,  // IEEE 91: the curved shapes
    Rectangular,  // IEC 60617: boxes marked &, ≥1, 1
};

struct LayoutPoint {
    int x = 0;
    int y = 0;

    friend auto operator<=>(const LayoutPoint&, const LayoutPoint&) = default;
};

struct LayoutBox {
    int x = 0;  // the left edge
    int y = 0;  // the top edge
    int width = 0;
    int height = 0;

    friend bool operator==(const LayoutBox&, const LayoutBox&) = default;
};

struct PlacedGate {
    int gate = 0;  // its index in Circuit::gates
    GateKind kind = GateKind::And;
    LayoutBox box;                    // the symbol, its inversion circle included
    std::vector<LayoutPoint> inputs;  // on the box's left edge, one per gate input, in order
    LayoutPoint output;               // on the box's right edge
};

// The wires of one signal (an input, or a gate's output).
struct LayoutNet {
    Signal signal;
    std::vector<std::vector<LayoutPoint>> wires;  // polylines of horizontal and vertical pieces
    std::vector<LayoutPoint> junctions;           // where three or more of its pieces meet
};

enum class TextAnchor : std::uint8_t { Start, Middle, End };
enum class LabelRole : std::uint8_t { Input, Output, Gate, Constant };

struct LayoutLabel {
    std::u16string text;
    LayoutPoint at;  // the start, middle or end of the text's baseline
    TextAnchor anchor = TextAnchor::Start;
    LabelRole role = LabelRole::Input;  // Gate: GateNameFontSize, else LabelFontSize
};

// Where an input enters or an output leaves: a small circle.
struct LayoutTerminal {
    LayoutPoint at;
    bool input = true;
    int index = 0;  // the input's table position, or the output's
};

struct CircuitLayout {
    GateStyle style = GateStyle::Distinctive;
    int width = 0;
    int height = 0;
    std::vector<PlacedGate> gates;  // in the order of Circuit::gates
    // One per input or gate that drives something, and one per output tied
    // to a constant (its short wire from the 0 or 1).
    std::vector<LayoutNet> nets;
    std::vector<LayoutTerminal> terminals;
    std::vector<LayoutLabel> labels;
};

// `design` names the inputs and outputs (as for CircuitListing).
CircuitLayout LayOutCircuit(const Circuit& circuit, const Design& design,
                            GateStyle style = GateStyle::Distinctive);

// The width of a text as the layout reserves it, for a font of that size.
int TextWidth(std::u16string_view text, int fontSize);

}  // namespace kalvorin
