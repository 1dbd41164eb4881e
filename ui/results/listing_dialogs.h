// SPDX-License-Identifier: MIT
// The modal dialogs of saving and printing the result listing.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace kalvorin {

// "Enregistrer le listage": the chosen path, or an empty text for Cancel.
QString AskListingFile(QWidget* parent);

// The system's print dialog on the printer: whether to print.
bool AskPrintSettings(QWidget* parent, QPrinter& printer);

// "ERREUR" with the message, an error icon and an OK button.
void ShowListingFailure(QWidget* parent, const QString& message);

}  // namespace kalvorin
