// SPDX-License-Identifier: MIT
// The result listing as text, for the clipboard, a file or the printer:
// its lines as the command line prints them, each with its line end.
#pragma once

#include <QFont>
#include <QString>

class QListWidget;
class QPrinter;

namespace kalvorin {

QString ListingText(const QListWidget& listing);

// Writes the text in UTF-8, replacing the file whole; in a folder that
// refuses new files, over the existing file. Returns whether it was written.
bool SaveListingText(const QString& path, const QString& text);

// The listing's fixed-pitch face at a size for paper: 80 columns fit the
// width of A4 and Letter pages within their margins.
QFont PrintFont();

// Prints the text on pages of the printer, in the print font.
void PrintListingText(QPrinter& printer, const QString& text);

}  // namespace kalvorin
