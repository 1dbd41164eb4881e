// SPDX-License-Identifier: MIT
// What the five windows share: their fonts, their fixed frame with a close
// box only, and the way one window brings another in front.
#pragma once

#include <QFont>
#include <QSize>

class QIcon;
class QWidget;

namespace kalvorin {

// A narrow sans-serif font 11 pixels high for captions and labels.
QFont WindowFont();
// A fixed-pitch font 11 pixels high: 80 columns of the listing and of the
// help text fit in their boxes, and columns line up.
QFont FixedFont();

// A window of a fixed client size that cannot be resized, minimised or
// maximised, with its own icon.
void SetUpFixedWindow(QWidget& window, QSize clientSize, const QIcon& icon);

// Widens a control whose text the font makes wider than its design width.
void WidenToFit(QWidget& control);

// Shows the window on top and makes it the active one.
void BringToFront(QWidget& window);

}  // namespace kalvorin
