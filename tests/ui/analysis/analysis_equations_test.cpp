// SPDX-License-Identifier: MIT
// The analysis window on equations in the usual notation: F3 from the main
// window, the « Équations » field and its faults, the output chooser, the
// outputs' columns side by side (add, remove, rename, paste), and
// « Résoudre ce tableau » only where the program's notation writes the
// function.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include "analysis_window.h"
#include "equations_panel.h"
#include "main_window.h"
#include "program.h"
#include "results_window.h"
#include "window_test_support.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

const QString Adder = QStringLiteral("S(a, b, cin) = a ^ b ^ cin\nCout = a b + cin (a ^ b)");

QString FormsText(const AnalysisWindow& w) { return w.FormsBox()->toPlainText(); }

}  // namespace

class AnalysisEquationsTest : public WindowsTest {
    Q_OBJECT

private:
    // F3 in the main window with this input line.
    bool OpenFromMain(const QString& line) const
    {
        TypeInput(Main(), line);
        QTest::keyClick(Main().InputLine(), Qt::Key_F3);
        return QTest::qWaitForWindowActive(&Analysis()) && OnlyVisibleWindow() == &Analysis();
    }

    // Types the equations into the field and presses Enter.
    void Analyse(const QString& equations) const
    {
        Analysis().Equations()->Field()->setPlainText(equations);
        QTest::keyClick(Analysis().Equations()->Field(), Qt::Key_Return);
    }

