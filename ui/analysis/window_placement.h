// SPDX-License-Identifier: MIT
// Where the analysis window opens. A stored place is taken as long as enough
// of the window stays on the available screen to catch it again: at least
// its title bar's height and a third of its width. Otherwise (a screen that
// shrank, a display that is gone) it opens at its design place, moved onto
// the screen if the screen is small, as when no place is stored.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kalvorin {

struct PlacementInput {
    QPoint stored{-1, -1};  // a coordinate below 0: none stored
    QSize frame;            // the window with its frame
    int titleBar = 0;       // the title bar's height
    QList<QRect> screens;   // the available areas of the screens
    QPoint design;          // the place by design, on the first screen
};

QPoint PlacedPosition(const PlacementInput& input);

}  // namespace kalvorin
