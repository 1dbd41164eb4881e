// SPDX-License-Identifier: MIT
// The two modal dialogs of a solve run.
#pragma once

#include <QString>

class QWidget;

namespace kalvorin {

// "ERREUR" with the message and an OK button, no icon; "\n" separates lines.
void ShowModalErrorBox(QWidget* parent, const QString& message);

// "Saisie valeur binaire" with the prompt, an empty edit line, OK and
// Cancel: the typed text, or the empty text for Cancel or the close box.
QString AskModalRowValue(QWidget* parent, const QString& prompt);

}  // namespace kalvorin
