// SPDX-License-Identifier: MIT
// The main window driven as a user drives it: typing, Enter and Escape, the
// mode buttons, the faults of a run, the dialogs, and the trips to the help
// and information windows.
#include <deque>
#include <memory>

#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "EcrAff.h"
#include "EcrAide.h"
#include "EcrPrinc.h"
#include "info_window.h"
#include "run_dialogs.h"
#include "ui_test_support.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

// Records the run's message boxes and answers its value prompts from a script.
struct ScriptedDialogs {
    // Messages in the order they were raised. Tests compare the whole list, so a second box or a
    // wrong text fails as surely as a missing one.
    QStringList errorBoxes;
    QStringList prompts;
    // Taken from the front, one per prompt.
    std::deque<QString> answers;

    // Both hooks capture this object's address, so it has to stay in place for as long as the
    // window can call them. As a member of the test class it does.
    void Install(TEcran01& window)
    {
        window.ErrorBoxDialog = [this](const QString& message) { errorBoxes.append(message); };
        window.RowValueDialog = [this](const QString& prompt) {
            // The prompt is recorded before the script is looked at, so a prompt that finds no
            // answer still counts. The empty text then returned breaks a table run off, which
            // keeps a script that is too short from looping on one row.
            prompts.append(prompt);
            if (answers.empty()) return QString();
            QString answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};

// The key goes straight to the input line and is handled before the call returns, so callers can
// check the outcome of the run on their next line.
void PressEnter() { QTest::keyClick(Ecran01->TLigCom, Qt::Key_Return); }

// A selection is ruled out as well as a wrong place: with "L=" selected, the next key typed would
// replace it instead of adding to it.
bool CaretAtEndOfInput()
{
    const QLineEdit& line = *Ecran01->TLigCom;
    return line.hasFocus() && !line.hasSelectedText() && line.cursorPosition() == line.text().size();
}

}  // namespace

// Qt Test runs the private slots in turn. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Around each run, init() and cleanup() build and
// drop a profile, the windows and the dialog script, so no text, mode or recorded box passes from
// one test to the next. The usual path is TypeInput(), PressEnter(), then a look at the input
// line, the fault label, the recorded boxes and the one visible window.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Declared before the windows, so it is destroyed after them: dropping the windows writes the
    // settings file, whose path belongs to this profile.
    std::unique_ptr<IsolatedProfile> profile;
    std::unique_ptr<ProgramWindowsScope> windows;
    ScriptedDialogs dialogs;

private slots:
    void initTestCase() { SetUpTestApplication(); }

    void init()
    {
        profile = std::make_unique<IsolatedProfile>();
        windows = std::make_unique<ProgramWindowsScope>();
        // Assigning in place empties the records and the script but keeps the address. Install()
        // has to follow the creation of the windows, because the hooks are members of the window
        // object.
        dialogs = {};
        dialogs.Install(*Ecran01);
    }

    void cleanup()
    {
        // Windows first, while the profile that receives their settings still exists.
        windows.reset();
        profile.reset();
    }

    void startsReadyForAnEquation()
    {
        TEcran01& w = *Ecran01;
        QCOMPARE(w.windowTitle(), QStringLiteral("Tester les équations binaires"));
        QCOMPARE(w.size(), QSize(427, 108));
        // Equal limits mean the user cannot resize the window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(w.TLigCom->text(), QStringLiteral("L="));
        QVERIFY(w.BEquation->isChecked());
        QVERIFY(!w.BTableau->isChecked());
        QCOMPARE(w.LLigCom->text(), QStringLiteral("Equation :"));
        QCOMPARE(w.GroupBox1->title(), QStringLiteral(" Type  "));
        QCOMPARE(w.CResoudre->text(), QStringLiteral("Résoudre"));
        QCOMPARE(w.CAide->text(), QStringLiteral("Aide"));
        QCOMPARE(w.CInfo->text(), QStringLiteral("Info"));
        // The starting text "L=" has nothing after the equals sign, so there is nothing to solve
        // yet.
        QVERIFY(!w.CResoudre->isEnabled());
        QVERIFY(w.LErreur->isHidden());
        QVERIFY(CaretAtEndOfInput());
        QCOMPARE(OnlyVisibleWindow(), &w);
    }

