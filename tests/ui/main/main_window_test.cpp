// SPDX-License-Identifier: MIT
// The main window driven as a user drives it: typing, Enter and Escape, the
// mode buttons, the faults of a run, the dialogs, and the trips to the help
// and information windows.
#include <deque>
#include <memory>

#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "analysis_window.h"
#include "application_setup.h"
#include "equations_panel.h"
#include "help_window.h"
#include "info_window.h"
#include "main_window.h"
#include "program.h"
#include "results_window.h"
#include "run_dialogs.h"
#include "window_test_support.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

// Records the run's message boxes and answers its value prompts from a script.
struct ScriptedDialogs {
    // Messages in the order they came; comparing the whole list also proves that no further box
    // appeared.
    QStringList errorBoxes;
    QStringList prompts;
    // Used up from the front, one answer for each prompt.
    std::deque<QString> answers;

    // Both callbacks keep a pointer to this object, so it must stay at the same address for as
    // long as the window may call them.
    void Install(MainWindow& window)
    {
        window.SetErrorBoxDialog([this](const QString& message) { errorBoxes.append(message); });
        window.SetRowValueDialog([this](const QString& prompt) {
            prompts.append(prompt);
            // A script that has run out answers with the empty text, which breaks a table run off
            // as Cancel does, so a test with too few answers ends instead of asking forever. The
            // prompt is recorded first and therefore still counts.
            if (answers.empty()) return QString();
            QString answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
};

}  // namespace

// Drives the main window with key presses and clicks, then checks which window is on screen and
// what it shows. A run can end in the results window, in the fault label beside the input, in a
// message box or in silence, and the tests tell these apart. Message boxes and value prompts go to
// a script renewed for each set-up, except in the two tests that put the real dialogs back. The
// caret check recurs because coming back to the main window must leave it ready for typing.
class MainWindowTest : public WindowsTest {
    Q_OBJECT

private:
    ScriptedDialogs dialogs_;

    // The qualification is needed: the member has the same name as the free helper and would hide
    // it from an unqualified call.
    void TypeInput(const QString& text) const { test::TypeInput(Main(), text); }
    void PressEnter() const { QTest::keyClick(Main().InputLine(), Qt::Key_Return); }

    // Focus alone is not enough. A line edit reached by Tab selects its text, and the next key
    // would replace it; a caret elsewhere would insert in the middle. For "X=a" the position must
    // be 3.
    bool CaretAtEndOfInput() const
    {
        const QLineEdit& line = *Main().InputLine();
        return line.hasFocus() && !line.hasSelectedText() && line.cursorPosition() == line.text().size();
    }

    // Clears the script before installing it, so no answers or recorded messages remain from the
    // test before. The assignment keeps the object at its address, which the installed callbacks
    // depend on.
    void SetUpWindows() override
    {
        dialogs_ = {};
        dialogs_.Install(Main());
    }

private slots:
    void startsReadyForAnEquation()
    {
        MainWindow& w = Main();
        QCOMPARE(w.windowTitle(), QStringLiteral("Tester les équations binaires"));
        QCOMPARE(w.size(), QSize(427, 108));
        // Equal limits mean that the user cannot resize the window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(w.InputLine()->text(), QStringLiteral("L="));
        QVERIFY(w.EquationButton()->isChecked());
        QVERIFY(!w.TableButton()->isChecked());
        QCOMPARE(w.InputLabel()->text(), QStringLiteral("Equation :"));
        QCOMPARE(w.ModeBox()->title(), QStringLiteral(" Type  "));
        QCOMPARE(w.SolveButton()->text(), QStringLiteral("Résoudre"));
        QCOMPARE(w.HelpButton()->text(), QStringLiteral("Aide"));
        QCOMPARE(w.InfoButton()->text(), QStringLiteral("Info"));
        QVERIFY(!w.SolveButton()->isEnabled());
        QVERIFY(w.FaultLabel()->isHidden());
        QVERIFY(CaretAtEndOfInput());
        QCOMPARE(OnlyVisibleWindow(), &w);
    }

    // Qt on X11 writes the application's display name after every window
    // title ("Aide — ..."); the offscreen platform does not, so the test
    // checks the cause: the program sets no display name. The settings box
    // keeps the program's title (settings test).
    void titlesAreTheWindowsOwn()
    {
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString());
        const Program& p = Windows();
        const QStringList titles = {p.Main().windowTitle(), p.Help().windowTitle(), p.Results().windowTitle(),
                                    p.Info().windowTitle()};
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE(titles, (QStringList{QStringLiteral("Tester les équations binaires"), QStringLiteral("Aide"),
                                      QStringLiteral("Résultats"), QStringLiteral("Informations")}));
    }

    // Tab walks the controls in their order: "Aide", the input line, the
    // checked mode button, "Résoudre" (once enabled), "Info".
    void tabOrder()
    {
        // A complete equation enables the solve button; Tab would skip it while disabled.
        TypeInput(QStringLiteral("X=a"));
        const MainWindow& w = Main();
        const QList<QWidget*> expected = {w.SolveButton(), w.InfoButton(), w.HelpButton(), w.InputLine()};
        w.EquationButton()->setFocus();
        for (QWidget* next : expected) {
            // The key goes to whichever widget has the focus at that moment, so each step starts
            // from where the last one landed. The fourth step closes the circle at the input line.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // The rows fit one rule: with blanks left out, the equals sign must be the second character,
    // and the line as typed must hold something other than a blank from its third character on. So
    // "LX=a" fails on the first part and "L=   " on the second.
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
        // Without blanks this is "X=", so the equals sign is in its place. As typed, it is itself
        // the third character and passes for content, which enables the button although no operand
        // follows.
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
        // Typing leaves the blanks alone; a run is what removes them, as the next test shows.
        QCOMPARE(Main().InputLine()->text(), typed);
        QCOMPARE(Main().SolveButton()->isEnabled(), enabled);
    }

    void enterRunsOnlyWhenSolveIsEnabled()
    {
        TypeInput(QStringLiteral("L="));
        PressEnter();
        QCOMPARE(OnlyVisibleWindow(), &Main());
        QCOMPARE(Results().Listing()->count(), 1);  // the list's design-time line, untouched

        // The run rewrites the input line without blanks but keeps its case. The listing goes
        // further and shows the result name in upper case and the variables in lower case: "x = a
        // + b" becomes "x=a+b" in the line and "X=a+b" in the list.
        TypeInput(QStringLiteral("x = a + b"));
        PressEnter();
        QCOMPARE(Main().InputLine()->text(), QStringLiteral("x=a+b"));
        QCOMPARE(OnlyVisibleWindow(), &Results());
        QCOMPARE(Results().Listing()->item(0)->text(), QStringLiteral("Equation à tester : X=a+b"));
    }

    void clickRunsLikeEnter()
    {
        TypeInput(QStringLiteral("X=A"));
        QTest::mouseClick(Main().SolveButton(), Qt::LeftButton);
        QCOMPARE(OnlyVisibleWindow(), &Results());
        QCOMPARE(Results().Listing()->item(0)->text(), QStringLiteral("Equation à tester : X=a"));
    }

    // Escape ends the event loop as closing the main window does, and the
    // positions reach the settings file on the way out.
    void escapeEndsTheProgram()
    {
        // If Escape fails to end the event loop, this timer ends it after 5 seconds with code 1,
        // so the comparison with 0 fails instead of the test hanging.
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        safety.start(5000);
        // Queued with no delay, the key press is delivered once exec() is running. Pressed before
        // that, it would have no event loop to end.
        QTimer::singleShot(0, [this] { QTest::keyClick(Main().InputLine(), Qt::Key_Escape); });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(OnlyVisibleWindow(), nullptr);

        // The file must still be absent here, otherwise its presence after EndProgram() would not
        // prove that ending the program wrote it.
        QVERIFY(!QFile::exists(Profile().SettingsFile()));
        EndProgram();
        QVERIFY(QFile::exists(Profile().SettingsFile()));
    }

    void modeButtonsResetTheInput()
    {
        MainWindow& w = Main();
        TypeInput(QStringLiteral("L=a+b"));
        QTest::mouseClick(w.TableButton(), Qt::LeftButton);
        QVERIFY(w.TableButton()->isChecked());
        QCOMPARE(w.InputLine()->text(), QStringLiteral("T="));
        QCOMPARE(w.InputLabel()->text(), QStringLiteral("Tableau :"));
        QVERIFY(!w.SolveButton()->isEnabled());
        QVERIFY(CaretAtEndOfInput());

        // An input that differs from the fresh "T=" is needed here, or a wrongful reset by the
        // second click would go unnoticed.
        TypeInput(QStringLiteral("T=ab"));
        QTest::mouseClick(w.TableButton(), Qt::LeftButton);  // already chosen: nothing changes
        QCOMPARE(w.InputLine()->text(), QStringLiteral("T=ab"));

        QTest::mouseClick(w.EquationButton(), Qt::LeftButton);
        QCOMPARE(w.InputLine()->text(), QStringLiteral("L="));
        QCOMPARE(w.InputLabel()->text(), QStringLiteral("Equation :"));
        QVERIFY(CaretAtEndOfInput());
    }

    // Positions count from 1 in the text without blanks. In "X=A+X" the second X is the fifth
    // character; in "x = a + x" it is the ninth one typed but again the fifth once the blanks are
    // gone.
    void faultShownAtItsPosition_data()
    {
        QTest::addColumn<bool>("tableMode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownInput");
        QTest::addColumn<int>("position");
        QTest::newRow("result among its variables") << false << "X=A+X"
                                                    << "X=A+X" << 5;
        QTest::newRow("positions count the blank-free text") << false << "x = a + x"
                                                             << "x=a+x" << 5;
        // Two characters plus 29 times two make 60, the longest input accepted. The last plus has
        // no operand after it, so the fault lies one past the end, at 61.
        const QString sixty = QStringLiteral("X=") + QStringLiteral("A+").repeated(29);
        QTest::newRow("fault after the last character") << false << sixty << sixty << 61;
        QTest::newRow("table mode, result among its variables") << true << "T=ABT"
                                                                << "T=ABT" << 5;
        // Counting from 1, X is 1, the equals sign 2, the plus 3 and the closing parenthesis 4,
        // which is the position expected.
        QTest::newRow("syntax fault at the first character after equals") << false << "X=+)"
                                                                          << "X=+)" << 4;
    }

    void faultShownAtItsPosition()
    {
        QFETCH(bool, tableMode);
        QFETCH(QString, typed);
        QFETCH(QString, shownInput);
        QFETCH(int, position);
        MainWindow& w = Main();
        if (tableMode) QTest::mouseClick(w.TableButton(), Qt::LeftButton);
        TypeInput(typed);
        PressEnter();

        QVERIFY(w.FaultLabel()->isVisible());
        QCOMPARE(w.FaultLabel()->text(), QStringLiteral("Erreur en position %1").arg(position));
        QCOMPARE(w.InputLine()->text(), shownInput);
        QVERIFY(w.InputLine()->hasFocus());
        QVERIFY(!w.InputLine()->hasSelectedText());
        // The caret counts gaps from 0 while the message counts characters from 1, so position 5
        // puts the caret at 4, just before the faulty character. For position 61 it stands at 60,
        // the end of the line.
        QCOMPARE(w.InputLine()->cursorPosition(), position - 1);
        QCOMPARE(OnlyVisibleWindow(), &w);
        // A fault with a position goes to the label alone and opens no box.
        QVERIFY(dialogs_.errorBoxes.isEmpty());
    }

    void faultLabelFitsAndLooksAlarming()
    {
        // Gives position 61, whose two digits make a wider message than the one-digit positions
        // do, so the fit is tested on the longer text.
        TypeInput(QStringLiteral("X=") + QStringLiteral("A+").repeated(29));
        PressEnter();
        const QLabel& label = *Main().FaultLabel();
        QCOMPARE(label.geometry(), QRect(232, 8, 121, 13));
        QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.width());
        QCOMPARE(label.palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(255, 255, 255));
        QVERIFY(label.autoFillBackground());
    }

    void nextRunHidesTheFaultLabel()
    {
        // The label has to be showing first, or its absence after the second run would prove
        // nothing. That second run has no result of its own to display, so the old fault must go
        // without anything taking its place.
        TypeInput(QStringLiteral("X=A+X"));
        PressEnter();
        QVERIFY(Main().FaultLabel()->isVisible());
        TypeInput(QStringLiteral("X=1"));  // no variable: the run ends silently
        PressEnter();
        QVERIFY(Main().FaultLabel()->isHidden());
        QCOMPARE(OnlyVisibleWindow(), &Main());
        QVERIFY(dialogs_.errorBoxes.isEmpty());
    }

    void faultsInMessageBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("ninth variable") << "X=A+B+C+D+E+F+G+H+I"
                                        << "Trop de variables dans l'équation à tester ! ( 8 maxi )";
        // Three characters plus 29 times two make 61, one over the limit; the 60-character input
        // of the position test is still accepted.
        QTest::newRow("61 characters") << QStringLiteral("X=A") + QStringLiteral("+A").repeated(29)
                                       << "Equation à tester trop longue ! ( maxi 60 caractères )";
    }

