// SPDX-License-Identifier: MIT
// The colours of the Karnaugh map, taken from the window's palette so that
// the map reads as well under a dark palette as under a light one: cell
// texts keep a contrast of at least 4.5:1 against the cells, and the loops
// at least 3:1 (the contrast ratios of WCAG 2).
#pragma once

#include <array>

#include <QColor>

class QPalette;

namespace kalvorin {

inline constexpr int LoopColourCount = 8;

struct MapColours {
    QColor background;                          // around the sheets
    QColor cell;                                // the cells' fill
    QColor grid;                                // lines between cells
    QColor frame;                               // a sheet's outline, its labels and variable names
    QColor looped;                              // the values that the loops hold
    QColor other;                               // the other values, and the row numbers
    std::array<QColor, LoopColourCount> loops;  // loop k takes loops[k % 8]
};

// The colours for a palette: its base colour in the cells, its text colour
// for the looped values, and loops from a set for light or for dark cells, each
// darkened or lightened further if the cells need it.
MapColours MapColoursFor(const QPalette& palette);
// Dark text on white: what the exported and copied pictures use, whatever
// the screen's palette, since they end up in documents.
MapColours DocumentColours();

// The WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace kalvorin