    // Tab walks the controls in their order: "Aide", the input line, the
    // checked mode button, "Résoudre" (once enabled), "Info".
    void tabOrder()
    {
        // A complete equation is typed first because Tab skips a disabled button, and "Résoudre"
        // would drop out of the walk.
        TypeInput(QStringLiteral("X=a"));
        const QList<QWidget*> expected = {Ecran01->CResoudre, Ecran01->CInfo, Ecran01->CAide, Ecran01->TLigCom};
        // The walk starts on the checked mode button, so four Tabs visit the other four stops,
        // passing from the last control round to the first.
        Ecran01->BEquation->setFocus();
        for (QWidget* next : expected) {
            // Each Tab is sent to whichever widget holds the focus at that moment, since a test
            // key goes to a named widget and not to the focus by itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // The rows agree with one rule in two parts. With blanks removed, the equals sign must be the
    // second character. In the text as typed, something other than a blank must stand from the
    // third character on.
    void solveButtonEnabling_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("name, equals, operand") << "L=a" << true;
        QTest::newRow("nothing after equals") << "L=" << false;
        QTest::newRow("only blanks after equals") << "L=   " << false;
        QTest::newRow("equals at third place") << "LX=a" << false;
        QTest::newRow("equals first") << "=a" << false;
        QTest::newRow("no equals") << "La" << false;
        // Blank-free this is "X=", so the equals sign is second. As typed, the third character is
        // the equals sign itself, which passes for content. The next row works the same way.
        QTest::newRow("blank before equals counts it as content") << "X =" << true;
        QTest::newRow("leading blank counts equals as content") << " X=" << true;
        QTest::newRow("blanks around everything") << " X = a " << true;
        QTest::newRow("blanks only after equals") << "X=  " << false;
        QTest::newRow("empty line") << "" << false;
    }

    void solveButtonEnabling()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        TypeInput(typed);
        // Shows that the typed text replaced the starting "L=" and that blanks stay while typing;
        // they are removed when the run starts.
        QCOMPARE(Ecran01->TLigCom->text(), typed);
        QCOMPARE(Ecran01->CResoudre->isEnabled(), enabled);
    }

    void enterRunsOnlyWhenSolveIsEnabled()
    {
        TypeInput(QStringLiteral("L="));
        PressEnter();
        QCOMPARE(OnlyVisibleWindow(), Ecran01);
        QCOMPARE(Ecran03->LResultat->count(), 1);  // the list's design-time line, untouched

        // The run takes the blanks out of the input line but leaves its letters alone. In the
        // listing the result name becomes a capital and the variables small letters, so "x=a+b" is
        // shown as "X=a+b".
        TypeInput(QStringLiteral("x = a + b"));
        PressEnter();
        QCOMPARE(Ecran01->TLigCom->text(), QStringLiteral("x=a+b"));
        QCOMPARE(OnlyVisibleWindow(), Ecran03);
        QCOMPARE(Ecran03->LResultat->item(0)->text(), QStringLiteral("Equation à tester : X=a+b"));
    }

    void clickRunsLikeEnter()
    {
        TypeInput(QStringLiteral("X=A"));
        QTest::mouseClick(Ecran01->CResoudre, Qt::LeftButton);
        QCOMPARE(OnlyVisibleWindow(), Ecran03);
        QCOMPARE(Ecran03->LResultat->item(0)->text(), QStringLiteral("Equation à tester : X=a"));
    }

    // Escape ends the event loop as closing the main window does, and the
    // positions reach the settings file on the way out.
    void escapeEndsTheProgram()
    {
        // If Escape failed to end the loop, the test would hang. This timer ends it after five
        // seconds with code 1, which the comparison with 0 reports.
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        safety.start(5000);
        // Fires once the event loop is running. A key pressed before exec() would find no loop to
        // end.
        QTimer::singleShot(0, [] { QTest::keyClick(Ecran01->TLigCom, Qt::Key_Escape); });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(OnlyVisibleWindow(), nullptr);

        // Hiding the windows writes nothing; the file appears when they are destroyed. The reset
        // is done here by hand, and the one in cleanup() then finds an empty pointer and does
        // nothing.
        QVERIFY(!QFile::exists(profile->SettingsFile()));
        windows.reset();
        QVERIFY(QFile::exists(profile->SettingsFile()));
    }

