// SPDX-License-Identifier: MIT
#include "window_placement.h"

#include <algorithm>

namespace kalvorin {

namespace {

// The design place, moved onto the first screen if it does not fit there.
QPoint DesignPlace(const PlacementInput& in)
{
    QPoint place = in.design;
    if (in.screens.isEmpty()) return place;
    const QRect area = in.screens.first();
    place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - in.frame.width())));
    place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - in.frame.height())));
    return place;
}

bool EnoughOnScreen(const PlacementInput& in, QPoint place)
{
    const QRect window(place, in.frame);
    for (const QRect& screen : in.screens) {
        const QRect seen = window.intersected(screen);
        if (seen.height() >= in.titleBar && 3 * seen.width() >= window.width()) return true;
    }
    return false;
}

}  // namespace

QPoint PlacedPosition(const PlacementInput& in)
{
    const QPoint design = DesignPlace(in);
    // A missing coordinate takes the design one, as the other windows do.
    const QPoint stored(in.stored.x() >= 0 ? in.stored.x() : design.x(),
                        in.stored.y() >= 0 ? in.stored.y() : design.y());
    if (in.screens.isEmpty() || EnoughOnScreen(in, stored)) return stored;
    return design;
}

}  // namespace kalvorin
