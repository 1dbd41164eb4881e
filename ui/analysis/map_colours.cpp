// SPDX-License-Identifier: MIT
#include "map_colours.h"

#include <QPalette>

namespace kalvorin {

namespace {

// Drops the alpha byte: 0xff336699 becomes 0x336699.
Rgb RgbOf(const QColor& colour) { return colour.rgb() & 0xffffff; }
QColor ColourOf(Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb | 0xff000000u)); }

}  // namespace

// The Rgb arguments select the overload for Rgb, so this does not call itself.
double ContrastRatio(const QColor& a, const QColor& b) { return ContrastRatio(RgbOf(a), RgbOf(b)); }

MapInks InksOf(const QPalette& palette)
{
    // The colours go in the order window, window text, field, field text. QPalette::color without
    // a group reads the palette's current group, so the result follows that too.
    return InksFor({RgbOf(palette.color(QPalette::Window)), RgbOf(palette.color(QPalette::WindowText)),
                    RgbOf(palette.color(QPalette::Base)), RgbOf(palette.color(QPalette::Text))});
}

MapColours ColoursOf(const MapInks& inks)
{
    MapColours c;
    c.background = ColourOf(inks.background);
    c.cell = ColourOf(inks.cell);
    c.grid = ColourOf(inks.grid);
    c.frame = ColourOf(inks.frame);
    c.looped = ColourOf(inks.looped);
    c.other = ColourOf(inks.other);
    for (int k = 0; k < LoopColourCount; ++k) c.loops[k] = ColourOf(inks.loops[k]);
    return c;
}

MapColours MapColoursFor(const QPalette& palette) { return ColoursOf(InksOf(palette)); }

MapColours DocumentColours() { return ColoursOf(DocumentInks()); }

QColor PlaceholderColour(const QPalette& palette)
{
    const Rgb field = RgbOf(palette.color(QPalette::Base));
    const Rgb faded = Mix(RgbOf(palette.color(QPalette::Text)), field, 0.4);
    // The mix alone may fall below the wanted contrast, so it is corrected against the same field
    // colour last.
    return ColourOf(WithContrast(faded, field, 4.5));
}

}  // namespace kalvorin
