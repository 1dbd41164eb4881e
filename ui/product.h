// SPDX-License-Identifier: MIT
// Who made the program and which version it is, as the help and
// information windows show it.
#pragma once

#include <QString>

#include "version.h"

namespace kalvorin {

inline const QString MakerName = QStringLiteral("Ateliers Kalvorin");
inline const QString VersionNumber = QStringLiteral(KALVORIN_VERSION);
inline const QString VersionMonth = QStringLiteral("Novembre");
inline const QString VersionYear = QStringLiteral("2016");

}  // namespace kalvorin
