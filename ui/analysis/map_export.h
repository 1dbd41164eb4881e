// SPDX-License-Identifier: MIT
// The map as a picture for documents, always in dark ink on white
// (DocumentColours) and with its caption: PNG at twice the screen's pixel
// size, so that it stays sharp when printed, SVG (written from the same
// drawing model without the toolkit, karnaugh_svg.h), and the same image
// for the clipboard.
#pragma once

#include <QByteArray>
#include <QImage>

#include "karnaugh_map.h"
#include "karnaugh_svg.h"

namespace kalvorin {

// Empty for more than 6 variables, as are the byte arrays below.
QImage MapImage(const MapContent& content);
QByteArray MapPng(const MapContent& content);
QByteArray MapSvg(const MapContent& content);
// An image as the bytes of a PNG file; empty for a null image.
QByteArray PngBytes(const QImage& image);

}  // namespace kalvorin
