// SPDX-License-Identifier: MIT
// The colours of the Karnaugh map, without a toolkit: from the four colours
// of a window's palette (around the map, its text, the cells, their text)
// to the map's inks, so that the map reads as well on dark cells as on light
// ones: cell texts keep a contrast of at least 4.5:1 against the cells, and
// the loops at least 3:1 (the contrast ratios of WCAG 2). The pictures for
// documents always use DocumentInks: dark ink on white.
//
//   MapInks inks = InksFor({0x2d2d2d, 0xe0e0e0, 0x1e1e1e, 0xe6e6e6});
//   ContrastRatio(inks.looped, inks.cell);   // 4.5 or more
//   HexColour(inks.loops[0]);                // "#ff7070"
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kalvorin {

// An opaque colour as 0xRRGGBB.
using Rgb = std::uint32_t;

inline constexpr int LoopColourCount = 8;

// What the map's colours come from.
struct InkSources {
    Rgb window = 0xffffff;      // around the sheets
    Rgb windowText = 0x000000;  // labels and variable names
    Rgb base = 0xffffff;        // the cells
    Rgb text = 0x000000;        // the cells' values
};

struct MapInks {
    Rgb background = 0;                      // around the sheets
    Rgb cell = 0;                            // the cells' fill
    Rgb grid = 0;                            // lines between cells
    Rgb frame = 0;                           // a sheet's outline, its labels and variable names
    Rgb looped = 0;                          // the values that the loops hold
    Rgb other = 0;                           // the other values, and the row numbers
    std::array<Rgb, LoopColourCount> loops;  // loop k takes loops[k % 8]
};

// The cells' colour for the cells, their text colour for the looped values,
// and loops from a set for light or for dark cells, each darkened or
// lightened further if the cells need it.
MapInks InksFor(const InkSources& sources);
// Dark text on white, whatever the screen's palette: the exported and
// copied pictures end up in documents.
MapInks DocumentInks();

// The WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(Rgb a, Rgb b);
// Moves the colour towards black against a light colour (towards white
// against a dark one) until it stands out by the ratio.
Rgb WithContrast(Rgb colour, Rgb against, double ratio);
// The colour `share` (0 to 1) of the way from a to b.
Rgb Mix(Rgb a, Rgb b, double share);
// "#d32f2f".
std::string HexColour(Rgb colour);

}  // namespace kalvorin
