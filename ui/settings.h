// SPDX-License-Identifier: MIT
// Window positions kept between runs in the per-user file KALVORIN.INI,
// section GENERAL. The main window reads the file when it is created and
// writes it when it is destroyed, last of the four; the other windows pass
// their positions through WindowPositions.
#pragma once

#include <cstdint>

#include <QString>

class QWidget;

namespace kalvorin {

// Screen coordinates of the outer top-left corner; a negative value means
// "none stored": the window keeps its design coordinate on that axis.
struct WindowPositionRecord {
    std::int32_t HelpTop = -1;
    std::int32_t HelpLeft = -1;
    std::int32_t ResultsTop = -1;
    std::int32_t ResultsLeft = -1;
    std::int32_t InfoTop = -1;
    std::int32_t InfoLeft = -1;
};

extern WindowPositionRecord WindowPositions;

// $USERPROFILE/KALVORIN.INI when USERPROFILE is set (a "/" added when it
// does not end with one), else KALVORIN.INI in a "kalvorin" folder of the
// user's configuration folder ($XDG_CONFIG_HOME, or ~/.config); empty when
// neither can be found, and then nothing is read or written.
QString SettingsFilePath();

// Resets WindowPositions, then reads the file: places the main window and
// fills WindowPositions. A missing or unreadable file gives the defaults.
void LoadWindowPositions(QWidget& mainWindow);

// Writes the main window's position and WindowPositions. A failure is
// reported in an error box "Impossible d'écrire dans <path>." and the file
// keeps its old content whole. Nothing is written on a platform that does
// not let programs place their windows (Wayland). Returns whether the file
// was written.
bool SaveWindowPositions(const QWidget& mainWindow);

// A secondary window takes each stored coordinate that is 0 or more.
void ApplyStoredPosition(QWidget& window, std::int32_t top, std::int32_t left);
// A secondary window's current coordinates, at its destruction.
void StorePosition(const QWidget& window, std::int32_t& top, std::int32_t& left);

}  // namespace kalvorin
