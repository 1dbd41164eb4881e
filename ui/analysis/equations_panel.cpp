// SPDX-License-Identifier: MIT
#include "equations_panel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "window_look.h"

namespace kalvorin {

namespace {

// The right-hand column of buttons and the chooser, from the right edge.
constexpr int RightColumn = 168;

}  // namespace

// Turns a position that counts whole characters from 1 into an index that counts UTF-16 units from
// 0. In a text of "a", a surrogate pair and "b", position 3 steps over one unit, then two, and
// gives index 3, the "b". Positions of 1 or less give 0, and those past the end give the text's
// size.
int TextIndexOfPosition(const QString& text, int position)
{
    int index = 0;
    for (int at = 1; at < position && index < text.size(); ++at) {
        index += text[index].isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    }
    return index;
}

// The children are not put in a Qt layout; resizeEvent places them. Clicks and choices are passed
// on as the panel's own signals, and the panel changes no output itself: its owner calls
// SetOutputs, SetText or ShowFault in answer.
EquationsPanel::EquationsPanel(QWidget* parent) : QWidget(parent)
{
    label_ = new QLabel(this);
    field_ = new QPlainTextEdit(this);
    QFont fixed = FixedFont();
    fixed.setPixelSize(12);
    field_->setFont(fixed);
    // Tab moves on to the next control instead of putting a tab character in the equations.
    field_->setTabChangesFocus(true);
    // The editor would use Return for a new line, so the panel has to see the key first, in
    // eventFilter.
    field_->installEventFilter(this);
    faultLabel_ = new QLabel(this);
    faultLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    analyseButton_ = new QPushButton(this);
    renameButton_ = new QPushButton(this);
    chooser_ = new QComboBox(this);
    chooser_->hide();
    addButton_ = new QPushButton(this);
    removeButton_ = new QPushButton(this);
    // Lets Return press the button that has the focus, which Qt leaves off for push buttons
    // outside a dialog.
    for (QPushButton* button : {analyseButton_, renameButton_, addButton_, removeButton_})
        button->setAutoDefault(true);

    label_->setText(QStringLiteral("Équations :"));
    field_->setPlaceholderText(QStringLiteral("S(a, b, cin) = a ^ b ^ cin ; Cout = a b + cin (a ^ b)"));
    field_->setToolTip(QStringLiteral(
        "Notation usuelle : NON / ! ~ ou ' après, ET . * & ou rien, OU exclusif ^, OU + |.\n"
        "Une équation par ligne, ou séparées par « ; ». Entrée analyse ; Maj+Entrée passe à la ligne."));
    analyseButton_->setText(QStringLiteral("Analyser"));
    renameButton_->setText(QStringLiteral("Renommer…"));
    renameButton_->setToolTip(QStringLiteral("Renomme la sortie choisie"));
    chooser_->setToolTip(QStringLiteral("La sortie que montrent la colonne, le tableau et les formes"));
    addButton_->setText(QStringLiteral("+"));
    addButton_->setToolTip(QStringLiteral("Ajoute une sortie, à 0 sur toutes les lignes"));
    removeButton_->setText(QStringLiteral("−"));
    removeButton_->setToolTip(QStringLiteral("Retire la sortie choisie"));

    connect(analyseButton_, &QPushButton::clicked, this, &EquationsPanel::AnalyseRequested);
    // activated is sent only for the user's choices, unlike currentIndexChanged, so refilling the
    // box in SetOutputs does not emit OutputChosen.
    connect(chooser_, &QComboBox::activated, this, &EquationsPanel::OutputChosen);
    connect(addButton_, &QPushButton::clicked, this, &EquationsPanel::AddRequested);
    connect(removeButton_, &QPushButton::clicked, this, &EquationsPanel::RemoveRequested);
    connect(renameButton_, &QPushButton::clicked, this, &EquationsPanel::RenameRequested);
    // An edit removes the red mark, as it may no longer stand on the right character. The message
    // below stays until ClearFault or another message.
    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        if (!field_->extraSelections().isEmpty()) field_->setExtraSelections({});
    });

    resize(DesignSize);
    // Starts with no outputs: the chooser is hidden, and adding, removing and renaming are
    // disabled.
    SetOutputs({}, 0);
}

