// SPDX-License-Identifier: MIT
// The colours of the Karnaugh map, taken from the window's palette so that
// the map reads as well under a dark palette as under a light one (the rule
// is the toolkit-free one of map_ink.h), and the paste field's placeholder,
// which keeps the same 4.5:1 against its field.
#pragma once

#include <array>

#include <QColor>

#include "map_ink.h"

class QPalette;

namespace kalvorin {

struct MapColours {
    QColor background;                          // around the sheets
    QColor cell;                                // the cells' fill
    QColor grid;                                // lines between cells
    QColor frame;                               // a sheet's outline, its labels and variable names
    QColor looped;                              // the values that the loops hold
    QColor other;                               // the other values, and the row numbers
    std::array<QColor, LoopColourCount> loops;  // loop k takes loops[k % 8]
};

MapColours ColoursOf(const MapInks& inks);
MapInks InksOf(const QPalette& palette);
// The colours for a palette: its base colour in the cells, its text colour
// for the looped values, and loops from a set for light or for dark cells.
MapColours MapColoursFor(const QPalette& palette);
// Dark text on white: what the exported and copied pictures use, whatever
// the screen's palette, since they end up in documents.
MapColours DocumentColours();

// A placeholder text colour for a field of this palette: its text colour
// faded towards the field, but no further than 4.5:1 against it.
QColor PlaceholderColour(const QPalette& palette);

// The WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace kalvorin