    void faultsInMessageBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TypeInput(typed);
        PressEnter();
        // Comparing with a list of one proves that the message came exactly once. These faults
        // carry no position, so the label stays hidden.
        QCOMPARE(dialogs_.errorBoxes, QStringList{message});
        QVERIFY(Main().FaultLabel()->isHidden());
        QCOMPARE(OnlyVisibleWindow(), &Main());
    }

    // The real box, answered by "clicking" OK once it is up.
    void errorBoxIsModalWithOkOnly()
    {
        // Replaces the scripted recorder, so that the real box opens.
        Main().SetErrorBoxDialog([this](const QString& message) { ShowModalErrorBox(&Main(), message); });
        QString title, text;
        QStringList buttons;
        // Starts from a value other than the expected NoIcon, so the check below cannot pass
        // unless the box was really seen.
        QMessageBox::Icon icon = QMessageBox::Critical;
        // Has to be arranged beforehand, because ShowErrorBox() does not return until the box is
        // closed. The handler copies what it reads, since the checks run after the box has gone.
        WhenModalOpens([&](QWidget& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttons = ButtonTexts(box);
            QTest::mouseClick(ButtonWithText(box, QStringLiteral("OK")), Qt::LeftButton);
        });
        Main().ShowErrorBox(u"Première ligne\rSeconde ligne");
        QCOMPARE(title, QStringLiteral("ERREUR"));
        // The carriage return in the message must reach the box as a line feed.
        QCOMPARE(text, QStringLiteral("Première ligne\nSeconde ligne"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
    }

    // The real input box of table mode: OK gives the typed text, "Annuler"
    // the empty text, which breaks the run off.
    void valueBoxAsksEachRow()
    {
        MainWindow& w = Main();
        // Only the value prompt becomes real; error messages still go to the script, where the end
        // of this test looks for the interruption.
        w.SetRowValueDialog([&w](const QString& prompt) { return AskModalRowValue(&w, prompt); });
        struct SeenBox {
            QString title, label, initial;
            QStringList buttons;
            int width;
        };
        // Keeps copies of each box's contents, because the dialogs are closed by the time they are
        // compared.
        QList<SeenBox> seen;
        const auto record = [&seen](QWidget& dialog) {
            auto& box = static_cast<QInputDialog&>(dialog);
            seen.append({box.windowTitle(), box.labelText(), box.textValue(), ButtonTexts(box), box.width()});
            return &box;
        };
        // The first box is answered with 1. The handler for the second is set from inside the
        // first, so each serves one box, and the second cancels the run.
        WhenModalOpens([&](QWidget& dialog) {
            QInputDialog* box = record(dialog);
            QTest::keyClicks(box->findChild<QLineEdit*>(), QStringLiteral("1"));
            QTest::mouseClick(ButtonWithText(*box, QStringLiteral("OK")), Qt::LeftButton);
            WhenModalOpens([&](QWidget& next) {
                QTest::mouseClick(ButtonWithText(*record(next), QStringLiteral("Annuler")), Qt::LeftButton);
            });
        });

        QTest::mouseClick(w.TableButton(), Qt::LeftButton);
        TypeInput(QStringLiteral("X=a"));
        PressEnter();

        // One variable gives two rows, for 0 and 1, so both were asked and the break came at the
        // last one.
        QCOMPARE(seen.size(), 2);
        for (const SeenBox& box : seen) {
            QCOMPARE(box.title, QStringLiteral("Saisie valeur binaire"));
            QCOMPARE(box.initial, QString());
            QCOMPARE(box.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Annuler")}));
            // Wide enough for the title beside a title bar's buttons, however
            // short the prompt.
            QVERIFY(box.width >= 270);
        }
        QCOMPARE(seen[0].label, QStringLiteral("X=a >> 0  --> Valeur (0,1) ?"));
        QCOMPARE(seen[1].label, QStringLiteral("X=a >> 1  --> Valeur (0,1) ?"));
        QCOMPARE(dialogs_.errorBoxes, QStringList{QStringLiteral("Interruption demandée !")});
        QCOMPARE(OnlyVisibleWindow(), &w);
    }

    void tableModeAsksUntilAnswered()
    {
        // An answer is judged by its first character. "0" settles row 0,0; for row 0,1 the "x" and
        // the " 1" with its leading blank are refused and the row is asked again, then "1abc"
        // counts as 1. The last two answers settle rows 1,0 and 1,1, which makes six prompts for
        // four rows.
        dialogs_.answers = {QStringLiteral("0"),    QStringLiteral("x"), QStringLiteral(" 1"),
                            QStringLiteral("1abc"), QStringLiteral("1"), QStringLiteral("0")};
        QTest::mouseClick(Main().TableButton(), Qt::LeftButton);
        TypeInput(QStringLiteral("S=ab"));
        PressEnter();
        const QStringList expectedPrompts = {QStringLiteral("S=ab >> 0 , 0  --> Valeur (0,1) ?"),
                                             QStringLiteral("S=ab >> 0 , 1  --> Valeur (0,1) ?"),
                                             QStringLiteral("S=ab >> 0 , 1  --> Valeur (0,1) ?"),
                                             QStringLiteral("S=ab >> 0 , 1  --> Valeur (0,1) ?"),
                                             QStringLiteral("S=ab >> 1 , 0  --> Valeur (0,1) ?"),
                                             QStringLiteral("S=ab >> 1 , 1  --> Valeur (0,1) ?")};
        QCOMPARE(dialogs_.prompts, expectedPrompts);
        QVERIFY(dialogs_.errorBoxes.isEmpty());
        QCOMPARE(OnlyVisibleWindow(), &Results());
        QCOMPARE(Results().Listing()->item(0)->text(), QStringLiteral("Table de vérité :"));
        // Row 0,1 holds the 1 read from "1abc", and its product has a negated and b plain.
        QCOMPARE(Results().Listing()->item(5)->text(), QStringLiteral(" 0 | 1 | 1 ---> /a.b"));
    }

    void tableModeInterruption_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::newRow("two") << "2";
        QTest::newRow("empty answer or Cancel") << "";
    }

    void tableModeInterruption()
    {
        QFETCH(QString, stop);
        // Three variables make eight rows; the run must stop at the third prompt, although two
        // rows already have valid answers.
        dialogs_.answers = {QStringLiteral("1"), QStringLiteral("0"), stop};
        QTest::mouseClick(Main().TableButton(), Qt::LeftButton);
        TypeInput(QStringLiteral("T=abc"));
        PressEnter();
        QCOMPARE(dialogs_.prompts.size(), 3);
        QCOMPARE(dialogs_.errorBoxes, QStringList{QStringLiteral("Interruption demandée !")});
        QCOMPARE(OnlyVisibleWindow(), &Main());
        // The input survives the interruption, so the user can start the same table again.
        QCOMPARE(Main().InputLine()->text(), QStringLiteral("T=abc"));
    }

    // Tab to the mode buttons and change the mode with an arrow key: the
    // focus comes back to the end of the input line, so typing goes on there.
    void arrowKeyChangesTheMode()
    {
        MainWindow& w = Main();
        QTest::keyClick(w.InputLine(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.EquationButton());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(w.TableButton()->isChecked());
        QCOMPARE(w.InputLine()->text(), QStringLiteral("T="));
        QCOMPARE(w.InputLabel()->text(), QStringLiteral("Tableau :"));
        // Polled because the focus may come back only after the key has been handled. The keys
        // that follow go to the focused widget, not to the input line by name, so they prove where
        // typing lands.
        QTRY_VERIFY(CaretAtEndOfInput());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        QCOMPARE(w.InputLine()->text(), QStringLiteral("T=ab"));

        // Tab now stops at the table button, since the checked button is the one that takes the
        // focus in its group.
        QTest::keyClick(w.InputLine(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.TableButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(w.EquationButton()->isChecked());
        QCOMPARE(w.InputLine()->text(), QStringLiteral("L="));
        QTRY_VERIFY(CaretAtEndOfInput());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a"));
        QCOMPARE(w.InputLine()->text(), QStringLiteral("L=a"));
    }

    void lateActivationWhileHidden_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("results closed by Escape") << true;
        QTest::newRow("results closed by the close box") << false;
    }

    // After the last value box of a table run closes, the window manager may
    // still activate the main window that the run has just hidden. That is
    // no use of the window: its real return puts the caret at the end of the
    // input line, and typing goes there.
    void lateActivationWhileHidden()
    {
        QFETCH(bool, byEscape);
        MainWindow& w = Main();
        // One variable needs two answers; with both given the table is complete and the results
        // window opens.
        dialogs_.answers = {QStringLiteral("1"), QStringLiteral("0")};
        QTest::mouseClick(w.TableButton(), Qt::LeftButton);
        TypeInput(QStringLiteral("S=a"));
        PressEnter();
        QVERIFY(QTest::qWaitForWindowActive(&Results()));
        QCOMPARE(OnlyVisibleWindow(), &Results());

        // The results window must already be active at this point, so that this activation is the
        // late one. It must not show the main window again, nor use up the caret placement due on
        // its real return.
        QApplication::setActiveWindow(&w);  // what Qt does with the window manager's late focus
        QVERIFY(w.isHidden());
        if (byEscape) {
            QTest::keyClick(Results().Listing(), Qt::Key_Escape);
        } else {
            QVERIFY(Results().close());
        }
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(OnlyVisibleWindow(), &w);
        QVERIFY(CaretAtEndOfInput());
        // Typing b after "S=a" gives "S=ab" only if the caret is at the end and nothing is
        // selected.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
        QCOMPARE(w.InputLine()->text(), QStringLiteral("S=ab"));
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
        MainWindow& w = Main();
        TypeInput(QStringLiteral("X=a+b"));
        // Moves the caret away from the end, so that finding it there afterwards shows the return
        // placed it and not that it had merely stayed.
        w.InputLine()->setCursorPosition(0);
        // The cast gives both branches the common type QWidget*.
        QWidget* other = help ? static_cast<QWidget*>(&Help()) : &Info();
        QTest::mouseClick(help ? w.HelpButton() : w.InfoButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(other));
        QCOMPARE(OnlyVisibleWindow(), other);

        if (help) {
            QTest::keyClick(Help().TextBox(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(Info().OkButton(), Qt::LeftButton);
        }
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(OnlyVisibleWindow(), &w);
        QCOMPARE(w.InputLine()->text(), QStringLiteral("X=a+b"));
        QVERIFY(CaretAtEndOfInput());
    }

    // F3 opens the analysis window on the input line when the usual
    // notation reads it, else on an empty field; the line and the
    // controls stay as they were, and closing comes back to the caret.
    void f3OpensTheAnalysis_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("field");
        QTest::newRow("sound") << QStringLiteral("X=a+b.c") << QStringLiteral("X=a+b.c");
        // The field receives the line although the run's own notation would not accept it: the
        // usual notation alone decides what is carried over.
        QTest::newRow("sound in the usual notation only")
            << QStringLiteral("S=ab'") << QStringLiteral("S=ab'");
        QTest::newRow("unsound") << QStringLiteral("X=(a") << QString();
        QTest::newRow("no input") << QStringLiteral("X=1") << QString();
        QTest::newRow("as started") << QStringLiteral("L=") << QString();
    }

    void f3OpensTheAnalysis()
    {
        QFETCH(QString, line);
        QFETCH(QString, field);
        MainWindow& w = Main();
        TypeInput(line);
        QTest::keyClick(w.InputLine(), Qt::Key_F3);
        QVERIFY(QTest::qWaitForWindowActive(&Analysis()));
        QCOMPARE(OnlyVisibleWindow(), &Analysis());
        QCOMPARE(Analysis().Equations()->Text(), field);
        // A line that was carried over gives a design with one output, an empty field one with
        // none. The braces make both values std::size_t, as the comparison wants equal types.
        QCOMPARE(Analysis().CurrentDesign().outputs.size(),
                 field.isEmpty() ? std::size_t{0} : std::size_t{1});
        QTest::keyClick(&Analysis(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(OnlyVisibleWindow(), &w);
        QCOMPARE(w.InputLine()->text(), line);
        QVERIFY(CaretAtEndOfInput());
        // Even an unsound line such as "X=(a" must not raise the fault label, because F3 is not a
        // run.
        QVERIFY(!w.FaultLabel()->isVisible());
    }
};

// The platform choice happens before any window exists, so it is tested on
// its own, on the environment alone.
class PlatformChoiceTest : public QObject {
    Q_OBJECT

private slots:
    // An empty value stands for a variable that is not set, in the input columns and in the
    // expected one alike. Only when both display variables are set and the user has chosen nothing
    // is a platform written.
    void prefersX11OnWayland_data()
    {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("x11");
        QTest::addColumn<QByteArray>("expected");
        // Qt tries the listed platforms from left to right, so X11 comes first and Wayland remains
        // as the fallback.
        QTest::newRow("Wayland with X11 beside it")
            << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("xcb;wayland");
        QTest::newRow("Wayland alone")
            << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray();
        QTest::newRow("X11 alone") << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray();
        QTest::newRow("the user's choice stays")
            << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland");
    }

    void prefersX11OnWayland()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, x11);
        QFETCH(QByteArray, expected);
        // Turns an empty column into no value at all, so that the variable is absent and not
        // present with empty text.
        const auto orUnset = [](const QByteArray& value) {
            return value.isEmpty() ? std::nullopt : std::optional<QByteArray>(value);
        };
        // All three variables are fixed for every row, including those to be absent, so the
        // desktop that the test runs on cannot influence the choice. The objects live until the
        // end of the slot and thus cover both the call and the check.
        ScopedEnvironment platform("QT_QPA_PLATFORM", orUnset(chosen));
        ScopedEnvironment waylandDisplay("WAYLAND_DISPLAY", orUnset(wayland));
        ScopedEnvironment display("DISPLAY", orUnset(x11));
        ChooseWindowPlatform();
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), expected);
    }
};

// Written out because QTEST_MAIN serves a single test class and this program has two.
int main(int argc, char* argv[])
{
    // Must exist before the first test object, since widgets cannot be created without it.
    QApplication application(argc, argv);
    int status = 0;
    {
        MainWindowTest windows;
        // qExec() returns 0 on success. Joining the results with "or" keeps a failure of the first
        // class, as 2 and 0 give 2, and still lets the second class run.
        status |= QTest::qExec(&windows, argc, argv);
    }
    {
        // The block before has ended, so the object of the window tests is already destroyed when
        // this class starts changing the environment.
        PlatformChoiceTest platform;
        status |= QTest::qExec(&platform, argc, argv);
    }
    return status;
}

#include "main_window_test.moc"