QString EquationsPanel::Text() const { return field_->toPlainText(); }

void EquationsPanel::SetText(const QString& text)
{
    field_->setPlainText(text);
    ClearFault();
}

void EquationsPanel::SetOutputs(const QStringList& names, int chosen)
{
    chooser_->clear();
    chooser_->addItems(names);
    chooser_->setCurrentIndex(chosen);
    chooser_->setVisible(names.size() > 1);
    addButton_->setEnabled(!names.isEmpty());
    // Removing needs two outputs or more, so the last one cannot be taken away here; the chooser
    // also appears only from two on.
    removeButton_->setEnabled(names.size() > 1);
    renameButton_->setEnabled(!names.isEmpty());
}

void EquationsPanel::ShowFault(int position, const QString& reason)
{
    const QString text = field_->toPlainText();
    // The message shows the position as given, in characters, while the cursors need the index in
    // UTF-16 units.
    const int index = TextIndexOfPosition(text, position);
    QTextCursor caret(field_->document());
    caret.setPosition(index);
    field_->setTextCursor(caret);
    QList<QTextEdit::ExtraSelection> marks;
    // A fault at the end of the text, such as a missing operand, has no character to mark; only
    // the caret shows the place.
    if (index < text.size()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(field_->document());
        mark.cursor.setPosition(index);
        // A character stored as a surrogate pair is marked whole, with both its units.
        mark.cursor.setPosition(index + (text[index].isHighSurrogate() ? 2 : 1), QTextCursor::KeepAnchor);
        mark.format.setBackground(QColor(0xff, 0xcd, 0xd2));
        mark.format.setForeground(QColor(0xb7, 0x1c, 0x1c));
        marks.append(mark);
    }
    // The mark is an extra selection and not the caret's own, so typing inserts text there instead
    // of replacing the marked character.
    field_->setExtraSelections(marks);
    field_->setFocus();
    ShowMessage(QStringLiteral("Erreur en position %1 : %2").arg(position).arg(reason));
}

void EquationsPanel::ShowMessage(const QString& message)
{
    faultLabel_->setText(message);
    // The label is one line of fixed height, and the tooltip shows a message too long for it in
    // full.
    faultLabel_->setToolTip(message);
}

void EquationsPanel::ClearFault()
{
    field_->setExtraSelections({});
    faultLabel_->clear();
    faultLabel_->setToolTip({});
}

bool EquationsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier) {
                // Inserted by hand as a real line break; the editor's own Shift+Return would put
                // in a line separator that stays within the same block.
                field_->insertPlainText(QStringLiteral("\n"));
            } else {
                emit AnalyseRequested();
            }
            // Reports the key as handled, so the editor does not add a line break of its own.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The field and its line take the width; the buttons keep to the right.
void EquationsPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    // At a width of 700 the right column starts at 532. The field runs from 80 to 524, which
    // leaves a gap of 8, and the second row has the chooser from 532 to 644, then the two small
    // buttons at 648 and 676.
    const int right = w - RightColumn;
    label_->setGeometry(0, 2, 78, 17);
    field_->setGeometry(80, 0, right - 88, 46);
    faultLabel_->setGeometry(80, 48, right - 88, 20);
    analyseButton_->setGeometry(right, 0, 80, 27);
    renameButton_->setGeometry(w - 80, 0, 80, 27);
    chooser_->setGeometry(right, 32, 112, 24);
    addButton_->setGeometry(w - 52, 32, 24, 24);
    removeButton_->setGeometry(w - 24, 32, 24, 24);
}

}  // namespace kalvorin
