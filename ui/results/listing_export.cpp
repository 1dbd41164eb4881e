// SPDX-License-Identifier: MIT
#include "listing_export.h"

#include <QListWidget>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

#include "window_look.h"

namespace kalvorin {

namespace {

// Gathers a list widget's lines into one string and sends such a string to a file or a printer.
// ListingText is the step that touches the widget; SaveListingText and PrintListingText work from
// the string alone. Saving reports failure through its return value, printing returns nothing.
constexpr int PrintPointSize = 9;

}  // namespace

QString ListingText(const QListWidget& listing)
{
    QString text;
    for (int i = 0; i < listing.count(); ++i) {
        text += listing.item(i)->text();
        text += u'\n';
    }
    return text;
}

bool SaveListingText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = text.toUtf8();
    // Both counts are bytes, not characters: "é" is one character but two bytes in UTF-8.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QFont PrintFont()
{
    QFont font = FixedFont();
    font.setPointSize(PrintPointSize);  // the window's size is in screen pixels
    return font;
}

void PrintListingText(QPrinter& printer, const QString& text)
{
    QTextDocument document;
    document.setDefaultFont(PrintFont());
    document.setPlainText(text);
    document.print(&printer);
}

}  // namespace kalvorin
