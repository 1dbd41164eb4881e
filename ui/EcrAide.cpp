// SPDX-License-Identifier: MIT
#include "EcrAide.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>

#include "EcrPrinc.h"
#include "engine.h"
#include "key_press.h"
#include "pictures.h"
#include "product.h"
#include "settings.h"
#include "string_functions.h"
#include "window_look.h"

namespace kalvorin {

// Builds the help window: a read-only memo showing a fixed French text whose placeholders are
// filled with the version and the solve limits. The constructor puts the raw text into the memo,
// then FormCreate reads it back, fills and lays out each line, and writes the result over it, so
// the memo itself carries the text between the two steps. The window takes its position from the
// shared WindowPositions and stores it there again on destruction. Closing it brings the main
// window back to the front.
TEcran02* Ecran02 = nullptr;

namespace {

constexpr std::int32_t HelpWidth = 78;
constexpr std::u16string_view HelpMargin = u"  ";

// The help text as written, with its placeholders.
QStringList StoredHelpText()
{
    // The first two entries have fixed roles in LayOutHelpText: entry 0 becomes the centred title,
    // and entry 1, as long as it starts with "==", the title's underline. A line inserted before
    // them would be centred in the title's place.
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
    // Each pass works on the result of the one before; a line without placeholders comes out as it
    // went in.
    for (const Placeholder& placeholder : placeholders) line = ReplaceAll(line, placeholder.name, placeholder.value);
    return line;
}

// The title's underline: as many "=" as the laid-out title has characters
// once its leading blanks are gone, centred the same way.
std::u16string Underline(const std::u16string& layOutTitle)
{
    const auto length = static_cast<std::int32_t>(TrimLeading(layOutTitle).size());
    return CenterText(RepeatString(length, u"="), HelpWidth, HelpMargin);
}

QStringList MemoLines(const QPlainTextEdit& memo)
{
    QStringList lines;
    // Each newline-separated line is one text block, so blank lines stay as empty entries and the
    // indexes match those of StoredHelpText.
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        lines.append(block.text());
    }
    return lines;
}

}  // namespace

TEcran02::TEcran02(QWidget* parent) : ProgramWindow(parent)
{
    CreateComponents();
    SetTexts();
    Memo1->installEventFilter(this);
    FormCreate();
}

TEcran02::~TEcran02() { FormDestroy(); }

void TEcran02::CreateComponents()
{
    setFont(WindowFont());
    // The main window is hidden while the help is open, so closing the help must not count as
    // closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    move(108, 90);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(8, 8, 581, 361);
    Memo1->setReadOnly(true);
    // setReadOnly sets interaction flags of its own, so this call has to follow it for the text to
    // stay selectable by keyboard.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFont(FixedFont());
    QPalette ink = Memo1->palette();
    ink.setColor(QPalette::Text, Qt::black);
    ink.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(ink);
    // Focus given to the window lands in the memo, where the event filter can see Escape.
    setFocusProxy(Memo1);
}

void TEcran02::SetTexts()
{
    setWindowTitle(QStringLiteral("Aide"));
    Memo1->setPlainText(StoredHelpText().join(u'\n'));
}

bool TEcran02::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1) return DispatchCharacterKey(event, [this](char16_t& key) { Memo1KeyPress(key); });
    return ProgramWindow::eventFilter(watched, event);
}

void TEcran02::FormCreate()
{
    SetUpFixedWindow(*this, QSize(597, 378), HelpWindowIcon());
    ApplyStoredPosition(*this, WindowPositions.HelpTop, WindowPositions.HelpLeft);
    LayOutHelpText();
}

void TEcran02::LayOutHelpText()
{
    QStringList lines = MemoLines(*Memo1);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        // Filled before the layout, which depends on the line's length: centring the raw title
        // would count the six characters of "%VNUM%" instead of the version number's own.
        const std::u16string line = FillPlaceholders(lines[k].toStdU16String());
        std::u16string layOut;
        if (k == 0) {
            layOut = CenterText(line, HelpWidth, HelpMargin);
        } else if (k == 1 && line.starts_with(u"==")) {
            // lines[0] already holds the laid-out title from the first pass. If that has 10
            // leading blanks and 50 characters after them, the underline gets 50 "=" signs.
            layOut = Underline(lines[0].toStdU16String());
        } else {
            layOut = AlignText(line, HelpWidth, HelpMargin, u"");
        }
        lines[k] = QString::fromStdU16String(layOut);
    }
    Memo1->setPlainText(lines.join(u'\n'));
}

void TEcran02::Memo1KeyPress(char16_t& key)
{
    if (key != KeyEscape) return;
    key = 0;
    close();
}

void TEcran02::FormClose() { BringToFront(*Ecran01); }

void TEcran02::FormDestroy() { StorePosition(*this, WindowPositions.HelpTop, WindowPositions.HelpLeft); }

}  // namespace kalvorin