    QStringList ChooserItems() const
    {
        QStringList items;
        const QComboBox* chooser = Analysis().Equations()->OutputChooser();
        for (int i = 0; i < chooser->count(); ++i) items.append(chooser->itemText(i));
        return items;
    }

private slots:
    // F3 takes a sound line into the field and shows it at once; closing
    // goes back to the main window.
    void f3OpensWithTheSoundLine()
    {
        QVERIFY(OpenFromMain(QStringLiteral("X=a+b.c")));
        AnalysisWindow& w = Analysis();
        QCOMPARE(w.Equations()->Text(), Main().InputLine()->text());
        QCOMPARE(w.Column(), std::string("00011111"));  // a+(b.c), AND before OR
        QCOMPARE(w.OutputName(), std::u16string(u"X"));
        QCOMPARE(w.InputNames(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
        QTest::keyClick(w.ValueList(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        QCOMPARE(OnlyVisibleWindow(), &Main());
    }

    void f3OpensEmptyOnAnUnsoundLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("table");
        QTest::newRow("operator without operand") << QStringLiteral("X=a+") << false;
        QTest::newRow("no input") << QStringLiteral("X=1") << false;
        QTest::newRow("table mode") << QStringLiteral("T=abc") << true;
    }

    void f3OpensEmptyOnAnUnsoundLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, table);
        // A sound function first, so that an empty opening has to drop it.
        QVERIFY(OpenFromMain(QStringLiteral("X=a.b")));
        QTest::keyClick(Analysis().ValueList(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        if (table) Main().TableButton()->click();
        QVERIFY(OpenFromMain(line));
        AnalysisWindow& w = Analysis();
        QCOMPARE(w.Equations()->Text(), QString());
        QVERIFY(w.CurrentDesign().outputs.empty());
        QVERIFY(w.Column().empty());
        QVERIFY(w.NoMapLabel()->isVisible());
        for (const QWidget* control :
             {static_cast<QWidget*>(w.SolveButton()), static_cast<QWidget*>(w.SaveButton()),
              static_cast<QWidget*>(w.PasteLine()), static_cast<QWidget*>(w.ApplyButton()),
              static_cast<QWidget*>(w.Equations()->AddButton())})
            QVERIFY(!control->isEnabled());
        QVERIFY(w.Equations()->Field()->hasFocus());
    }

    // Enter analyses; Maj+Entrée starts a new line, which is a new output.
    void enterAnalysesShiftEnterStartsALine()
    {
        QVERIFY(OpenFromMain(QString()));
        QPlainTextEdit* field = Analysis().Equations()->Field();
        QTest::keyClicks(field, QStringLiteral("S = a.b"));
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(field, QStringLiteral("T = a+b"));
        QVERIFY(Analysis().CurrentDesign().outputs.empty());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->toPlainText(), QStringLiteral("S = a.b\nT = a+b"));
        QCOMPARE(ChooserItems(), (QStringList{QStringLiteral("S"), QStringLiteral("T")}));
        QCOMPARE(Analysis().Column(), std::string("0001"));
        // Ctrl+Z in the field takes back its typing, not the column's edits.
        Analysis().AddOutput();
        QTest::keyClicks(field, QStringLiteral("; U = b"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!field->toPlainText().endsWith(QStringLiteral("U = b")));
        QCOMPARE(Analysis().CurrentDesign().outputs.size(), std::size_t{3});
    }

    // Two outputs: the chooser shows them; choosing one changes the
    // column, the map, the forms and the list's underlined name, and tells
    // the views.
    void chooserSwitchesTheOutput()
    {
        QVERIFY(OpenFromMain(QString()));
        AnalysisWindow& w = Analysis();
        Analyse(Adder);
        QComboBox* chooser = w.Equations()->OutputChooser();
        QVERIFY(chooser->isVisible());
        QCOMPARE(ChooserItems(), (QStringList{QStringLiteral("S"), QStringLiteral("Cout")}));
        QCOMPARE(w.ChosenOutput(), 0);
        QCOMPARE(w.Column(), std::string("01101001"));
        QVERIFY(FormsText(w).startsWith(QStringLiteral("Somme minimale : S=(/a./b.cin)+")));
        QCOMPARE(w.ValueList()->item(3)->text(), QStringLiteral(" 3  0 1 1    0 1"));
        QVERIFY(w.ValueHeader()->text().contains(QStringLiteral("<u>S</u> Cout")));

        QSignalSpy changed(&w, &AnalysisWindow::FunctionChanged);
        emit chooser->activated(1);
        QVERIFY(changed.count() >= 1);
        QCOMPARE(w.ChosenOutput(), 1);
        QCOMPARE(w.OutputName(), std::u16string(u"Cout"));
        QCOMPARE(w.Column(), std::string("00010111"));
        QCOMPARE(w.Map()->Content().column, std::string("00010111"));
        QCOMPARE(w.Map()->Content().names, (std::vector<std::string>{"a", "b", "cin"}));
        QVERIFY2(FormsText(w).startsWith(
                     QStringLiteral("Somme minimale : Cout=(a.b)+(a.cin)+(b.cin)   (3 termes, 6 "
                                    "littéraux)\nProduit minimal : Cout=(a+b).(a+cin).(b+cin)")),
                 qPrintable(FormsText(w)));
        QVERIFY(w.ValueHeader()->text().contains(QStringLiteral("S <u>Cout</u>")));
        // A click changes the chosen output only.
        QTest::keyClick(w.ValueList(), Qt::Key_Home);
        QTest::keyClick(w.ValueList(), Qt::Key_Space);
        QCOMPARE(w.CurrentDesign().outputs[1].function.Column(), std::string("10010111"));
        QCOMPARE(w.CurrentDesign().outputs[0].function.Column(), std::string("01101001"));
        QCOMPARE(w.ValueList()->item(0)->text(), QStringLiteral(" 0  0 0 0    0 1"));
    }

    // A fault: the line under the field gives the position and the reason;
    // the caret stands at the position (characters, not UTF-16 units); the
    // function shown stays.
    void faultShowsPositionAndReason_data()
    {
        QTest::addColumn<QString>("equations");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("marked");
        QTest::newRow("wrong bracket")
            << QStringLiteral("X = [a + b)") << 11 << QStringLiteral("« ) » ferme un « [ ».") << 10
            << QStringLiteral(")");
        QTest::newRow("a character of two units")
            << QStringLiteral("X = a + \U0001D49C") << 9 << QString() << 8 << QStringLiteral("\U0001D49C");
        QTest::newRow("second line, at the end")
            << QStringLiteral("S = a\nT = b +") << 14 << QString() << 13 << QString();
    }

    void faultShowsPositionAndReason()
    {
        QFETCH(QString, equations);
        QFETCH(int, position);
        QFETCH(QString, reason);
        QFETCH(int, caret);
        QFETCH(QString, marked);
        QVERIFY(OpenFromMain(QStringLiteral("X=a.b")));
        AnalysisWindow& w = Analysis();
        Analyse(equations);
        const QString line = w.Equations()->FaultLabel()->text();
        QVERIFY2(line.startsWith(QStringLiteral("Erreur en position %1 : ").arg(position)), qPrintable(line));
        QVERIFY(line.size() > QStringLiteral("Erreur en position %1 : ").arg(position).size());
        if (!reason.isEmpty()) QVERIFY2(line.endsWith(reason), qPrintable(line));
        QCOMPARE(w.Equations()->Field()->textCursor().position(), caret);
        const QList<QTextEdit::ExtraSelection> marks = w.Equations()->Field()->extraSelections();
        QCOMPARE(marks.isEmpty(), marked.isEmpty());
        if (!marked.isEmpty()) QCOMPARE(marks.front().cursor.selectedText(), marked);
        QCOMPARE(w.Column(), std::string("0001"));  // X=a.b stays
        // A sound text clears the line.
        Analyse(QStringLiteral("Y = a + b"));
        QCOMPARE(w.Equations()->FaultLabel()->text(), QString());
        QCOMPARE(w.Column(), std::string("0111"));
    }

    // Positions count characters: one of two UTF-16 units is one.
    void positionsCountCharacters()
    {
        const QString text = QStringLiteral("a\U0001D49Cb\nc");
        const int expected[] = {0, 1, 3, 4, 5, 6, 6};  // positions 1 to 6, and past the end
        for (int position = 1; position <= 7; ++position)
            QCOMPARE(TextIndexOfPosition(text, position), expected[position - 1]);
    }

    // « Résoudre ce tableau » runs what the program's notation writes: one
    // output, named by a letter that no input has, over one-letter inputs.
    void solveOnlyInTheProgramsNotation_data()
    {
        QTest::addColumn<QString>("equations");
        QTest::addColumn<QString>("why");  // a part of the tooltip; empty: enabled
        QTest::newRow("one-letter names") << QStringLiteral("X = a ^ b") << QString();
        QTest::newRow("upper-case inputs") << QStringLiteral("X = A B") << QString();
        QTest::newRow("a multi-letter input")
            << QStringLiteral("S(a, cin) = a cin") << QStringLiteral("« cin »");
        QTest::newRow("an input with digits") << QStringLiteral("S = x1 + x2") << QStringLiteral("« x1 »");
        QTest::newRow("two outputs") << QStringLiteral("S = a; T = b") << QStringLiteral("en ont 2");
        QTest::newRow("a multi-letter output") << QStringLiteral("Cout = a b") << QStringLiteral("« Cout »");
        QTest::newRow("output named as an input")
            << QStringLiteral("C = c + a") << QStringLiteral("aussi une entrée");
    }

    void solveOnlyInTheProgramsNotation()
    {
        QFETCH(QString, equations);
        QFETCH(QString, why);
        QVERIFY(OpenFromMain(QString()));
        AnalysisWindow& w = Analysis();
        Analyse(equations);
        QVERIFY(!w.CurrentDesign().outputs.empty());
        QCOMPARE(w.SolveButton()->isEnabled(), why.isEmpty());
        QCOMPARE(w.SolveButton()->toolTip().isEmpty(), why.isEmpty());
        if (!why.isEmpty())
            QVERIFY2(w.SolveButton()->toolTip().contains(why), qPrintable(w.SolveButton()->toolTip()));
        // The program's result line follows the same rule.
        QCOMPARE(FormsText(w).contains(QStringLiteral("Résultat du programme : ")), why.isEmpty());
    }

    // An enabled « Résoudre ce tableau » lists the column in the results
    // window, which then closes back to the main window.
    void solveFromEquations()
    {
        QVERIFY(OpenFromMain(QString()));
        Analyse(QStringLiteral("X = a ^ b"));
        QTest::mouseClick(Analysis().SolveButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&Results()));
        QCOMPARE(OnlyVisibleWindow(), &Results());
    }

    // Outputs added (0 everywhere, named F1, F2 …), renamed under the
    // usual notation's rules, pasted into and removed, each edit undone.
    void columnsAddRemoveRename()
    {
        QVERIFY(OpenFromMain(QString()));
        AnalysisWindow& w = Analysis();
        Analyse(QStringLiteral("S = a.b"));
        QVERIFY(!w.Equations()->OutputChooser()->isVisible());
        QVERIFY(!w.Equations()->RemoveButton()->isEnabled());
        QTest::mouseClick(w.Equations()->AddButton(), Qt::LeftButton);
        QCOMPARE(ChooserItems(), (QStringList{QStringLiteral("S"), QStringLiteral("F1")}));
        QCOMPARE(w.ChosenOutput(), 1);
        QCOMPARE(w.Column(), std::string("0000"));
        QVERIFY(w.Equations()->OutputChooser()->isVisible());
        QCOMPARE(w.ValueList()->item(3)->text(), QStringLiteral(" 3  11  1 0"));

        // Rename: through the dialog, then refused names.
        w.SetNameDialog([](const QString& current) {
            return current == QStringLiteral("F1") ? QStringLiteral("Cout") : QString();
        });
        QTest::mouseClick(w.Equations()->RenameButton(), Qt::LeftButton);
        QCOMPARE(ChooserItems(), (QStringList{QStringLiteral("S"), QStringLiteral("Cout")}));
        QCOMPARE(w.OutputName(), std::u16string(u"Cout"));
        QCOMPARE(w.ValueList()->item(3)->text(), QStringLiteral(" 3  11  1 0"));
        QVERIFY(w.ValueHeader()->text().contains(QStringLiteral("S <u>Cout</u>")));
        for (const QString& refused : {QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("2x"),
                                       QStringLiteral("x y"), QString()}) {
            QVERIFY2(!w.RenameOutput(refused), qPrintable(refused));
            QVERIFY(!w.Equations()->FaultLabel()->text().isEmpty());
            QCOMPARE(w.OutputName(), std::u16string(u"Cout"));
        }
        QVERIFY(w.RenameOutput(QStringLiteral("A_2")));  // "A_2" is not written as the input "a"
        QCOMPARE(w.OutputName(), std::u16string(u"A_2"));
        QCOMPARE(w.Equations()->FaultLabel()->text(), QString());

        // Paste into the chosen column only.
        w.PasteLine()->setText(QStringLiteral("0110"));
        QTest::mouseClick(w.ApplyButton(), Qt::LeftButton);
        QCOMPARE(w.CurrentDesign().outputs[1].function.Column(), std::string("0110"));
        QCOMPARE(w.CurrentDesign().outputs[0].function.Column(), std::string("0001"));
        QCOMPARE(w.ValueList()->item(1)->text(), QStringLiteral(" 1  01  0 1"));

        // A second added output; then remove the chosen one.
        w.AddOutput();
        QCOMPARE(ChooserItems(),
                 (QStringList{QStringLiteral("S"), QStringLiteral("A_2"), QStringLiteral("F1")}));
        QTest::mouseClick(w.Equations()->RemoveButton(), Qt::LeftButton);
        QCOMPARE(ChooserItems(), (QStringList{QStringLiteral("S"), QStringLiteral("A_2")}));
        QCOMPARE(w.ChosenOutput(), 1);
        QCOMPARE(w.Column(), std::string("0110"));
        emit w.Equations()->OutputChooser()->activated(0);
        w.RemoveOutput();
        QCOMPARE(ChooserItems(), (QStringList{QStringLiteral("A_2")}));
        QVERIFY(!w.Equations()->OutputChooser()->isVisible());
        QCOMPARE(w.ValueList()->item(1)->text(), QStringLiteral(" 1  01  1"));

        // Every edit comes undone, the chosen output with it.
        w.UndoEdit();
        QCOMPARE(ChooserItems(), (QStringList{QStringLiteral("S"), QStringLiteral("A_2")}));
        QCOMPARE(w.ChosenOutput(), 0);
        for (int k = 0; k < 6; ++k) w.UndoEdit();
        QCOMPARE(ChooserItems(), (QStringList{QStringLiteral("S")}));
        QCOMPARE(w.Column(), std::string("0001"));
        QVERIFY(!w.CanUndo());
    }

    // The exports follow the chosen output: its table column and its form.
    void exportsFollowTheChosenOutput()
    {
        QVERIFY(OpenFromMain(QString()));
        AnalysisWindow& w = Analysis();
        Analyse(Adder);
        emit w.Equations()->OutputChooser()->activated(1);
        QTemporaryDir folder;
        QVERIFY(w.SaveTo(folder.filePath(QStringLiteral("carry.csv"))));
        QVERIFY(w.SaveTo(folder.filePath(QStringLiteral("carry.v"))));
        const auto read = [&folder](const QString& name) {
            QFile file(folder.filePath(name));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        QVERIFY(read(QStringLiteral("carry.csv")).startsWith(QStringLiteral("a,b,cin,Cout\n0,0,0,0\n0,0,1,0\n")));
        const QString verilog = read(QStringLiteral("carry.v")).simplified();
        QVERIFY2(verilog.contains(QStringLiteral("assign Cout = (a & b) | (a & cin) | (b & cin);")),
                 qPrintable(verilog));
        QVERIFY2(!verilog.contains(QStringLiteral("assign S")), qPrintable(verilog));
    }

    // « Ouvrir un PLA… » gives every output of the file to the chooser and
    // the value list; the field's equations go, as they are not the file's.
    void aPlaFileShowsEveryOutput()
    {
        QVERIFY(OpenFromMain(QStringLiteral("X=a.b")));
        AnalysisWindow& w = Analysis();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("adder.pla"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(".i 3\n.o 2\n.ilb a b cin\n.ob S Cout\n001 10\n010 10\n100 10\n111 11\n"
                   "011 01\n101 01\n110 01\n.e\n");
        file.close();
        QVERIFY(w.OpenPla(path));
        QCOMPARE(ChooserItems(), (QStringList{QStringLiteral("S"), QStringLiteral("Cout")}));
        QCOMPARE(w.Equations()->Text(), QString());
        QCOMPARE(w.InputNames(), (std::vector<std::u16string>{u"a", u"b", u"cin"}));
        QCOMPARE(w.ValueList()->item(7)->text(), QStringLiteral(" 7  1 1 1    1 1"));
        emit w.Equations()->OutputChooser()->activated(1);
        QCOMPARE(w.Column(), std::string("00010111"));
    }

    // A design handed over whole (a PLA file): its names and outputs.
    void showDesignTakesSeveralOutputs()
    {
        QVERIFY(OpenFromMain(QStringLiteral("X=a.b")));
        AnalysisWindow& w = Analysis();
        Design design;
        design.inputs = {u"p", u"q"};
        design.outputs.push_back({u"and", *TruthFunction::FromColumn("0001")});
        design.outputs.push_back({u"or", *TruthFunction::FromColumn("0111")});
        design.outputs.push_back({u"none", *TruthFunction::FromColumn("x000")});
        w.ShowDesign(design);
        QCOMPARE(w.CurrentDesign(), design);
        QCOMPARE(w.Equations()->Text(), QString());  // the field's equations were not these
        QVERIFY(w.SaveButton()->isEnabled());
        QCOMPARE(ChooserItems(),
                 (QStringList{QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("none")}));
        QCOMPARE(w.ValueList()->item(0)->text(), QStringLiteral(" 0  00  0   0  x"));
        w.ChooseOutput(2);
        QCOMPARE(w.Column(), std::string("x000"));
        QVERIFY(FormsText(w).startsWith(QStringLiteral("Somme minimale : none=0")));
    }
};

QTEST_MAIN(AnalysisEquationsTest)
#include "analysis_equations_test.moc"
