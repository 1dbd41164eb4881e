// SPDX-License-Identifier: MIT
#include "run_dialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace kalvorin {

// Asks and tells the user things in modal boxes: each call blocks until its box is closed.
void ShowModalErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ERREUR"), message, QMessageBox::Ok, parent);
    // Keeps Qt from reading characters such as < in the message as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString AskModalRowValue(QWidget* parent, const QString& prompt)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Saisie valeur binaire"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    // Cancelling and accepting an empty field both return an empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

}  // namespace kalvorin
