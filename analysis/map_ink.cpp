// SPDX-License-Identifier: MIT
#include "map_ink.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kalvorin {

namespace {

// Derives the map's inks from four palette colours. InksFor picks or mixes a candidate for each
// ink and, for texts and loops, passes it through WithContrast, which shifts it until
// ContrastRatio is high enough. The cell and looped inks are set first because later inks are
// computed from them.
constexpr double TextContrast = 4.5;
constexpr double LoopContrast = 3.0;
constexpr Rgb White = 0xffffff;
constexpr Rgb Black = 0x000000;

// Red, blue, green, orange, purple, teal, magenta, brown: neighbours in the
// list differ in hue, so loops that touch are told apart.
constexpr std::array<Rgb, LoopColourCount> LoopsOnLight = {0xd32f2f, 0x1565c0, 0x2e7d32, 0xc75100,
                                                           0x7b1fa2, 0x00796b, 0xc2185b, 0x6d4c41};
// Same order of hues as the light set, so a loop keeps its hue family when the cells turn dark.
constexpr std::array<Rgb, LoopColourCount> LoopsOnDark = {0xff7070, 0x64b5f6, 0x81c784, 0xffb74d,
                                                          0xce93d8, 0x4dd0e1, 0xf48fb1, 0xbcaaa4};

int Red(Rgb c) { return static_cast<int>((c >> 16) & 0xff); }
int Green(Rgb c) { return static_cast<int>((c >> 8) & 0xff); }
int Blue(Rgb c) { return static_cast<int>(c & 0xff); }

// Undoes the sRGB encoding, since luminance adds up linear light. Values up to 10 take the
// straight part of the curve.
double Channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb colour)
{
    return 0.2126 * Channel(Red(colour)) + 0.7152 * Channel(Green(colour)) + 0.0722 * Channel(Blue(colour));
}

// Dark means that white stands out better than black, not that the value is below half: 0x808080
// counts as light.
bool IsDark(Rgb colour) { return ContrastRatio(colour, White) > ContrastRatio(colour, Black); }

}  // namespace

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Mix(Rgb a, Rgb b, double share)
{
    const auto mix = [share](int x, int y) {
        // From white to black, a share of 0.45 gives 255 - 114.75 = 140.25, so 140.
        return static_cast<Rgb>(std::clamp(static_cast<int>(std::lround(x + (y - x) * share)), 0, 255));
    };
    return mix(Red(a), Red(b)) << 16 | mix(Green(a), Green(b)) << 8 | mix(Blue(a), Blue(b));
}

Rgb WithContrast(Rgb colour, Rgb against, double ratio)
{
    // The better of black and white reaches at least about 4.58 against any colour, so both ratios
    // used here can be met; a higher one might not be.
    const Rgb end = IsDark(against) ? White : Black;
    Rgb result = colour;
    for (double share = 0.1; ContrastRatio(result, against) < ratio && share <= 1.0; share += 0.1) {
        // Mixes from the original colour each time, so the shares don't compound.
        result = Mix(colour, end, share);
    }
    // The steps of a tenth can stop short of the ratio just before the end.
    return ContrastRatio(result, against) < ratio ? end : result;
}

std::string HexColour(Rgb colour)
{
    // Room for the hash, six digits and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xffffff));
    return text;
}

MapInks InksFor(const InkSources& sources)
{
    MapInks c;
    c.background = sources.window;
    c.cell = sources.base;
    c.looped = WithContrast(sources.text, c.cell, TextContrast);
    c.frame = WithContrast(sources.windowText, c.background, TextContrast);
    c.grid = Mix(c.cell, c.looped, 0.45);
    // The values that no loop is about recede, but stay readable.
    c.other = WithContrast(Mix(c.looped, c.cell, 0.35), c.cell, TextContrast);
    // Chosen by the cells, not the window, because the loops run over the cells.
    const auto& set = IsDark(c.cell) ? LoopsOnDark : LoopsOnLight;
    for (int k = 0; k < LoopColourCount; ++k) c.loops[k] = WithContrast(set[k], c.cell, LoopContrast);
    return c;
}

MapInks DocumentInks() { return InksFor({White, Black, White, Black}); }

}  // namespace kalvorin
