// SPDX-License-Identifier: MIT
// The analysis window after real runs: how it opens from the results window
// and goes back, the function it shows, editing and pasting the column,
// "Résoudre ce tableau" against the command line, the exports, the colours
// under light and dark palettes, and its position in the settings file.
#include <memory>

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include "analysis_window.h"
#include "circuit_view.h"
#include "command_line_runs.h"
#include "karnaugh_svg.h"
#include "lamp.h"
#include "main_window.h"
#include "map_colours.h"
#include "map_export.h"
#include "program.h"
#include "results_window.h"
#include "window_placement.h"
#include "window_test_support.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// The column of 8 variables whose ones are the rows that leave 1 when
// divided by 5: a search of minutes for its exact product.
QString HardColumn()
{
    QString column;
    for (int row = 0; row < 256; ++row) column += row % 5 == 1 ? u'1' : u'0';
    return column;
}

// The pixels of the picture, at the given scale, that have a loop's colour
// but lie off every sheet (past the stroke's half width): a loop drawn over
// the headings or out of the picture.
int LoopPixelsOffTheSheets(const QImage& image, qreal scale, const MapDrawing& drawing)
{
    const MapColours colours = DocumentColours();
    int off = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (!std::count(colours.loops.begin(), colours.loops.end(), pixel)) continue;
            const MapPoint at{x / scale, y / scale};
            bool onASheet = false;
            for (const MapRect& sheet : drawing.sheets) {
                const double slack = drawing.loops.front().width;
                onASheet = onASheet || MapRect{sheet.x - slack, sheet.y - slack, sheet.width + 2 * slack,
                                               sheet.height + 2 * slack}
                                           .Contains(at);
            }
            if (!onASheet) ++off;
        }
    }
    return off;
}

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    return dark;
}

}  // namespace

class AnalysisWindowTest : public WindowsTest {
    Q_OBJECT

private:
    bool Solve(const QString& equation) const
    {
        TypeInput(Main(), equation);
        QTest::keyClick(Main().InputLine(), Qt::Key_Return);
        return QTest::qWaitForWindowActive(&Results()) && OnlyVisibleWindow() == &Results();
    }

    bool OpenAnalysis() const
    {
        QTest::keyClick(Results().Listing(), Qt::Key_F3);
        return QTest::qWaitForWindowActive(&Analysis()) && OnlyVisibleWindow() == &Analysis();
    }

    bool SolveAndAnalyse(const QString& equation) const { return Solve(equation) && OpenAnalysis(); }

    QStringList ListingLines() const
    {
        QStringList lines;
        for (int i = 0; i < Results().Listing()->count(); ++i)
            lines.append(Results().Listing()->item(i)->text());
        return lines;
    }

    void ClickCell(int row) const
    {
        KarnaughMap& map = *Analysis().Map();
        const MapPicture picture(*map.Layout(), map.CellSize());
        const QPointF centre =
            picture.CellRect(map.Layout()->PlaceOf(row)).center() + QPointF(map.MapOrigin());
        QTest::mouseClick(&map, Qt::LeftButton, {}, centre.toPoint());
    }

    void ClickValueRow(int row) const
    {
        QListWidget& list = *Analysis().ValueList();
        list.scrollToItem(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }

    // A click, then a double click, as the pointer gives them.
    void DoubleClickValueRow(int row) const
    {
        QListWidget& list = *Analysis().ValueList();
        list.scrollToItem(list.item(row));
        const QPoint centre = list.visualItemRect(list.item(row)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
    }

    QStringList FormLines() const
    {
        return Analysis().FormsBox()->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    }

    void SetUpWindows() override
    {
        Main().SetErrorBoxDialog([](const QString& message) { QFAIL(qPrintable(message)); });
        Main().SetRowValueDialog([](const QString& prompt) {
            [&] { QFAIL(qPrintable(QStringLiteral("value box: ") + prompt)); }();
            return QString();
        });
    }

private slots:
    // Placed in the free corner right of the result lamp: it overlaps no
    // control of the results window, whose places the results test checks.
    void analysisButtonTakesAFreeCorner()
    {
        const ResultsWindow& w = Results();
        QCOMPARE(w.AnalysisButton()->text(), QStringLiteral("Analyse"));
        QCOMPARE(w.AnalysisButton()->geometry(), QRect(600, 320, 81, 25));
        QVERIFY(w.rect().contains(w.AnalysisButton()->geometry()));
        for (QWidget* control : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control == w.AnalysisButton()) continue;
            QVERIFY2(!control->geometry().intersects(w.AnalysisButton()->geometry()),
                     qPrintable(control->metaObject()->className()));
        }
        QCOMPARE(Analysis().windowTitle(), QStringLiteral("Analyse"));
    }

    void opensInPlaceOfTheResults_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("F3") << true;
        QTest::newRow("button") << false;
    }

    // One window at a time: the analysis replaces the results window, and
    // Escape or the close box brings the results back, lamps as they were.
    void opensInPlaceOfTheResults()
    {
        QFETCH(bool, byKey);
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        QTest::mouseClick(Results().VariableButtons()[1], Qt::LeftButton);
        const int selected = Results().Listing()->currentRow();
        if (byKey) {
            QVERIFY(OpenAnalysis());
        } else {
            QTest::mouseClick(Results().AnalysisButton(), Qt::LeftButton);
            QVERIFY(QTest::qWaitForWindowActive(&Analysis()));
            QCOMPARE(OnlyVisibleWindow(), &Analysis());
        }
        QCOMPARE(Analysis().windowTitle(), QStringLiteral("Analyse"));

        QTest::keyClick(Analysis().ValueList(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(&Results()));
        QCOMPARE(OnlyVisibleWindow(), &Results());
        QCOMPARE(Results().Listing()->currentRow(), selected);
        QVERIFY(Results().VariableLamps()[1]->IsOn());

        QVERIFY(OpenAnalysis());
        Analysis().close();  // the close box
        QVERIFY(QTest::qWaitForWindowActive(&Results()));
        QCOMPARE(OnlyVisibleWindow(), &Results());
    }

    // The function comes from the run: variables, values and the result.
    void showsTheFunctionOfTheRun()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=(A+/B).C")));
        const AnalysisWindow& w = Analysis();
        QCOMPARE(w.Column(), std::string("01000101"));
        QCOMPARE(w.Map()->Content().variables, std::string("abc"));
        QCOMPARE(FormLines(), (QStringList{
                                  QStringLiteral("Somme minimale : X=(a.c)+(/b.c)   (2 termes, 4 littéraux)"),
                                  QStringLiteral("Produit minimal : X=(a+/b).c   (2 termes, 3 littéraux)"),
                                  QStringLiteral("Résultat du programme : X=c.(/b+a)   (3 littéraux)"),
                              }));
        QCOMPARE(w.ValueHeader()->text(), QStringLiteral("n°  abc  X"));
        QCOMPARE(w.ValueList()->count(), 8);
        QCOMPARE(w.ValueList()->item(5)->text(), QStringLiteral(" 5  101  1"));
        // Loops of the sum, then of the product once it is chosen.
        QCOMPARE(w.Map()->Content().loops, w.Forms().sum.terms);
        QVERIFY(!w.Map()->Content().loopsOnZeros);
        QTest::mouseClick(w.ProductButton(), Qt::LeftButton);
        QCOMPARE(w.Map()->Content().loops, w.Forms().product.terms);
        QVERIFY(w.Map()->Content().loopsOnZeros);
        QVERIFY(w.Map()->isVisible() && !w.NoMapLabel()->isVisible());
    }

