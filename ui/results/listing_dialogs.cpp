// SPDX-License-Identifier: MIT
#include "listing_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace kalvorin {

// Asks the user, in modal dialogs, where to save and how to print the listing, and reports a
// failure. Each function blocks until its dialog is closed and gives the answer back, so callers
// need no signals. The file dialog starts in the home folder with a suggested name.
QString AskListingFile(QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer le listage"),
                                        QDir::home().filePath(QStringLiteral("listage.txt")),
                                        QStringLiteral("Texte (*.txt);;Tous les fichiers (*)"));
}

bool AskPrintSettings(QWidget* parent, QPrinter& printer)
{
    // Built on the caller's printer, so accepted settings are found there after the dialog is
    // gone.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimer le listage"));
    return dialog.exec() == QDialog::Accepted;
}

void ShowListingFailure(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("ERREUR"), message, QMessageBox::Ok, parent);
    // The message can contain a file path; automatic detection might read characters such as "<b>"
    // in it as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace kalvorin
