// SPDX-License-Identifier: MIT
// The map as a picture for documents, always in dark ink on white
// (DocumentColours): PNG at twice the screen's pixel size, so that it stays
// sharp when printed, SVG, and the same image for the clipboard.
#pragma once

#include <QByteArray>
#include <QImage>

#include "karnaugh_map.h"

namespace kalvorin {

// The picture's cell size in points: the SVG's unit, half the PNG's pixels.
inline constexpr int DocumentCellSize = 40;

// Empty for more than 6 variables, as are the byte arrays below.
QImage MapImage(const MapContent& content);
QByteArray MapPng(const MapContent& content);
QByteArray MapSvg(const MapContent& content);

}  // namespace kalvorin
