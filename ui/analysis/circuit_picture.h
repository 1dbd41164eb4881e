// SPDX-License-Identifier: MIT
// A circuit's layout (circuit_layout.h) painted with Qt: the same gates,
// wires, dots and names as the SVG document of circuit_svg.h, on screen in
// the palette's colours and in pictures dark on white.
//
//   const kalvorin::CircuitLayout layout = kalvorin::LayOutCircuit(circuit, design);
//   kalvorin::PaintCircuit(painter, layout, kalvorin::DocumentCircuitInks());
//   const QByteArray png = kalvorin::CircuitPng(layout);   // twice the layout's size
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

#include "circuit_layout.h"

class QPainter;
class QPalette;

namespace kalvorin {

struct CircuitInks {
    QColor paper;      // the background and the gates' fill
    QColor ink;        // wires, outlines, dots, names
    QColor highlight;  // the outline of the gate pointed at
};

// Dark on white, as pictures in documents want it, whatever the screen's palette.
CircuitInks DocumentCircuitInks();
// The palette's text on its base colour.
CircuitInks CircuitInksFor(const QPalette& palette);

// Paints the layout with its top left corner at the painter's origin, at
// 100 %; the gate `highlighted` (an index into layout.gates, -1 for none) is
// outlined thicker in the highlight colour.
void PaintCircuit(QPainter& painter, const CircuitLayout& layout, const CircuitInks& inks,
                  int highlighted = -1);

// The picture at twice the layout's size (for print and high-density
// screens), dark on white; null for an empty layout.
QImage CircuitImage(const CircuitLayout& layout);
QByteArray CircuitPng(const CircuitLayout& layout);

}  // namespace kalvorin
