// SPDX-License-Identifier: MIT
// The program's title, who made it and which version it is, as the boxes,
// the help and the information windows show them.
#pragma once

#include <QString>

#include "version.h"

namespace kalvorin {

// The program's own title, on the box that reports a settings file that
// cannot be written; the windows carry their own titles only.
inline const QString ApplicationTitle = QStringLiteral("Testeur d'équation binaire.");
inline const QString MakerName = QStringLiteral("Ateliers Kalvorin");
inline const QString VersionNumber = QStringLiteral(KALVORIN_VERSION);
inline const QString VersionMonth = QStringLiteral("Novembre");
inline const QString VersionYear = QStringLiteral("2016");

}  // namespace kalvorin
