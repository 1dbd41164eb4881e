// SPDX-License-Identifier: MIT
// What the desktop program sets up before its windows exist.
#pragma once

#include <QString>

class QApplication;

namespace kalvorin {

inline const QString ApplicationTitle = QStringLiteral("Testeur d'équation binaire.");

// Before the application object exists: on a Wayland desktop, prefer X11
// where it is there too, since Wayland does not let a program place its own
// windows and the window positions would be lost. A platform that the user
// chose stays.
void ChooseWindowPlatform();

// The application title, the window font, and Qt's own texts (dialog
// buttons) in French.
void SetUpApplication(QApplication& application);

}  // namespace kalvorin