    // A click on a cell, or a double click on a row of the value column,
    // cycles the value 0 -> 1 -> x -> 0; the forms and the loops follow at
    // once. A single click on a row only selects it.
    // An equation that the usual notation would read otherwise gets its
    // note under the forms, as long as the column is the equation's; the
    // saved forms keep to the forms.
    void notesUnderTheForms()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=a+b.c")));
        AnalysisWindow& w = Analysis();
        const QString note = QStringLiteral("Remarque : lue de gauche à droite, a+b.c vaut (a+b).c ; "
                                            "en notation usuelle ce serait a+(b.c)");
        QString shown = FormLines().join(u'\n');
        shown.replace(QStringLiteral("\n  "), QStringLiteral(" "));  // the note's cuts
        QVERIFY2(shown.endsWith(note), qPrintable(shown));
        for (const QString& line : FormLines())
            QVERIFY2(line.size() <= 100, qPrintable(line));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("formes.txt"));
        QVERIFY(w.SaveTo(path));
        QVERIFY(!ReadText(path).contains(QStringLiteral("Remarque")));

        ClickCell(0);
        QVERIFY(!w.FormsBox()->toPlainText().contains(QStringLiteral("Remarque")));
        w.UndoEdit();
        QVERIFY(w.FormsBox()->toPlainText().contains(QStringLiteral("Remarque : lue de gauche")));

        w.close();
        Results().close();
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=(a.b)+c")));
        QVERIFY(!w.FormsBox()->toPlainText().contains(QStringLiteral("Remarque")));
    }

    void clickCyclesTheValue()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        AnalysisWindow& w = Analysis();
        QCOMPARE(w.Column(), std::string("0001"));

        ClickCell(1);
        QCOMPARE(w.Column(), std::string("0101"));
        QCOMPARE(FormLines().first(), QStringLiteral("Somme minimale : X=b   (1 terme, 1 littéral)"));
        QCOMPARE(FormLines().last(), QStringLiteral("Résultat du programme : X=b   (1 littéral)"));
        QCOMPARE(w.ValueList()->item(1)->text(), QStringLiteral(" 1  01  1"));
        QCOMPARE(w.Map()->Content().column, std::string("0101"));

        ClickCell(1);
        QCOMPARE(w.Column(), std::string("0x01"));
        QCOMPARE(FormLines().first(), QStringLiteral("Somme minimale : X=b   (1 terme, 1 littéral)"));
        QCOMPARE(w.Map()->Content().loops.size(), std::size_t{1});

        ClickCell(1);
        QCOMPARE(w.Column(), std::string("0001"));
        QCOMPARE(FormLines().first(), QStringLiteral("Somme minimale : X=a.b   (1 terme, 2 littéraux)"));

        ClickValueRow(2);
        QCOMPARE(w.Column(), std::string("0001"));
        QCOMPARE(w.ValueList()->currentRow(), 2);
        DoubleClickValueRow(2);
        QCOMPARE(w.Column(), std::string("0011"));
        QCOMPARE(FormLines().first(), QStringLiteral("Somme minimale : X=a   (1 terme, 1 littéral)"));
        QTest::keyClick(w.ValueList(), Qt::Key_Space);  // the row clicked last is the current one
        QCOMPARE(w.Column(), std::string("00x1"));
        QTest::keyClick(w.ValueList(), Qt::Key_Return);
        QCOMPARE(w.Column(), std::string("0001"));
    }

    void pastingAColumn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        QTest::newRow("typed") << "1,0,0,1"
                               << "1001"
                               << "";
        QTest::newRow("from a spreadsheet") << "0\r\n-\r\n1\r\n1\r\n"
                                            << "0x11"
                                            << "";
        QTest::newRow("other character")
            << "1;0;2;1"
            << "0001"
            << "Caractère « 2 » en position 5 : une colonne ne contient que 0, 1, x ou -.";
        QTest::newRow("wrong length") << "100"
                                      << "0001"
                                      << "La colonne a 3 valeurs ; il en faut 4, une par ligne de la table.";
    }

    void pastingAColumn()
    {
        QFETCH(QString, text);
        QFETCH(QString, column);
        QFETCH(QString, message);
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        AnalysisWindow& w = Analysis();
        w.PasteLine()->setText(text);
        QTest::keyClick(w.PasteLine(), Qt::Key_Return);
        QCOMPARE(QString::fromStdString(w.Column()), column);
        QCOMPARE(w.MessageLabel()->text(), message);
        QCOMPARE(QString::fromStdString(w.Map()->Content().column), column);
    }

    void pasteButtonTakesTheClipboard()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        QGuiApplication::clipboard()->setText(QStringLiteral("0\t1\t1\t0"));
        QTest::mouseClick(Analysis().PasteButton(), Qt::LeftButton);
        QCOMPARE(Analysis().Column(), std::string("0110"));
        QCOMPARE(Analysis().PasteLine()->text(), QStringLiteral("0\t1\t1\t0"));
        QCOMPARE(FormLines().first(),
                 QStringLiteral("Somme minimale : X=(/a.b)+(a./b)   (2 termes, 4 littéraux)"));
    }

    void solveThisTableListsAsTheCommandLine_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<QString>("column");
        QTest::newRow("zeros and ones") << "X=A.B+C"
                                        << "01101001";
        QTest::newRow("don't-care rows") << "X=A.B+C"
                                         << "01x0x001";
        QTest::newRow("only don't-cares and ones") << "X=A+B"
                                                   << "x11x";
    }

    // The edited column goes through the program's own table-mode run: the
    // listing is the command line's with --column, no value box opens, and
    // the results window sets itself up from it.
    void solveThisTableListsAsTheCommandLine()
    {
        QFETCH(QString, equation);
        QFETCH(QString, column);
        QVERIFY(SolveAndAnalyse(equation));
        AnalysisWindow& w = Analysis();
        w.PasteLine()->setText(column);
        QTest::keyClick(w.PasteLine(), Qt::Key_Return);
        QTest::mouseClick(w.SolveButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&Results()));
        QCOMPARE(OnlyVisibleWindow(), &Results());

        const std::string heading = "X=" + w.Map()->Content().variables;
        const std::string values = column.toStdString();
        const CliRun cli = RunCli({"--table", "--column", values, heading});
        QCOMPARE(cli.code, 0);
        QStringList expected = QString::fromStdString(cli.out).split(u'\n');
        expected.removeLast();  // after the last line end
        QCOMPARE(ListingLines(), expected);
        QCOMPARE(ListingLines().first(), QStringLiteral("Table de vérité :"));
        QCOMPARE(Results().Listing()->currentRow(), 4);
        const int n = static_cast<int>(w.Map()->Content().variables.size());
        QCOMPARE(Results().VariableButtons()[n - 1]->text(), QString(QChar(u'a' + n - 1)));
        QVERIFY(!Results().VariableButtons()[n]->isVisible());

        // The results window now shows the table run; so does the analysis,
        // with its don't-cares.
        QVERIFY(OpenAnalysis());
        QCOMPARE(QString::fromStdString(w.Column()), column);
        QVERIFY(FormLines().last().startsWith(QStringLiteral("Résultat du programme : ") +
                                              ListingLines().last()));
    }

    // Without don't-cares, the same listing as the answers typed one by one.
    void solveThisTableListsAsTypedAnswers()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B+C")));
        Analysis().PasteLine()->setText(QStringLiteral("01101001"));
        QTest::keyClick(Analysis().PasteLine(), Qt::Key_Return);
        QTest::mouseClick(Analysis().SolveButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&Results()));
        const CliRun cli = RunCli({"--table", "X=abc"}, {"0", "1", "1", "0", "1", "0", "0", "1"});
        QCOMPARE(ListingLines().join(u'\n') + u'\n', QString::fromStdString(cli.out));
    }

    // An edited column's own result: the table-mode run on it, don't-cares
    // included.
    void programResultFollowsTheColumn()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        ClickCell(1);  // 0 -> 1
        ClickCell(0);
        ClickCell(0);  // 0 -> 1 -> x
        QCOMPARE(Analysis().Column(), std::string("x101"));
        const CliRun cli = RunCli({"--table", "--column", "x101", "X=ab"});
        const QStringList lines = QString::fromStdString(cli.out).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.last(), QStringLiteral("X=/(/X)=/a+b"));  // greedy: the zeros are simplified
        QCOMPARE(FormLines().last(), QStringLiteral("Résultat du programme : X=/(/X)=/a+b   (2 littéraux)"));
        QCOMPARE(FormLines().first(), QStringLiteral("Somme minimale : X=b   (1 terme, 1 littéral)"));
    }

    // CSV, LaTeX and Markdown whole; the text of the forms; the pictures
    // written and readable.
    void exportsByFileType()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A+B")));
        AnalysisWindow& w = Analysis();
        ClickCell(2);  // 1 -> x
        QTemporaryDir folder;
        const QString csv = folder.filePath(QStringLiteral("table.csv"));
        QVERIFY(w.SaveTo(csv));
        QCOMPARE(ReadText(csv), QStringLiteral("a,b,X\n0,0,0\n0,1,1\n1,0,x\n1,1,1\n"));
        const QString latex = folder.filePath(QStringLiteral("table.TEX"));
        QVERIFY(w.SaveTo(latex));
        QCOMPARE(ReadText(latex),
                 QStringLiteral("\\begin{tabular}{cc|c}\n\\hline\n$a$ & $b$ & $X$ \\\\\n\\hline\n"
                                "0 & 0 & 0 \\\\\n0 & 1 & 1 \\\\\n1 & 0 & x \\\\\n1 & 1 & 1 \\\\\n"
                                "\\hline\n\\end{tabular}\n"));
        const QString markdown = folder.filePath(QStringLiteral("table.md"));
        QVERIFY(w.SaveTo(markdown));
        QCOMPARE(ReadText(markdown),
                 QStringLiteral("| a | b | X |\n|:-:|:-:|:-:|\n| 0 | 0 | 0 |\n| 0 | 1 | 1 |\n"
                                "| 1 | 0 | x |\n| 1 | 1 | 1 |\n"));
        const QString text = folder.filePath(QStringLiteral("formes.txt"));
        QVERIFY(w.SaveTo(text));
        QCOMPARE(ReadText(text), w.FormsBox()->toPlainText());
        QVERIFY(ReadText(text).startsWith(QStringLiteral("Somme minimale : X=b   (1 terme, 1 littéral)\n")));

        const QString png = folder.filePath(QStringLiteral("carte.png"));
        QVERIFY(w.SaveTo(png));
        const QImage image(png);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), MapImage(w.MapContentNow()).size());
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
        const QString svg = folder.filePath(QStringLiteral("carte.svg"));
        QVERIFY(w.SaveTo(svg));
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox().size(), MapImage(w.MapContentNow()).deviceIndependentSize().toSize());

        QVERIFY(!w.SaveTo(folder.filePath(QStringLiteral("table.doc"))));
        QVERIFY(!w.SaveTo(folder.filePath(QStringLiteral("missing/table.csv"))));
    }

    // "Enregistrer sous…" offers the types the function allows and writes
    // the one of the chosen name.
    void saveAsOffersTheFileTypes()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A+B")));
        QTemporaryDir folder;
        QString offered;
        Analysis().SetSaveDialog([&](const QString& filters) {
            offered = filters;
            return folder.filePath(QStringLiteral("t.md"));
        });
        QTest::mouseClick(Analysis().SaveButton(), Qt::LeftButton);
        QCOMPARE(offered,
                 QStringLiteral("Image PNG (*.png);;Image SVG (*.svg);;Table CSV (*.csv);;"
                                "Table LaTeX (*.tex);;Table Markdown (*.md);;Formes en texte (*.txt);;"
                                "Couverture commune PLA (*.pla);;Verilog (*.v);;VHDL (*.vhd)"));
        QVERIFY(
            ReadText(folder.filePath(QStringLiteral("t.md"))).startsWith(QStringLiteral("| a | b | X |\n")));
    }

    // The « Circuit » view: listed in « Vue : », built only once shown, it
    // follows the column's edits; a gate pointed at marks its term on the
    // map and in the forms box when the circuit comes from the map's form.
    // A design of several outputs is drawn whole, from its shared cover, as
    // the command line draws it; a gate names the chosen output's loop of
    // the same term, and no loop when that output does not take the term.
    void circuitOfADesignIsShared()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        AnalysisWindow& w = Analysis();
        Design adder;
        adder.inputs = {u"a", u"b", u"cin"};
        adder.outputs.push_back({u"S", *TruthFunction::FromColumn("01101001")});
        adder.outputs.push_back({u"Cout", *TruthFunction::FromColumn("00010111")});
        w.ShowDesign(adder);
        int index = -1;
        for (int i = 0; i < w.Views()->count(); ++i) {
            if (w.Views()->tabText(i) == QStringLiteral("Circuit")) index = i;
        }
        auto* circuit = qobject_cast<CircuitView*>(w.Views()->widget(index));
        QVERIFY(circuit != nullptr);
        w.ShowView(index);
        QVERIFY(circuit->Shown().has_value());
        QCOMPARE(circuit->Shown()->outputs.size(), std::size_t{2});
        QCOMPARE(circuit->CountsLabel()->text(),
                 QStringLiteral("Portes : 12 (NON 3, ET 7, OU 2), entrées : 28, niveaux : 3"));

        // The gate of a.b feeds Cout only: no loop of S, Cout's own loop.
        int gate = -1;
        for (std::size_t g = 0; g < circuit->Shown()->gates.size(); ++g) {
            const Gate& candidate = circuit->Shown()->gates[g];
            if (candidate.role == GateRole::Term && candidate.inputs.size() == 2) gate = static_cast<int>(g);
        }
        QVERIFY(gate >= 0);
        circuit->PointAt(gate);
        QCOMPARE(w.Map()->HighlightedLoop(), -1);
        circuit->PointAt(-1);
        w.ChooseOutput(1);
        circuit->PointAt(gate);
        QVERIFY(w.Map()->HighlightedLoop() >= 0);
        QCOMPARE(w.FormsBox()->extraSelections().size(), 1);
    }

    void circuitViewFollowsTheFunction()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=(A.B)+(A.C)+(B.C)")));  // the majority
        AnalysisWindow& w = Analysis();
        int index = -1;
        for (int i = 0; i < w.Views()->count(); ++i) {
            if (w.Views()->tabText(i) == QStringLiteral("Circuit")) index = i;
        }
        QVERIFY(index >= 0);
        auto* circuit = qobject_cast<CircuitView*>(w.Views()->widget(index));
        QVERIFY(circuit != nullptr);
        QCOMPARE(circuit->Builds(), 0);
        w.ShowView(index);
        QVERIFY(circuit->isVisible());
        QCOMPARE(circuit->Builds(), 1);
        QCOMPARE(circuit->CountsLabel()->text(), QStringLiteral("Portes : 4 (ET 3, OU 1), entrées : 9, niveaux : 2"));

        // Pointing at each term's AND gate marks that term.
        const auto gateOf = [circuit](int term) {
            for (std::size_t g = 0; g < circuit->Shown()->gates.size(); ++g) {
                const Gate& gate = circuit->Shown()->gates[g];
                if (gate.role == GateRole::Term && gate.term == term) return static_cast<int>(g);
            }
            return -1;
        };
        for (int term = 0; term < 3; ++term) {
            circuit->PointAt(gateOf(term));
            QCOMPARE(w.Map()->HighlightedLoop(), term);
            const QList<QTextEdit::ExtraSelection> marks = w.FormsBox()->extraSelections();
            QCOMPARE(marks.size(), 1);
            // The forms box writes a term of two literals in brackets, its tooltip without.
            const QString marked = marks.first().cursor.selectedText();
            QCOMPARE(QStringLiteral("Terme : ") + marked.mid(1, marked.size() - 2), w.TermText(term));
        }
        circuit->PointAt(-1);
        QCOMPARE(w.Map()->HighlightedLoop(), -1);
        // OU–ET is made of the product's terms: nothing marked while the map
        // shows the sum's loops, the same index once it shows the product's.
        circuit->VariantBox()->setCurrentIndex(1);
        circuit->PointAt(gateOf(2));
        QCOMPARE(w.Map()->HighlightedLoop(), -1);
        QVERIFY(w.FormsBox()->extraSelections().isEmpty());
        circuit->PointAt(-1);
        w.ProductButton()->click();
        circuit->PointAt(gateOf(2));
        QCOMPARE(w.Map()->HighlightedLoop(), 2);

        // An edit redraws at once while shown, only when shown again otherwise.
        const int shownBuilds = circuit->Builds();
        w.PasteLine()->setText(QStringLiteral("00000011"));  // a.b
        QTest::keyClick(w.PasteLine(), Qt::Key_Return);
        QCOMPARE(circuit->Builds(), shownBuilds + 1);
        circuit->VariantBox()->setCurrentIndex(0);
        QCOMPARE(circuit->CountsLabel()->text(), QStringLiteral("Portes : 1 (ET 1), entrées : 2, niveaux : 1"));
        w.ShowView(-1);
        const int builds = circuit->Builds();
        w.PasteLine()->setText(QStringLiteral("00000001"));  // a.b.c
        QTest::keyClick(w.PasteLine(), Qt::Key_Return);
        QCOMPARE(circuit->Builds(), builds);
        w.ShowView(index);
        QCOMPARE(circuit->Builds(), builds + 1);
        QCOMPARE(circuit->CountsLabel()->text(), QStringLiteral("Portes : 1 (ET 1), entrées : 3, niveaux : 1"));
    }

    // Verilog and VHDL: one assignment of the form the map shows, in a
    // module (entity) named after the file.
    void savesTheChosenFormAsVerilogAndVhdl()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A./B+C")));
        AnalysisWindow& w = Analysis();
        QTemporaryDir folder;
        QVERIFY(w.SaveTo(folder.filePath(QStringLiteral("sum.v"))));
        QVERIFY(w.SaveTo(folder.filePath(QStringLiteral("sum.vhd"))));
        w.ProductButton()->click();
        QVERIFY(w.SaveTo(folder.filePath(QStringLiteral("product.v"))));
        // An assignment may run over several lines.
        const QString sum = ReadText(folder.filePath(QStringLiteral("sum.v"))).simplified();
        const QString product = ReadText(folder.filePath(QStringLiteral("product.v"))).simplified();
        QVERIFY2(sum.startsWith(QStringLiteral("module sum (")), qPrintable(sum));
        QVERIFY(sum.contains(QStringLiteral("assign X = (a & ~b) | c;")));
        QVERIFY2(product.contains(QStringLiteral("assign X = (a | c) & (~b | c);")), qPrintable(product));
        const QString vhdl = ReadText(folder.filePath(QStringLiteral("sum.vhd"))).simplified();
        QVERIFY2(vhdl.contains(QStringLiteral("entity sum is")), qPrintable(vhdl));
        QVERIFY(vhdl.contains(QStringLiteral("X <= (a and not b) or c;")));
    }

    void copyImagePutsTheMapOnTheClipboard()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A./B+C.D")));
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(Analysis().CopyImageButton(), Qt::LeftButton);
        const QImage copied = QGuiApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        QCOMPARE(copied.size(), MapImage(Analysis().MapContentNow()).size());
    }

    // Past 6 variables a line stands in for the map; the forms, the column
    // and the table exports still work.
    void sevenVariablesHaveNoMap()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B.C.D.E.F.G")));
        AnalysisWindow& w = Analysis();
        QVERIFY(!w.Map()->isVisible());
        QVERIFY(w.NoMapLabel()->isVisible());
        QCOMPARE(w.NoMapLabel()->text(),
                 QStringLiteral(
                     "Le tableau de Karnaugh est dessiné jusqu'à 6 variables ; cette fonction en a 7."));
        QVERIFY(!w.CopyImageButton()->isEnabled());
        QVERIFY(!w.SumButton()->isEnabled() && !w.ProductButton()->isEnabled());
        QCOMPARE(w.ValueList()->count(), 128);
        // Past 6 variables the forms are found in the background.
        QVERIFY(QTest::qWaitFor([&w] { return !w.FormsPending(); }));
        QCOMPARE(FormLines().first(),
                 QStringLiteral("Somme minimale : X=a.b.c.d.e.f.g   (1 terme, 7 littéraux)"));
        DoubleClickValueRow(0);
        QCOMPARE(w.Column()[0], '1');
        QVERIFY(QTest::qWaitFor([&w] { return !w.FormsPending(); }));
        QCOMPARE(FormLines().first(),
                 QStringLiteral(
                     "Somme minimale : X=(/a./b./c./d./e./f./g)+(a.b.c.d.e.f.g)   (2 termes, 14 littéraux)"));
        QString offered;
        w.SetSaveDialog([&](const QString& filters) {
            offered = filters;
            return QString();
        });
        QTest::mouseClick(w.SaveButton(), Qt::LeftButton);
        QVERIFY(!offered.contains(QStringLiteral("PNG")) && offered.contains(QStringLiteral("CSV")));

        // The next function of 2 variables has its map and its controls back.
        QTest::keyClick(w.ValueList(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(&Results()));
        QTest::keyClick(Results().Listing(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        QVERIFY(w.Map()->isVisible() && !w.NoMapLabel()->isVisible());
        QVERIFY(w.CopyImageButton()->isEnabled() && w.SumButton()->isEnabled());
        QCOMPARE(FormLines().first(), QStringLiteral("Somme minimale : X=a.b   (1 terme, 2 littéraux)"));
    }

    void picturesKeepTheLoopsOnTheMap_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("product");
        QTest::newRow("wrapped loops of (a+b).(c+/d)") << "X=A.B.C.D"
                                                       << "0000101110111011" << false;
        QTest::newRow("its product") << "X=A.B.C.D"
                                     << "0000101110111011" << true;
        QTest::newRow("the four corners, /b./d+a.b.c.d") << "X=A.B.C.D"
                                                         << "1010000010100001" << false;
        QTest::newRow("five variables, /c./e+a.b") << "X=A.B.C.D.E"
                                                   << "10100000101000001010000011111111" << false;
    }

    // The SVG and the PNG draw the same model: no loop runs over the
    // headings or out of the picture in either, and the SVG is the one the
    // command line writes for the same function.
    void picturesKeepTheLoopsOnTheMap()
    {
        QFETCH(QString, equation);
        QFETCH(QString, column);
        QFETCH(bool, product);
        QVERIFY(SolveAndAnalyse(equation));
        AnalysisWindow& w = Analysis();
        w.PasteLine()->setText(column);
        QTest::keyClick(w.PasteLine(), Qt::Key_Return);
        QCOMPARE(QString::fromStdString(w.Column()), column);
        if (product) QTest::mouseClick(w.ProductButton(), Qt::LeftButton);
        const MapContent content = w.MapContentNow();
        const KarnaughLayout layout(static_cast<int>(content.variables.size()));
        const MapDrawing drawing = DrawMap(layout, content, DocumentCellSize);
        QVERIFY(!drawing.loops.empty());

        QTemporaryDir folder;
        const QString svgPath = folder.filePath(QStringLiteral("carte.svg"));
        QVERIFY(w.SaveTo(svgPath));
        QSvgRenderer renderer(svgPath);
        QVERIFY(renderer.isValid());
        const QImage png = MapImage(content);
        QImage fromSvg(png.size(), QImage::Format_ARGB32_Premultiplied);
        fromSvg.fill(Qt::white);
        QPainter painter(&fromSvg);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(fromSvg.size())));
        painter.end();
        QCOMPARE(LoopPixelsOffTheSheets(fromSvg, 2.0, drawing), 0);
        QCOMPARE(LoopPixelsOffTheSheets(png, 2.0, drawing), 0);

        const std::string fromCli =
            KarnaughSvg(*TruthFunction::FromColumn(w.Column()), content.variables, u"X",
                        product ? FormKind::ProductOfSums : FormKind::SumOfProducts);
        QCOMPARE(QString::fromUtf8(ReadText(svgPath).toUtf8()), QString::fromStdString(fromCli));
    }

    // Every row number stays readable under the loops: on its plate no pixel
    // takes a loop's hue (the cells 6 and 7 of 3 variables, 10 of 4).
    void cellNumbersStayReadable_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::newRow("3 variables") << "X=A.B+B./C+A./C";
        QTest::newRow("4 variables") << "X=A./D+/B.C+A.C./D+A.B";
    }

    void cellNumbersStayReadable()
    {
        QFETCH(QString, equation);
        QVERIFY(SolveAndAnalyse(equation));
        const MapContent content = Analysis().MapContentNow();
        const KarnaughLayout layout(static_cast<int>(content.variables.size()));
        const MapDrawing drawing = DrawMap(layout, content, DocumentCellSize);
        const QImage image = MapImage(content);
        for (const MapRect& plate : drawing.plates) {
            const QRect pixels = QRectF(plate.x * 2, plate.y * 2, plate.width * 2, plate.height * 2)
                                     .toAlignedRect()
                                     .adjusted(1, 1, -1, -1);
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    const int hue =
                        std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
                    QVERIFY2(hue < 40, qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(c.name())));
                }
            }
        }
    }

    // Hidden, the window stops its search of minutes: the finder's thread
    // is idle soon after, and the search starts again when it comes back;
    // the program's end stops it at once.
    void hidingStopsTheSearch()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B.C.D.E.F.G.H")));
        AnalysisWindow& w = Analysis();
        w.PasteLine()->setText(HardColumn());
        QTest::keyClick(w.PasteLine(), Qt::Key_Return);
        QVERIFY(w.FormsPending());
        QTest::qWait(50);
        QVERIFY(w.FormsSearchRunning());
        QTest::keyClick(w.ValueList(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(&Results()));
        QVERIFY(QTest::qWaitFor([&w] { return !w.FormsSearchRunning(); }, 500));
        QTest::qWait(200);
        QVERIFY(!w.FormsSearchRunning());
        w.show();  // back with the same column: the search goes on
        QVERIFY(w.FormsPending());
        QVERIFY(w.FormsSearchRunning());
        // The program's end stops it too, instead of waiting minutes for it.
        QElapsedTimer ending;
        ending.start();
        EndProgram();
        QVERIFY(ending.elapsed() < 2000);
    }

    // A picture of 7 or 8 variables: the box says there is no map to draw,
    // and nothing is written.
    void savingAPicturePastSixVariablesSaysWhy()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B.C.D.E.F.G.H")));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("k8.png"));
        Analysis().SetSaveDialog([&](const QString&) { return path; });
        QString said;
        WhenModalOpens([&said](QWidget& dialog) {
            said = static_cast<QMessageBox&>(dialog).text();
            static_cast<QMessageBox&>(dialog).accept();
        });
        QTest::mouseClick(Analysis().SaveButton(), Qt::LeftButton);
        QCOMPARE(said,
                 QStringLiteral("Pas de tableau de Karnaugh à dessiner dans %1 : il est dessiné jusqu'à "
                                "6 variables, et cette fonction en a 8.")
                     .arg(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(Analysis().SaveTo(folder.filePath(QStringLiteral("k8.csv"))));
        QCOMPARE(Analysis().Save(folder.filePath(QStringLiteral("missing/k8.csv"))),
                 QStringLiteral("Impossible d'écrire dans %1.")
                     .arg(folder.filePath(QStringLiteral("missing/k8.csv"))));
    }

    // The forms box breaks a long form between terms, never inside one; the
    // program's factored result, longer than a line, between its sub-terms.
    void formsBoxWrapsBetweenTerms()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=(A+/B+C).(B+/D+G).(/A+E+/F).(C+/E+G).(/C+D+F)")));
        AnalysisWindow& w = Analysis();
        QVERIFY(QTest::qWaitFor([&w] { return !w.FormsPending(); }));
        const QStringList lines = w.FormsBox()->toPlainText().split(u'\n');
        QVERIFY2(lines.size() > 3, qPrintable(lines.join(u'|')));  // something was wrapped
        const QFontMetricsF metrics(w.FormsBox()->font());
        bool minimalForms = true;
        for (const QString& line : lines) {
            minimalForms = minimalForms && !line.startsWith(QStringLiteral("Résultat du programme"));
            if (minimalForms) QCOMPARE(line.count(u'('), line.count(u')'));
            QVERIFY2(metrics.horizontalAdvance(line) <= w.FormsBox()->viewport()->width(), qPrintable(line));
        }
    }

    // Edits are taken back and done again over cell clicks, pastes and
    // « Appliquer »; inside the paste field Ctrl+Z undoes its own text.
    void undoAndRedoTheEdits()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        AnalysisWindow& w = Analysis();
        ClickCell(1);
        QCOMPARE(w.Column(), std::string("0101"));
        w.PasteLine()->setFocus();
        QTest::keyClicks(w.PasteLine(), QStringLiteral("1001"));
        QTest::mouseClick(w.ApplyButton(), Qt::LeftButton);
        QCOMPARE(w.Column(), std::string("1001"));
        QTest::keyClick(w.PasteLine(), Qt::Key_Z, Qt::ControlModifier);  // the field's own undo
        QCOMPARE(w.Column(), std::string("1001"));
        QCOMPARE(w.PasteLine()->text(), QString());

        w.ValueList()->setFocus();
        QTest::keyClick(w.ValueList(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.Column(), std::string("0101"));
        QCOMPARE(w.ValueList()->item(0)->text(), QStringLiteral(" 0  00  0"));
        QCOMPARE(FormLines().first(), QStringLiteral("Somme minimale : X=b   (1 terme, 1 littéral)"));
        QTest::keyClick(w.ValueList(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.Column(), std::string("0001"));
        QVERIFY(!w.CanUndo());
        QTest::keyClick(w.ValueList(), Qt::Key_Z, Qt::ControlModifier);  // nothing more to take back
        QCOMPARE(w.Column(), std::string("0001"));
        QTest::keyClick(w.ValueList(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.Column(), std::string("0101"));
        QCOMPARE(w.Map()->Content().column, std::string("0101"));
        // A new edit drops what could be done again.
        ClickCell(3);
        QCOMPARE(w.Column(), std::string("010x"));
        QVERIFY(!w.CanRedo());
    }

    // The window grows, and the map with it; the controls right of the map
    // and below it keep their place against their edge, and the forms are
    // cut anew to the box's width.
    void growsWithTheMap()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B.C.D.E.F")));
        AnalysisWindow& w = Analysis();
        QString multiplesOfFive;
        for (int row = 0; row < 64; ++row) multiplesOfFive += row % 5 == 0 ? u'1' : u'0';
        w.PasteLine()->setText(multiplesOfFive);
        QTest::keyClick(w.PasteLine(), Qt::Key_Return);
        QCOMPARE(w.Forms().sum.terms.size(), std::size_t{13});
        QCOMPARE(w.minimumSize(), QSize(780, 672));  // 600, and 72 for the « Équations » row
        QVERIFY(w.maximumSize().width() > 2000);
        const int cell = w.Map()->CellSize();
        const QRect solve = w.SolveButton()->geometry();
        const QRect forms = w.FormsBox()->geometry();
        const QRect list = w.ValueList()->geometry();
        w.resize(1000, 792);
        QVERIFY(w.Map()->CellSize() > cell);
        QCOMPARE(w.SolveButton()->geometry(), solve.translated(220, 0));
        QCOMPARE(w.FormsBox()->geometry(), forms.adjusted(0, 120, 220, 120));
        QCOMPARE(w.ValueList()->geometry(), list.adjusted(220, 0, 220, 120));
        QVERIFY(!w.Map()->geometry().intersects(w.ValueList()->geometry()));
        QVERIFY(!w.Map()->geometry().intersects(w.FormsBox()->geometry()));
        const QFontMetricsF metrics(w.FormsBox()->font());
        const QStringList lines = w.FormsBox()->toPlainText().split(u'\n');
        QVERIFY(lines.size() > 3);
        for (const QString& line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= w.FormsBox()->viewport()->width(), qPrintable(line));
        w.resize(780, 672);
        QCOMPARE(w.Map()->CellSize(), cell);
        QCOMPARE(w.SolveButton()->geometry(), solve);
    }

    // Pointing at a term in the forms box (or putting the cursor in it)
    // thickens its loop; a loop on the map names its term.
    void termsAndLoopsPointAtEachOther()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=(A+/B).C")));
        AnalysisWindow& w = Analysis();
        QCOMPARE(FormLines().first(),
                 QStringLiteral("Somme minimale : X=(a.c)+(/b.c)   (2 termes, 4 littéraux)"));
        const QString text = w.FormsBox()->toPlainText();
        const int second = static_cast<int>(text.indexOf(QStringLiteral("(/b.c)")));
        QCOMPARE(w.TermAt(second + 2), 1);
        QCOMPARE(w.TermAt(static_cast<int>(text.indexOf(QStringLiteral("(a.c)")))), 0);
        QCOMPARE(w.TermAt(static_cast<int>(text.indexOf(QStringLiteral("Somme")))), -1);
        QCOMPARE(w.TermAt(static_cast<int>(text.indexOf(QStringLiteral("Produit")) + 20)), -1);  // not shown

        QTextCursor cursor = w.FormsBox()->textCursor();
        cursor.setPosition(second + 1);
        w.FormsBox()->setTextCursor(cursor);
        QCOMPARE(w.Map()->HighlightedLoop(), 1);
        cursor.setPosition(0);
        w.FormsBox()->setTextCursor(cursor);
        QCOMPARE(w.Map()->HighlightedLoop(), -1);
        cursor.setPosition(second + 1);
        const QPoint over = w.FormsBox()->cursorRect(cursor).center();
        QTest::mouseMove(w.FormsBox()->viewport(), over);
        QTRY_COMPARE(w.Map()->HighlightedLoop(), 1);

        // The product's terms, once its loops are shown.
        QTest::mouseClick(w.ProductButton(), Qt::LeftButton);
        const int product =
            static_cast<int>(w.FormsBox()->toPlainText().indexOf(QStringLiteral("X=(a+/b).c")));
        QCOMPARE(w.TermAt(product + 9), 1);  // c
        QCOMPARE(w.TermText(0), QStringLiteral("Terme : a+/b"));

        // On the map: a point of each loop's outline names that loop.
        KarnaughMap& map = *w.Map();
        const MapDrawing drawing = DrawMap(*map.Layout(), map.Content(), map.CellSize());
        for (const LoopOutline& loop : drawing.loops) {
            const MapPoint start = loop.path.front().points[0];
            const MapPoint end = loop.path[1].points[0];
            const QPointF middle =
                QPointF((start.x + end.x) / 2, (start.y + end.y) / 2) + QPointF(map.MapOrigin());
            QCOMPARE(map.LoopAt(middle), loop.loop);
        }
        QCOMPARE(map.LoopAt(QPointF(map.MapOrigin()) + QPointF(2, 2)), -1);
    }

    // A view added beside the map stays out of sight until chosen in « Vue : »;
    // shown, it takes the right of the map's place without covering the map
    // or the controls, and the window widens for it. The views hear of every
    // change of the function and of the form choice, and can point at a term.
    void viewsBesideTheMap()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=(A+/B).C")));
        AnalysisWindow& w = Analysis();
        auto* view = new QLabel(QStringLiteral("vue"));
        const int index = w.AddView(view, QStringLiteral("Essai"));
        QCOMPARE(w.ShownView(), -1);
        QVERIFY(!view->isVisible());
        QCOMPARE(w.ViewChoice()->count(), index + 2);
        QCOMPARE(w.ViewChoice()->itemText(index + 1), QStringLiteral("Essai"));

        const int width = w.width();
        const QRect map = w.Map()->geometry();
        w.ViewChoice()->setCurrentIndex(index + 1);
        emit w.ViewChoice()->activated(index + 1);
        QCOMPARE(w.ShownView(), index);
        QVERIFY(view->isVisible());
        QVERIFY(w.width() > width);
        const QRect views = w.Views()->geometry();
        QVERIFY(!views.intersects(w.Map()->geometry()));
        QVERIFY(!views.intersects(w.ValueList()->geometry()));
        QVERIFY(!views.intersects(w.FormsBox()->geometry()));
        QCOMPARE(w.Map()->geometry().height(), map.height() + w.height() - 672);  // the design height
        w.ShowView(-1);
        QVERIFY(!view->isVisible());
        QCOMPARE(w.ViewChoice()->currentIndex(), 0);
        QCOMPARE(w.Map()->geometry().width(), map.width() + w.width() - width);

        // The sum's second term marked on the map and in the forms box.
        w.HighlightTerm(1);
        QCOMPARE(w.Map()->HighlightedLoop(), 1);
        const QList<QTextEdit::ExtraSelection> marks = w.FormsBox()->extraSelections();
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first().cursor.selectedText(), QStringLiteral("(/b.c)"));

        int changes = 0;
        connect(&w, &AnalysisWindow::FunctionChanged, this, [&changes] { ++changes; });
        QTest::mouseClick(w.ProductButton(), Qt::LeftButton);
        QCOMPARE(changes, 1);
        QVERIFY(w.ShowsProduct());
        w.PasteLine()->setText(QStringLiteral("01010101"));
        QTest::keyClick(w.PasteLine(), Qt::Key_Return);
        QCOMPARE(changes, 2);
        QCOMPARE(w.OutputName(), std::u16string(u"X"));
        QCOMPARE(w.InputNames(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
        const Design design = w.CurrentDesign();
        QCOMPARE(design.outputs.size(), std::size_t{1});
        QVERIFY(design.outputs[0].function == *TruthFunction::FromColumn("01010101"));
        w.HighlightTerm(-1);
        QVERIFY(w.FormsBox()->extraSelections().isEmpty());
    }

    void placementRule_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("placed");
        const QPoint design(40, 30);
        QTest::newRow("nothing stored") << QPoint(-1, -1) << design;
        QTest::newRow("on screen") << QPoint(120, 140) << QPoint(120, 140);
        QTest::newRow("only a corner visible") << QPoint(947, 720) << design;
        QTest::newRow("far right") << QPoint(1500, 700) << design;
        QTest::newRow("a third of the width visible") << QPoint(1024 - 260, 100) << QPoint(1024 - 260, 100);
        QTest::newRow("less than a third") << QPoint(1024 - 259, 100) << design;
        QTest::newRow("title bar's height visible") << QPoint(100, 768 - 30) << QPoint(100, 768 - 30);
        QTest::newRow("less than the title bar") << QPoint(100, 768 - 29) << design;
        QTest::newRow("left only stored") << QPoint(300, -1) << QPoint(300, 30);
        QTest::newRow("on the second screen") << QPoint(1100, 100) << QPoint(1100, 100);
    }

    // A stored place that leaves less than the title bar's height, or less
    // than a third of the width, on the available screens gives the design
    // place (on a 1024 x 768 screen and a second one beside it, 1024 to
    // 2048, only 600 high, here above the row 400 to 768 it does not reach).
    void placementRule()
    {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, placed);
        PlacementInput in;
        in.stored = stored;
        in.frame = QSize(780, 630);
        in.titleBar = 30;
        in.screens = {QRect(0, 0, 1024, 768)};
        if (QTest::currentDataTag() == QByteArrayLiteral("on the second screen"))
            in.screens.append(QRect(1024, 0, 1024, 600));
        in.design = QPoint(40, 30);
        QCOMPARE(PlacedPosition(in), placed);
    }

    // A stored place far off the screen opens at the design place, which is
    // then stored at the end.
    void offScreenPositionIsMended()
    {
        EndProgram();
        QVERIFY(
            WriteText(Profile().SettingsFile(), QStringLiteral("[GENERAL]\nHAUTA=7000\nGAUCHEA=15000\n")));
        StartProgram();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.contains(Analysis().pos()));
        const QPoint place = Analysis().pos();
        EndProgram();  // the keys keep their place in the file
        QVERIFY(ReadText(Profile().SettingsFile())
                    .startsWith(
                        QStringLiteral("[GENERAL]\nHAUTA=%1\nGAUCHEA=%2\n").arg(place.y()).arg(place.x())));
    }

    void contrastUnderLightAndDarkPalettes_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QGuiApplication::palette();
        QTest::newRow("dark") << DarkPalette();
        QPalette grey = QGuiApplication::palette();
        grey.setColor(QPalette::Base, QColor(0x9e, 0x9e, 0x9e));
        grey.setColor(QPalette::Text, QColor(0x30, 0x30, 0x30));
        QTest::newRow("mid-grey cells") << grey;
    }

    // Loops stand out from the cells by 3:1, cell texts and the paste field's
    // placeholder by 4.5:1, and no two loop colours are the same.
    void contrastUnderLightAndDarkPalettes()
    {
        QFETCH(QPalette, palette);
        for (const MapColours& c : {MapColoursFor(palette), DocumentColours()}) {
            for (const QColor& loop : c.loops) {
                QVERIFY2(ContrastRatio(loop, c.cell) >= 3.0,
                         qPrintable(loop.name() + QStringLiteral(" on ") + c.cell.name()));
            }
            QVERIFY(ContrastRatio(c.looped, c.cell) >= 4.5);
            QVERIFY(ContrastRatio(c.other, c.cell) >= 4.5);
            QVERIFY(ContrastRatio(c.frame, c.background) >= 4.5);
            for (int i = 0; i < LoopColourCount; ++i) {
                for (int j = i + 1; j < LoopColourCount; ++j) QVERIFY(c.loops[i] != c.loops[j]);
            }
        }
        QVERIFY(DarkPalette().color(QPalette::Base) != QGuiApplication::palette().color(QPalette::Base));
        // The paste field's placeholder, in the window under that palette.
        Analysis().setPalette(palette);
        const QPalette field = Analysis().PasteLine()->palette();
        QVERIFY2(ContrastRatio(field.color(QPalette::PlaceholderText), field.color(QPalette::Base)) >= 4.5,
                 qPrintable(field.color(QPalette::PlaceholderText).name() + QStringLiteral(" on ") +
                            field.color(QPalette::Base).name()));
        QVERIFY(field.color(QPalette::PlaceholderText) != field.color(QPalette::Text));  // still a hint
    }

    // The map on screen takes its colours from the window's palette: under a
    // dark palette the cells are dark and a loop is drawn in a dark-set colour.
    void mapFollowsThePalette()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        AnalysisWindow& w = Analysis();
        w.setPalette(DarkPalette());
        const QImage picture = w.Map()->grab().toImage();
        KarnaughMap& map = *w.Map();
        const MapPicture geometry(*map.Layout(), map.CellSize());
        const QRectF cell = geometry.CellRect(map.Layout()->PlaceOf(0)).translated(map.MapOrigin());
        const QColor inside = picture.pixelColor(cell.toRect().topLeft() + QPoint(3, cell.height() / 2));
        QCOMPARE(inside, DarkPalette().color(QPalette::Base));
        // The loop of a.b: its left edge runs down the middle of the cell's inner side.
        const QRectF looped = geometry.CellRect(map.Layout()->PlaceOf(3)).translated(map.MapOrigin());
        bool loopDrawn = false;
        const QColor loop = MapColoursFor(DarkPalette()).loops[0];
        for (int x = looped.left(); x < looped.center().x() && !loopDrawn; ++x) {
            loopDrawn = picture.pixelColor(x, looped.center().y()) == loop;
        }
        QVERIFY(loopDrawn);
    }

    // Its first place lies on the screen; a place of its own is stored.
    void firstPositionIsOnScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.contains(QRect(Analysis().pos(), Analysis().size())) ||
                Analysis().pos() == area.topLeft());
        QCOMPARE(Windows().Positions().analysis.top, -1);
    }

    // The keys HAUTA, GAUCHEA, LARGEURA and HAUTEURA come once the window has
    // been opened, at the end of the section; a file that has them keeps
    // them; until then the file is written as it always was.
    void positionKeysOnceOpened()
    {
        QVERIFY(Solve(QStringLiteral("X=A")));
        EndProgram();
        QCOMPARE(
            ReadText(Profile().SettingsFile()),
            QStringLiteral("[GENERAL]\nHAUT=237\nGAUCHE=175\nHAUTR=115\nGAUCHER=55\nHAUTT=90\nGAUCHET=108\n"
                           "HAUTI=217\nGAUCHEI=264\n"));

        StartProgram();
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A")));
        Analysis().move(120, 140);
        Analysis().resize(900, 700);
        EndProgram();
        QVERIFY(ReadText(Profile().SettingsFile())
                    .endsWith(QStringLiteral("GAUCHEI=264\nHAUTA=140\nGAUCHEA=120\nLARGEURA=900\nHAUTEURA=700\n")));

        StartProgram();
        QCOMPARE(Analysis().pos(), QPoint(120, 140));
        QCOMPARE(Analysis().size(), QSize(900, 700));
        EndProgram();  // not opened this time: the keys stay
        QVERIFY(ReadText(Profile().SettingsFile())
                    .endsWith(QStringLiteral("HAUTA=140\nGAUCHEA=120\nLARGEURA=900\nHAUTEURA=700\n")));

        // A size below the design size is not taken.
        QVERIFY(WriteText(Profile().SettingsFile(), QStringLiteral("[GENERAL]\nLARGEURA=300\nHAUTEURA=200\n")));
        StartProgram();
        QCOMPARE(Analysis().size(), QSize(780, 672));
        EndProgram();

        QVERIFY(WriteText(Profile().SettingsFile(), QStringLiteral("[GENERAL]\nGAUCHEA=300\n")));
        StartProgram();
        QCOMPARE(Analysis().x(), 300);
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "analysis_window_test.moc"
