// SPDX-License-Identifier: MIT
#include "EcrPrinc.h"

#include <algorithm>
#include <limits>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>

#include "EcrAff.h"
#include "EcrAide.h"
#include "info_window.h"
#include "key_press.h"
#include "pictures.h"
#include "run_dialogs.h"
#include "settings.h"
#include "string_functions.h"
#include "window_look.h"

namespace kalvorin {

// Runs the main window and the program's start and end. Typed text passes through TLigComChange,
// which decides whether "Résoudre" is enabled; the button and the Enter key both lead to
// CResoudreClick, which hands the text to the solve run with this window as its host. The run's
// listing goes into the list of Ecran03, so that window must exist before a solve, and the outcome
// then selects the results window, a message box or the red label. Opening another window hides
// this one.
TEcran01* Ecran01 = nullptr;

namespace {

const QString EquationLabel = QStringLiteral("Equation :");
const QString TableLabel = QStringLiteral("Tableau :");
const QString EquationInput = QStringLiteral("L=");
const QString TableInput = QStringLiteral("T=");
const QString ErrorPositionText = QStringLiteral("Erreur en position ");

QString FromEngine(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TEcran01::TEcran01(QWidget* parent) : ProgramWindow(parent)
{
    // The order matters: the texts need the controls, and the signals are connected before
    // FormCreate so that its first setText already reaches TLigComChange. The mode button is
    // checked before any connection, so that does not trigger SwitchMode.
    CreateComponents();
    SetTexts();
    ConnectEvents();
    FormCreate();
}

TEcran01::~TEcran01() { FormDestroy(); }

void TEcran01::CreateComponents()
{
    setFont(WindowFont());
    setAttribute(Qt::WA_QuitOnClose, true);
    move(175, 237);

    LLigCom = new QLabel(this);
    LLigCom->move(112, 35);

    LErreur = new QLabel(this);
    LErreur->setGeometry(232, 8, 121, 13);
    LErreur->setAlignment(Qt::AlignCenter);
    // A label does not paint its palette's background by itself; without this the red would not
    // show.
    LErreur->setAutoFillBackground(true);
    QPalette alarm = LErreur->palette();
    alarm.setColor(QPalette::Window, QColor(255, 0, 0));
    alarm.setColor(QPalette::WindowText, QColor(255, 255, 255));
    LErreur->setPalette(alarm);
    LErreur->hide();

    CAide = new QPushButton(this);
    CAide->setGeometry(352, 72, 65, 25);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setGeometry(24, 16, 81, 57);
    BEquation = new QRadioButton(GroupBox1);
    BEquation->setGeometry(8, 16, 65, 17);
    BEquation->setChecked(true);
    BTableau = new QRadioButton(GroupBox1);
    BTableau->setGeometry(8, 32, 65, 17);

    TLigCom = new QLineEdit(this);
    TLigCom->setGeometry(168, 32, 249, 21);
    // A line edit cuts its text at 32767 characters by default; this leaves the judgement of a
    // long input to the code behind it.
    TLigCom->setMaxLength(std::numeric_limits<int>::max());

    CResoudre = new QPushButton(this);
    CResoudre->setGeometry(168, 72, 65, 25);
    CInfo = new QPushButton(this);
    CInfo->setGeometry(264, 72, 57, 25);

    // Enter on a button that has the focus presses it, as on any desktop;
    // "Résoudre" is still no default button for Enter elsewhere.
    for (QPushButton* button : {CAide, CResoudre, CInfo}) button->setAutoDefault(true);

    setTabOrder(CAide, TLigCom);
    setTabOrder(TLigCom, BEquation);
    setTabOrder(BEquation, BTableau);
    setTabOrder(BTableau, CResoudre);
    setTabOrder(CResoudre, CInfo);

    ErrorBoxDialog = [this](const QString& message) { ShowModalErrorBox(this, message); };
    RowValueDialog = [this](const QString& prompt) { return AskModalRowValue(this, prompt); };
}

void TEcran01::SetTexts()
{
    setWindowTitle(QStringLiteral("Tester les équations binaires"));
    LLigCom->setText(EquationLabel);
    LLigCom->adjustSize();
    LErreur->setText(QStringLiteral("Erreur"));
    CAide->setText(QStringLiteral("Aide"));
    GroupBox1->setTitle(QStringLiteral(" Type  "));
    BEquation->setText(QStringLiteral("Equation"));
    BTableau->setText(QStringLiteral("Tableau"));
    CResoudre->setText(QStringLiteral("Résoudre"));
    CInfo->setText(QStringLiteral("Info"));
    // The mode buttons and their group grow if this font needs it.
    WidenToFit(*BEquation);
    WidenToFit(*BTableau);
    // right() is the last pixel inside a button, x + width - 1. At the design size that gives 72 +
    // 8 = 80 and the group keeps its 81; a button widened to 70 gives 77 + 8 = 85 and the group
    // grows.
    const int groupWidth = std::max({GroupBox1->width(), BEquation->geometry().right() + 8, BTableau->geometry().right() + 8});
    GroupBox1->resize(groupWidth, GroupBox1->height());
}

void TEcran01::ConnectEvents()
{
    connect(TLigCom, &QLineEdit::textChanged, this, &TEcran01::TLigComChange);
    TLigCom->installEventFilter(this);
    // A mode button acts when it becomes checked, by mouse or by arrow key.
    connect(BEquation, &QRadioButton::toggled, this, [this](bool on) { if (on) BEquationClick(); });
    // A change of mode toggles both buttons, one off and one on; without the test on "on" both
    // would reset the input line.
    connect(BTableau, &QRadioButton::toggled, this, [this](bool on) { if (on) BTableauClick(); });
    connect(CAide, &QPushButton::clicked, this, &TEcran01::CAideClick);
    connect(CInfo, &QPushButton::clicked, this, &TEcran01::CInfoClick);
    connect(CResoudre, &QPushButton::clicked, this, &TEcran01::CResoudreClick);
}

bool TEcran01::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TLigCom) return DispatchCharacterKey(event, [this](char16_t& key) { TLigComKeyPress(key); });
    return ProgramWindow::eventFilter(watched, event);
}

void TEcran01::FormCreate()
{
    SetUpFixedWindow(*this, QSize(427, 108), MainWindowIcon());
    LoadWindowPositions(*this);
    TLigCom->setText(EquationInput);  // through TLigComChange, "Résoudre" starts disabled
}

void TEcran01::FormActivate()
{
    TLigCom->setFocus();
    TLigCom->deselect();
    // The caret goes after the last character, so that typing continues behind the "L=" or "T="
    // prefix.
    TLigCom->setCursorPosition(static_cast<int>(TLigCom->text().size()));
}

void TEcran01::FormDestroy() { SaveWindowPositions(*this); }

void TEcran01::TLigComChange()
{
    // Runs for setText as well as for typing, so a mode switch or the removal of spaces also
    // refreshes the button.
    CResoudre->setEnabled(SolveButtonEnabled(TLigCom->text().toStdU16String()));
}

void TEcran01::TLigComKeyPress(char16_t& key)
{
    if (key == KeyEnter) {
        key = 0;
        // The key does not pass through the button, so its disabled state has to be checked here.
        if (CResoudre->isEnabled()) CResoudreClick();
    } else if (key == KeyEscape) {
        key = 0;
        close();
    }
}

void TEcran01::SwitchMode(const QString& label, const QString& input)
{
    LLigCom->setText(label);
    LLigCom->adjustSize();
    // Discards what was typed in the other mode.
    TLigCom->setText(input);
    FormActivate();
}

void TEcran01::BEquationClick() { SwitchMode(EquationLabel, EquationInput); }
void TEcran01::BTableauClick() { SwitchMode(TableLabel, TableInput); }

void TEcran01::CAideClick()
{
    BringToFront(*Ecran02);
    hide();
}

void TEcran01::CInfoClick()
{
    BringToFront(*PInfo);
    hide();
}

void TEcran01::CResoudreClick()
{
    const std::u16string text = RemoveSpaces(TLigCom->text().toStdU16String());
    LErreur->hide();
    // Fault positions count the characters that the user sees from now on.
    TLigCom->setText(FromEngine(text));
    // The run calls back into this object for its listing lines and row values, and the call
    // returns only with the final outcome. It gets the same stripped text that the input line now
    // shows, which keeps fault positions in step with the screen.
    const SolveOutcome outcome = run_.Solve(*this, text, BEquation->isChecked());
    switch (outcome.end) {
    case RunEnd::Completed:
        ShowResults();
        break;
    case RunEnd::ErrorBox:
    case RunEnd::Interrupted:
        ShowErrorBox(outcome.message);
        break;
    case RunEnd::ErrorPosition:
        ShowErrorPosition(outcome.position);
        break;
    // Nothing opens here: the window stays as it is, with the stripped text and no red label.
    case RunEnd::NoVariable:
        break;
    }
}

QListWidget& TEcran01::Listing() const { return *Ecran03->LResultat; }

void TEcran01::ListingAppendLine(std::u16string_view text) { Listing().addItem(FromEngine(text)); }

void TEcran01::ListingExtendLastLine(std::u16string_view text)
{
    // The list must already hold a line: on an empty one the index is -1 and item() returns null.
    QListWidgetItem* last = Listing().item(Listing().count() - 1);
    last->setText(last->text() + FromEngine(text));
}

void TEcran01::ListingClear() { Listing().clear(); }

void TEcran01::ShowErrorBox(std::u16string_view message)
{
    ErrorBoxDialog(FromEngine(message).replace(u'\r', u'\n'));
}

void TEcran01::ShowErrorPosition(std::uint32_t position)
{
    LErreur->setText(ErrorPositionText + QString::number(position));
    LErreur->show();
    TLigCom->setFocus();
    TLigCom->deselect();
    // Positions count from 1 and the caret from 0: position 3 in "L=a" puts the caret at 2, just
    // before the "a".
    TLigCom->setCursorPosition(static_cast<int>(position) - 1);
}

std::u16string TEcran01::AskRowValue(std::u16string_view prompt)
{
    return RowValueDialog(FromEngine(prompt)).toStdU16String();
}

void TEcran01::ShowResults()
{
    BringToFront(*Ecran03);
    hide();
}

void ChooseWindowPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    // X11 is preferred only if both variables are set, that is, when a Wayland session also offers
    // an X display. With just one of them, Qt chooses by itself.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY")) return;
    // Wayland stays as the fall-back where the X11 plugin is missing.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void SetUpApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("kalvorin"));
    QApplication::setApplicationDisplayName(ApplicationTitle);
    QApplication::setApplicationVersion(QStringLiteral("1.01"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kalvorin"));
    QApplication::setFont(WindowFont());
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);
    auto* translator = new QTranslator(&application);
    // Looks for names such as qtbase_fr_FR and then qtbase_fr in Qt's own translations folder. If
    // none loads, Qt's texts stay untranslated and the start goes on; the application object owns
    // the translator either way.
    if (translator->load(french, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

void CreateProgramWindows()
{
    Ecran01 = new TEcran01;
    Ecran02 = new TEcran02;
    Ecran03 = new TEcran03;
    PInfo = new TPInfo;
    BringToFront(*Ecran01);
}

void DestroyProgramWindows()
{
    // Each pointer is cleared after its delete, so a second call does nothing and
    // CreateProgramWindows can run again. Ecran01 goes last because its destructor writes the
    // positions that the others store in theirs.
    delete PInfo;
    PInfo = nullptr;
    delete Ecran03;
    Ecran03 = nullptr;
    delete Ecran02;
    Ecran02 = nullptr;
    delete Ecran01;
    Ecran01 = nullptr;
}

}  // namespace kalvorin
