// SPDX-License-Identifier: MIT
// Window positions kept between runs in the per-user file KALVORIN.INI,
// section GENERAL. The program reads the file once the main window exists,
// before the other windows take their positions from it, and writes it at
// the end, once the other windows have stored theirs.
#pragma once

#include <cstdint>

#include <QString>

class QWidget;

namespace kalvorin {

// Where a secondary window stands: screen coordinates of its outer top-left
// corner. A negative value means "none stored": the window keeps its design
// coordinate on that axis.
struct StoredPosition {
    std::int32_t top = -1;
    std::int32_t left = -1;
    // The analysis window, which alone may grow, keeps its size too
    // (LARGEURA, HAUTEURA); -1: its design size.
    std::int32_t width = -1;
    std::int32_t height = -1;
};

// The stored positions of the secondary windows; the main window's own
// position is read into it and written from it.
struct WindowPositionRecord {
    StoredPosition help;
    StoredPosition results;
    StoredPosition info;
    // The analysis window's keys, HAUTA, GAUCHEA, LARGEURA and HAUTEURA, are written only when
    // the file has one of them or the window has been opened in this run,
    // so that the file of a user who never opens it stays as it was.
    StoredPosition analysis;
    bool analysisKept = false;
};

// $USERPROFILE/KALVORIN.INI when USERPROFILE is set (a "/" added when it
// does not end with one), else KALVORIN.INI in a "kalvorin" folder of the
// user's configuration folder ($XDG_CONFIG_HOME, or ~/.config); empty when
// neither can be found, and then nothing is read or written.
QString SettingsFilePath();

// Reads the file: places the main window and returns the positions of the
// others. A missing or unreadable file gives the defaults.
WindowPositionRecord LoadWindowPositions(QWidget& mainWindow);

// Writes the main window's position and the others', replacing the file
// atomically, or in place where its folder is read-only. A failure is
// reported in an error box "Impossible d'écrire dans <path>." and the file
// keeps its old content whole. Nothing is written on a platform that does not let
// programs place their windows (Wayland). Returns whether the file was
// written.
bool SaveWindowPositions(const QWidget& mainWindow, const WindowPositionRecord& positions);

// A secondary window takes each stored coordinate that is 0 or more.
void ApplyStoredPosition(QWidget& window, const StoredPosition& position);
// A secondary window's current coordinates, at its destruction.
void StorePosition(const QWidget& window, StoredPosition& position);

}  // namespace kalvorin
