// SPDX-License-Identifier: MIT
#include "map_colours.h"

#include <algorithm>
#include <cmath>

#include <QPalette>

namespace kalvorin {

namespace {

constexpr double TextContrast = 4.5;
constexpr double LoopContrast = 3.0;

// Red, blue, green, orange, purple, teal, magenta, brown: neighbours in the
// list differ in hue, so loops that touch are told apart.
constexpr std::array<QRgb, LoopColourCount> LoopsOnLight = {0xd32f2f, 0x1565c0, 0x2e7d32, 0xc75100,
                                                            0x7b1fa2, 0x00796b, 0xc2185b, 0x6d4c41};
constexpr std::array<QRgb, LoopColourCount> LoopsOnDark = {0xff7070, 0x64b5f6, 0x81c784, 0xffb74d,
                                                           0xce93d8, 0x4dd0e1, 0xf48fb1, 0xbcaaa4};

double Channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    return 0.2126 * Channel(colour.red()) + 0.7152 * Channel(colour.green()) +
           0.0722 * Channel(colour.blue());
}

bool IsDark(const QColor& colour)
{
    return ContrastRatio(colour, Qt::white) > ContrastRatio(colour, Qt::black);
}

QColor Mix(const QColor& a, const QColor& b, double share)
{
    const auto mix = [share](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * share)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// Moves the colour towards black on light cells (towards white on dark
// ones) until it stands out by the ratio.
QColor WithContrast(const QColor& colour, const QColor& against, double ratio)
{
    const QColor end = IsDark(against) ? QColor(Qt::white) : QColor(Qt::black);
    QColor result = colour;
    for (double share = 0.1; ContrastRatio(result, against) < ratio && share <= 1.0; share += 0.1) {
        result = Mix(colour, end, share);
    }
    return result;
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

MapColours MapColoursFor(const QPalette& palette)
{
    MapColours c;
    c.background = palette.color(QPalette::Window);
    c.cell = palette.color(QPalette::Base);
    c.looped = WithContrast(palette.color(QPalette::Text), c.cell, TextContrast);
    c.frame = WithContrast(palette.color(QPalette::WindowText), c.background, TextContrast);
    c.grid = Mix(c.cell, c.looped, 0.45);
    // The values that no loop is about recede, but stay readable.
    c.other = WithContrast(Mix(c.looped, c.cell, 0.35), c.cell, TextContrast);
    const auto& set = IsDark(c.cell) ? LoopsOnDark : LoopsOnLight;
    for (int k = 0; k < LoopColourCount; ++k) c.loops[k] = WithContrast(QColor(set[k]), c.cell, LoopContrast);
    return c;
}

MapColours DocumentColours()
{
    QPalette light(Qt::black, Qt::white);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::WindowText, Qt::black);
    return MapColoursFor(light);
}

}  // namespace kalvorin
