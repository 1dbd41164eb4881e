// SPDX-License-Identifier: MIT
#include "run_dialogs.h"

#include <algorithm>

#include <QInputDialog>
#include <QMessageBox>

namespace kalvorin {

namespace {

constexpr int RowValueBoxWidth = 270;

}  // namespace

void ShowModalErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ERREUR"), message, QMessageBox::Ok, parent);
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
    // A short prompt makes a narrow box, too narrow for its title beside
    // the title bar's buttons; the old desktop's input box was this wide.
    const QSize natural = dialog.sizeHint();
    dialog.resize(std::max(natural.width(), RowValueBoxWidth), natural.height());
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

}  // namespace kalvorin
