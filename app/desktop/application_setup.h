// SPDX-License-Identifier: MIT
// What the desktop program sets up before its windows exist.
#pragma once

#include "product.h"

class QApplication;

namespace kalvorin {

// Before the application object exists: on a Wayland desktop, prefer X11
// where it is there too, since Wayland does not let a program place its own
// windows and the window positions would be lost. A platform that the user
// chose stays.
void ChooseWindowPlatform();

// The application's names without a display name, the window font, and
// Qt's own texts (dialog buttons) in French.
void SetUpApplication(QApplication& application);

}  // namespace kalvorin
