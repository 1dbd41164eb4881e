// SPDX-License-Identifier: MIT
#include "help_window.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>

#include "engine.h"
#include "key_press.h"
#include "pictures.h"
#include "product.h"
#include "settings.h"
#include "string_functions.h"
#include "window_look.h"

namespace kalvorin {

namespace {

// Shows a read-only help text that Escape closes. The text starts as a raw list with placeholders;
// the constructor puts it into the text box, reads it back line by line, fills in the version and
// the engine's limits, and centres or aligns each line. The text box is the store between these
// steps, so the controls must come first, the raw text second and the layout last. Key presses
// reach the window through an event filter on the box.
constexpr std::int32_t HelpWidth = 78;
constexpr std::u16string_view HelpMargin = u"  ";

// The help text as written, with its placeholders.
QStringList StoredHelpText()
{
    return {
        QStringLiteral("KALVORIN - Version %VNUM% - %VMOIS% %VANNEE% - ") + MakerName,
        QStringLiteral("=="),
        QString(),
        QStringLiteral("Ce logiciel permet de tester des équations de logique binaire comportant"),
        QStringLiteral("au maximum %MAXVAR% variables. Les variables sont reconnues dans l'intervalle"),
        QStringLiteral("['A'..'Z','0','1']. La fonction NON sera symbolisée par le signe '/' ou"),
        QStringLiteral("'!' précédent l'équation, une partie de l'équation ou la variable concernée."),
        QString(),
        QStringLiteral("Attention à bien séparer les termes de l'équation afin qu'il n'y ai"),
        QStringLiteral("pas conflit entre les opérateur ( Ex : X=(a+/b).(/a+b) ). La longueur de"),
        QStringLiteral("l'équation ne doit pas dépasser %MAXCAR% caractères et aucune variable ne doit"),
        QStringLiteral("être de la même famille de celle du résultat."),
        QString(),
        QStringLiteral("Vous pouvez aussi entrer une table de vérité dont les variables suivent"),
        QStringLiteral("le signe '=' ( Ex : X=abcd )."),
        QString(),
        QStringLiteral("Les opérateurs reconnus sont :"),
        QStringLiteral("                            - ['*','.'] pour la fonction ET"),
        QStringLiteral("                            - ['+']     pour la fonction OU"),
        QStringLiteral("                            - ['/','!'] pour la fonction NON"),
        QString(),
        QStringLiteral("Les séparateur reconnus sont :"),
        QStringLiteral("                            - ['(','[','{'] pour ouvrir un sous-ensemble"),
        QStringLiteral("                            - [')',']','}'] pour fermer un sous-ensemble"),
    };
}

struct Placeholder {
    std::u16string_view name;
    std::u16string value;
};

std::u16string FillPlaceholders(std::u16string line)
{
    // In this order: the version, then the limits of the solve run.
    const Placeholder placeholders[] = {
        {u"%VNUM%", VersionNumber.toStdU16String()},
        {u"%VMOIS%", VersionMonth.toStdU16String()},
        {u"%VANNEE%", VersionYear.toStdU16String()},
        {u"%MAXCAR%", QString::number(MaxEquationLength).toStdU16String()},
        {u"%MAXVAR%", QString::number(MaxVariables).toStdU16String()},
    };
    // Each pass works on the result of the one before, so a value holding a later placeholder's
    // name would be filled in too.
    for (const Placeholder& placeholder : placeholders)
        line = ReplaceAll(line, placeholder.name, placeholder.value);
    return line;
}

// The title's underline: as many "=" as the laid-out title has characters
// once its leading blanks are gone, centred the same way.
std::u16string Underline(const std::u16string& layOutTitle)
{
    // The leading blanks come from centring the title, and counting them would make the underline
    // too long: 40 characters of title get 40 signs, whatever the indent.
    const auto length = static_cast<std::int32_t>(TrimLeading(layOutTitle).size());
    return CenterText(RepeatString(length, u"="), HelpWidth, HelpMargin);
}

QStringList TextLines(const QPlainTextEdit& textBox)
{
    QStringList lines;
    // SetTexts joins the lines with newlines, so one block is one line; empty lines are kept and
    // the indexes match the stored text.
    for (QTextBlock block = textBox.document()->begin(); block.isValid(); block = block.next()) {
        lines.append(block.text());
    }
    return lines;
}

}  // namespace

HelpWindow::HelpWindow(StoredPosition& position, QWidget* parent) : ProgramWindow(parent), position_(position)
{
    CreateControls();
    SetTexts();
    textBox_->installEventFilter(this);
    SetUpFixedWindow(*this, QSize(597, 378), HelpWindowIcon());
    // Follows the default move in CreateControls, which would otherwise override the stored place.
    ApplyStoredPosition(*this, position_);
    LayOutHelpText();
}

// The place is stored at destruction, not on close, so the StoredPosition passed in must outlive
// the window.
HelpWindow::~HelpWindow() { StorePosition(*this, position_); }

void HelpWindow::CreateControls()
{
    setFont(WindowFont());
    // Qt leaves this window out when it decides whether the last window has closed, so an open
    // help window does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(108, 90);
    textBox_ = new QPlainTextEdit(this);
    textBox_->setGeometry(8, 8, 581, 361);
    textBox_->setReadOnly(true);
    // setReadOnly sets interaction flags of its own, so this call has to follow it to keep
    // selection by keyboard.
    textBox_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    textBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no scroll bars and no wrapping, nothing shows that text is cut off, so added lines have
    // to fit the box.
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox_->setFont(FixedFont());
    QPalette ink = textBox_->palette();
    ink.setColor(QPalette::Text, Qt::black);
    ink.setColor(QPalette::Base, Qt::white);
    textBox_->setPalette(ink);
    setFocusProxy(textBox_);
}

void HelpWindow::SetTexts()
{
    setWindowTitle(QStringLiteral("Aide"));
    textBox_->setPlainText(StoredHelpText().join(u'\n'));
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == textBox_)
        return DispatchCharacterKey(event, [this](char16_t& key) { HandleTextKey(key); });
    return ProgramWindow::eventFilter(watched, event);
}

void HelpWindow::LayOutHelpText()
{
    QStringList lines = TextLines(*textBox_);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const std::u16string line = FillPlaceholders(lines[k].toStdU16String());
        std::u16string layOut;
        if (k == 0) {
            layOut = CenterText(line, HelpWidth, HelpMargin);
        } else if (k == 1 && line.starts_with(u"==")) {
            // The title in lines[0] is already laid out here, because each pass writes its result
            // back into the list.
            layOut = Underline(lines[0].toStdU16String());
        } else {
            layOut = AlignText(line, HelpWidth, HelpMargin, u"");
        }
        lines[k] = QString::fromStdU16String(layOut);
    }
    textBox_->setPlainText(lines.join(u'\n'));
}

void HelpWindow::HandleTextKey(char16_t& key)
{
    // Other keys go back to the caller unchanged; Escape goes back as 0.
    if (key != KeyEscape) return;
    key = 0;
    close();
}

}  // namespace kalvorin