    void modeButtonsResetTheInput()
    {
        TEcran01& w = *Ecran01;
        TypeInput(QStringLiteral("L=a+b"));
        // Changing the mode discards "a+b" and puts a new starting text in its place, which
        // disables "Résoudre" again.
        QTest::mouseClick(w.BTableau, Qt::LeftButton);
        QVERIFY(w.BTableau->isChecked());
        QCOMPARE(w.TLigCom->text(), QStringLiteral("T="));
        QCOMPARE(w.LLigCom->text(), QStringLiteral("Tableau :"));
        QVERIFY(!w.CResoudre->isEnabled());
        QVERIFY(CaretAtEndOfInput());

        TypeInput(QStringLiteral("T=ab"));
        QTest::mouseClick(w.BTableau, Qt::LeftButton);  // already chosen: nothing changes
        QCOMPARE(w.TLigCom->text(), QStringLiteral("T=ab"));

        // The way back does not restore the earlier equation: the line starts again from "L=".
        QTest::mouseClick(w.BEquation, Qt::LeftButton);
        QCOMPARE(w.TLigCom->text(), QStringLiteral("L="));
        QCOMPARE(w.LLigCom->text(), QStringLiteral("Equation :"));
        QVERIFY(CaretAtEndOfInput());
    }

    // Positions count from 1 and include the name and the equals sign.
    void faultShownAtItsPosition_data()
    {
        QTest::addColumn<bool>("tableMode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownInput");
        QTest::addColumn<int>("position");
        // X is 1, the equals sign 2, A 3, the plus sign 4, and the second X 5.
        QTest::newRow("result among its variables") << false << "X=A+X" << "X=A+X" << 5;
        // In the text as typed the second x is the ninth character; without the four blanks it is
        // the fifth.
        QTest::newRow("positions count the blank-free text") << false << "x = a + x" << "x=a+x" << 5;
        // 2 + 2 * 29 = 60 characters, the longest equation allowed, so the length check lets it
        // through. It ends in a plus sign, and the missing operand is reported one place past the
        // end, at 61.
        const QString sixty = QStringLiteral("X=") + QStringLiteral("A+").repeated(29);
        QTest::newRow("fault after the last character") << false << sixty << sixty << 61;
        QTest::newRow("table mode, result among its variables") << true << "T=ABT" << "T=ABT" << 5;
        QTest::newRow("syntax fault at the first character after equals") << false << "X=+)" << "X=+)" << 4;
    }

    void faultShownAtItsPosition()
    {
        QFETCH(bool, tableMode);
        QFETCH(QString, typed);
        QFETCH(QString, shownInput);
        QFETCH(int, position);
        TEcran01& w = *Ecran01;
        // The mode has to be chosen before typing, because changing it resets the input line.
        if (tableMode) QTest::mouseClick(w.BTableau, Qt::LeftButton);
        TypeInput(typed);
        PressEnter();

        QVERIFY(w.LErreur->isVisible());
        QCOMPARE(w.LErreur->text(), QStringLiteral("Erreur en position %1").arg(position));
        QCOMPARE(w.TLigCom->text(), shownInput);
        QVERIFY(w.TLigCom->hasFocus());
        QVERIFY(!w.TLigCom->hasSelectedText());
        // The caret counts gaps from 0, so position - 1 puts it just before the character at
        // fault. For position 61 that is 60, the end of the text.
        QCOMPARE(w.TLigCom->cursorPosition(), position - 1);
        QCOMPARE(OnlyVisibleWindow(), &w);
        // A fault that has a position is shown in the label alone and opens no box.
        QVERIFY(dialogs.errorBoxes.isEmpty());
    }

