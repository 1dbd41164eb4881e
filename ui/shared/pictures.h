// SPDX-License-Identifier: MIT
// The program's own pictures, drawn in code: the window icons (16 colours,
// like the small icons of the old desktop) and the two 200 × 240 pictures of
// the information window (256 colours).
#pragma once

#include <QIcon>
#include <QImage>

namespace kalvorin {

// The program's icon, an AND gate lighting a red lamp, at any size; sizes
// above 32 pixels are drawn smooth for the desktop's launchers.
QImage ProgramIconImage(int size);

QIcon MainWindowIcon();     // the program's icon
QIcon HelpWindowIcon();     // a question mark
QIcon ResultsWindowIcon();  // a listing over lamps and push buttons
QIcon InfoWindowIcon();     // an "i" in a circle

inline constexpr int PictureWidth = 200;
inline constexpr int PictureHeight = 240;

// The maker phase: a small logic circuit that lights a lamp.
QImage MakerPicture();
// The version phase: a truth table map under the version number.
QImage VersionPicture();

}  // namespace kalvorin