    void faultLabelFitsAndLooksAlarming()
    {
        // The longest equation allowed gives the highest position, 61, so the label is measured
        // with a two-digit number.
        TypeInput(QStringLiteral("X=") + QStringLiteral("A+").repeated(29));
        PressEnter();
        const QLabel& label = *Ecran01->LErreur;
        QCOMPARE(label.geometry(), QRect(232, 8, 121, 13));
        QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.width());
        QCOMPARE(label.palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(255, 255, 255));
        // Without this flag a label does not paint its own background, and the red in the palette
        // would not be seen.
        QVERIFY(label.autoFillBackground());
    }

    void nextRunHidesTheFaultLabel()
    {
        // Brings the label up first, so that finding it hidden later proves that the second run
        // took it away.
        TypeInput(QStringLiteral("X=A+X"));
        PressEnter();
        QVERIFY(Ecran01->LErreur->isVisible());
        TypeInput(QStringLiteral("X=1"));  // no variable: the run ends silently
        PressEnter();
        QVERIFY(Ecran01->LErreur->isHidden());
        QCOMPARE(OnlyVisibleWindow(), Ecran01);
        QVERIFY(dialogs.errorBoxes.isEmpty());
    }

    void faultsInMessageBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Nine different letters, A to I, one more than the limit.
        QTest::newRow("ninth variable") << "X=A+B+C+D+E+F+G+H+I"
                                        << "Trop de variables dans l'équation à tester ! ( 8 maxi )";
        // 3 + 2 * 29 = 61 characters, one over the limit. A is the sole variable, so the limit on
        // variables cannot be what stops the run.
        QTest::newRow("61 characters") << QStringLiteral("X=A") + QStringLiteral("+A").repeated(29)
                                       << "Equation à tester trop longue ! ( maxi 60 caractères )";
    }

    void faultsInMessageBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TypeInput(typed);
        PressEnter();
        // Exactly one box with this text. Faults of this kind concern the whole equation, so the
        // label stays hidden.
        QCOMPARE(dialogs.errorBoxes, QStringList{message});
        QVERIFY(Ecran01->LErreur->isHidden());
        QCOMPARE(OnlyVisibleWindow(), Ecran01);
    }

    // The real box, answered by "clicking" OK once it is up.
    void errorBoxIsModalWithOkOnly()
    {
        // Takes the place of the recorder that init() installed, for this test's window alone.
        Ecran01->ErrorBoxDialog = [](const QString& message) { ShowModalErrorBox(Ecran01, message); };
        QString title, text;
        QStringList buttons;
        // Starts as a value the box must not have, so the later check for no icon passes only if
        // the callback has run and read the real one.
        QMessageBox::Icon icon = QMessageBox::Critical;
        // Has to be set before the box is opened, because ShowErrorBox() does not return until the
        // box is closed. What is checked is copied out here, while the box is still up.
        WhenModalOpens([&](QWidget& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttons = ButtonTexts(box);
            QTest::mouseClick(ButtonWithText(box, QStringLiteral("OK")), Qt::LeftButton);
        });
        // The carriage return in the message has to come out as a line feed in the box.
        Ecran01->ShowErrorBox(u"Première ligne\rSeconde ligne");
        QCOMPARE(title, QStringLiteral("ERREUR"));
        QCOMPARE(text, QStringLiteral("Première ligne\nSeconde ligne"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
    }

    // The real input box of table mode: OK gives the typed text, "Annuler"
    // the empty text, which breaks the run off.
    void valueBoxAsksEachRow()
    {
        TEcran01& w = *Ecran01;
        // Replaces the value prompt alone. Error boxes still go to the recorder, which is how the
        // interruption message is read below.
        w.RowValueDialog = [&w](const QString& prompt) { return AskModalRowValue(&w, prompt); };
        struct SeenBox {
            QString title, label, initial;
            QStringList buttons;
        };
        QList<SeenBox> seen;
        // Copies what the box shows before anything is typed or clicked, so "initial" is the text
        // it opened with.
        const auto record = [&seen](QWidget& dialog) {
            auto& box = static_cast<QInputDialog&>(dialog);
            seen.append({box.windowTitle(), box.labelText(), box.textValue(), ButtonTexts(box)});
            return &box;
        };
        WhenModalOpens([&](QWidget& dialog) {
            QInputDialog* box = record(dialog);
            QTest::keyClicks(box->findChild<QLineEdit*>(), QStringLiteral("1"));
            QTest::mouseClick(ButtonWithText(*box, QStringLiteral("OK")), Qt::LeftButton);
            // Set from inside the first callback, so that it waits for the box of the second row
            // and not for the one just answered.
            WhenModalOpens([&](QWidget& next) {
                QTest::mouseClick(ButtonWithText(*record(next), QStringLiteral("Annuler")), Qt::LeftButton);
            });
        });

        QTest::mouseClick(w.BTableau, Qt::LeftButton);
        TypeInput(QStringLiteral("X=a"));
        PressEnter();

        // One variable gives two rows, a=0 and a=1. The first is answered with "1" and the second
        // cancelled, so two boxes are seen and the run is broken off.
        QCOMPARE(seen.size(), 2);
        for (const SeenBox& box : seen) {
            QCOMPARE(box.title, QStringLiteral("Saisie valeur binaire"));
            QCOMPARE(box.initial, QString());
            QCOMPARE(box.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Annuler")}));
        }
        QCOMPARE(seen[0].label, QStringLiteral("X=a >> 0  --> Valeur (0,1) ?"));
        QCOMPARE(seen[1].label, QStringLiteral("X=a >> 1  --> Valeur (0,1) ?"));
        QCOMPARE(dialogs.errorBoxes, QStringList{QStringLiteral("Interruption demandée !")});
        QCOMPARE(OnlyVisibleWindow(), &w);
    }

    void tableModeAsksUntilAnswered()
    {
        // Six answers for the four rows of two variables. "0" settles row 0,0. For row 0,1, "x"
        // and " 1" are turned down and "1abc" is taken as 1, since the first character decides.
        // "1" and "0" settle the last two rows.
        dialogs.answers = {QStringLiteral("0"), QStringLiteral("x"), QStringLiteral(" 1"), QStringLiteral("1abc"),
                           QStringLiteral("1"), QStringLiteral("0")};
        QTest::mouseClick(Ecran01->BTableau, Qt::LeftButton);
        TypeInput(QStringLiteral("S=ab"));
        PressEnter();
        const QStringList expectedPrompts = {
            QStringLiteral("S=ab >> 0 , 0  --> Valeur (0,1) ?"), QStringLiteral("S=ab >> 0 , 1  --> Valeur (0,1) ?"),
            QStringLiteral("S=ab >> 0 , 1  --> Valeur (0,1) ?"), QStringLiteral("S=ab >> 0 , 1  --> Valeur (0,1) ?"),
            QStringLiteral("S=ab >> 1 , 0  --> Valeur (0,1) ?"), QStringLiteral("S=ab >> 1 , 1  --> Valeur (0,1) ?")};
        QCOMPARE(dialogs.prompts, expectedPrompts);
        QVERIFY(dialogs.errorBoxes.isEmpty());
        QCOMPARE(OnlyVisibleWindow(), Ecran03);
        QCOMPARE(Ecran03->LResultat->item(0)->text(), QStringLiteral("Table de vérité :"));
        // Item 4 is the first row of the table, so item 5 is row 0,1, showing the 1 read from
        // "1abc".
        QCOMPARE(Ecran03->LResultat->item(5)->text(), QStringLiteral(" 0 | 1 | 1 ---> /a.b"));
    }

    void tableModeInterruption_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::newRow("two") << "2";
        QTest::newRow("empty answer or Cancel") << "";
    }

    // Three variables would need eight answers. The third one stops the run, so no fourth prompt
    // appears, the results stay closed and the definition stays in the input line.
    void tableModeInterruption()
    {
        QFETCH(QString, stop);
        dialogs.answers = {QStringLiteral("1"), QStringLiteral("0"), stop};
        QTest::mouseClick(Ecran01->BTableau, Qt::LeftButton);
        TypeInput(QStringLiteral("T=abc"));
        PressEnter();
        QCOMPARE(dialogs.prompts.size(), 3);
        QCOMPARE(dialogs.errorBoxes, QStringList{QStringLiteral("Interruption demandée !")});
        QCOMPARE(OnlyVisibleWindow(), Ecran01);
        QCOMPARE(Ecran01->TLigCom->text(), QStringLiteral("T=abc"));
    }

    void helpAndInfoComeBackToTheCaret_data()
    {
        QTest::addColumn<bool>("help");
        QTest::newRow("Aide, then Escape") << true;
        QTest::newRow("Info, then Ok") << false;
    }

    void helpAndInfoComeBackToTheCaret()
    {
        QFETCH(bool, help);
        TEcran01& w = *Ecran01;
        TypeInput(QStringLiteral("X=a+b"));
        // Moved away from the end on purpose: a caret found at the end afterwards was put there by
        // the return to this window.
        w.TLigCom->setCursorPosition(0);
        // The cast gives both branches of the conditional a common pointer type.
        QWidget* other = help ? static_cast<QWidget*>(Ecran02) : PInfo;
        QTest::mouseClick(help ? w.CAide : w.CInfo, Qt::LeftButton);
        // The window system activates a window in its own time, so the test waits before it looks
        // at which window is visible or sends a key.
        QVERIFY(QTest::qWaitForWindowActive(other));
        QCOMPARE(OnlyVisibleWindow(), other);

        if (help) {
            QTest::keyClick(Ecran02->Memo1, Qt::Key_Escape);
        } else {
            QTest::mouseClick(PInfo->ButtonOk, Qt::LeftButton);
        }
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(OnlyVisibleWindow(), &w);
        QCOMPARE(w.TLigCom->text(), QStringLiteral("X=a+b"));
        QVERIFY(CaretAtEndOfInput());
    }
};

// The platform choice happens before any window exists, so it is tested on
// its own, on the environment alone.
class PlatformChoiceTest : public QObject {
    Q_OBJECT

private slots:
    // An empty value in the first three columns stands for a variable that is not set.
    void prefersX11OnWayland_data()
    {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QByteArray>("expected");
        // Qt tries the platforms of such a list in order, so X11 comes first and Wayland remains
        // as the fallback.
        QTest::newRow("Wayland with X11 beside it") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
                                                   << QByteArray("xcb;wayland");
        // Without an X11 display there is nothing to prefer, and the variable is left unset.
        QTest::newRow("Wayland alone") << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray();
        QTest::newRow("X11 alone") << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray();
        QTest::newRow("the user's choice stays") << QByteArray("wayland") << QByteArray("wayland-0")
                                                 << QByteArray(":0") << QByteArray("wayland");
    }

    void prefersX11OnWayland()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, x11);
        QFETCH(QByteArray, expected);
        // Maps empty to "no value", so that the variable is absent and not merely set to an empty
        // text.
        const auto orUnset = [](const QByteArray& value) {
            return value.isEmpty() ? std::nullopt : std::optional<QByteArray>(value);
        };
        // The three objects need names: a temporary would be destroyed at the end of its own line,
        // before ChooseWindowPlatform() reads the environment.
        ScopedEnvironment platform("QT_QPA_PLATFORM", orUnset(chosen));
        ScopedEnvironment waylandDisplay("WAYLAND_DISPLAY", orUnset(wayland));
        ScopedEnvironment display("DISPLAY", orUnset(x11));
        ChooseWindowPlatform();
        // qgetenv() returns an empty array for an unset variable, which is what the rows expecting
        // no choice compare with.
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), expected);
    }
};

// One application object serves both test classes and has to exist before any widget. By the time
// the second class changes the platform variables, Qt has loaded its platform, so the changes do
// not reach it.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    int status = 0;
    {
        MainWindowTest windows;
        status |= QTest::qExec(&windows, argc, argv);
    }
    {
        PlatformChoiceTest platform;
        // qExec() returns its number of failures. Joining the two with OR keeps the exit code from
        // being zero when either class fails.
        status |= QTest::qExec(&platform, argc, argv);
    }
    return status;
}

#include "main_window_test.moc"
