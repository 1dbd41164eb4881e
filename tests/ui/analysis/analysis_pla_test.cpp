// SPDX-License-Identifier: MIT
// The analysis window's PLA files and its long searches: « Ouvrir un PLA… »
// shows a file's design or says where the file is wrong, « Enregistrer
// sous… » writes the minimised shared cover that reads back equal on the
// care rows, and « Arrêter » ends a search of minutes with forms marked not
// proven.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "analysis_window.h"
#include "main_window.h"
#include "pla_file.h"
#include "results_window.h"
#include "shared_cover_view.h"
#include "window_test_support.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The full adder; Cout's row 7 a don't-care (it is 1 anyway in the adder).
const char* const Adder = "# full adder\n.i 3\n.o 2\n.ilb a b cin\n.ob S Cout\n"
                          "001 10\n010 10\n100 10\n111 1-\n011 01\n101 01\n110 01\n.e\n";

QString HardColumn()
{
    QString column;
    for (int row = 0; row < 256; ++row) column += row % 5 == 1 ? u'1' : u'0';
    return column;
}

}  // namespace

class AnalysisPlaTest : public WindowsTest {
    Q_OBJECT

private:
    bool SolveAndAnalyse(const QString& equation) const
    {
        TypeInput(Main(), equation);
        QTest::keyClick(Main().InputLine(), Qt::Key_Return);
        if (!QTest::qWaitForWindowActive(&Results())) return false;
        QTest::keyClick(Results().Listing(), Qt::Key_F3);
        return QTest::qWaitForWindowActive(&Analysis());
    }

    QStringList FormLines() const { return Analysis().FormsBox()->toPlainText().split(u'\n', Qt::SkipEmptyParts); }

    // Opens the file through the button and its dialog.
    void OpenThroughTheButton(const QString& path) const
    {
        Analysis().SetOpenDialog([path] { return path; });
        QTest::mouseClick(Analysis().OpenPlaButton(), Qt::LeftButton);
    }

    void SetUpWindows() override
    {
        Main().SetErrorBoxDialog([](const QString& message) { QFAIL(qPrintable(message)); });
    }

private slots:
    // A good file shows its first output, its names as written; a faulty
    // one says the file, the line and the reason as the command line does,
    // and leaves the function shown as it was.
    void opensAPlaFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("faultyLine");  // 0: none
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("firstForm");
        QTest::addColumn<bool>("programResult");  // the program's notation writes the function
        QTest::newRow("full adder") << QString::fromUtf8(Adder) << 0 << QStringLiteral("01101001")
                                    << QStringLiteral("Somme minimale : S=(/a./b.cin)+(/a.b./cin)+(a./b./cin)+"
                                                      "(a.b.cin)   (4 termes, 12 littéraux)")
                                    << false;
        QTest::newRow("one-letter names") << QStringLiteral(".i 2\n.o 1\n.ilb P Q\n.ob Z\n1- 1\n.e\n") << 0
                                          << QStringLiteral("0011") << QStringLiteral("Somme minimale : Z=P   (1 terme, 1 littéral)")
                                          << true;
        QTest::newRow("a row both 1 and 0") << QStringLiteral(".i 2\n.o 1\n.type fr\n11 1\n1- 0\n.e\n") << 5
                                            << QStringLiteral("0001") << QString() << false;
        QTest::newRow("bad input character") << QStringLiteral(".i 2\n.o 1\n\n1x 1\n") << 4 << QStringLiteral("0001")
                                             << QString() << false;
    }

    void opensAPlaFile()
    {
        QFETCH(QString, text);
        QFETCH(int, faultyLine);
        QFETCH(QString, column);
        QFETCH(QString, firstForm);
        QFETCH(bool, programResult);
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("design.pla"));
        QVERIFY(WriteText(path, text));
        OpenThroughTheButton(path);
        QCOMPARE(QString::fromStdString(Analysis().Column()), column);
        if (faultyLine == 0) {
            QCOMPARE(Analysis().MessageLabel()->text(), QString());
            QCOMPARE(FormLines().first(), firstForm);
            // The program's result only where its notation writes the function.
            QCOMPARE(FormLines().size(), programResult ? 3 : 2);
        } else {
            const PlaRead read = ReadPla(text.toStdString());
            QCOMPARE(read.line, faultyLine);
            QCOMPARE(Analysis().MessageLabel()->text(),
                     QStringLiteral("« design.pla », ligne %1 : %2")
                         .arg(faultyLine)
                         .arg(QString::fromStdU16String(read.reason)));
        }
    }

    void aFileThatCannotBeReadIsNamed()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        QTemporaryDir folder;
        QVERIFY(!Analysis().OpenPla(folder.filePath(QStringLiteral("missing.pla"))));
        QCOMPARE(Analysis().MessageLabel()->text(), QStringLiteral("Impossible de lire « missing.pla »."));
        Analysis().SetOpenDialog([] { return QString(); });  // cancelled: nothing happens
        QTest::mouseClick(Analysis().OpenPlaButton(), Qt::LeftButton);
        QCOMPARE(Analysis().Column(), std::string("0001"));
    }

    // The saved cover reads back equal to the shown design on its care rows:
    // every 1 is covered and no 0 is, for each output, the first one as
    // edited in the window.
    void savedPlaReadsBackEqualOnTheCareRows()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        QTemporaryDir folder;
        const QString in = folder.filePath(QStringLiteral("adder.pla"));
        QVERIFY(WriteText(in, QString::fromUtf8(Adder)));
        QVERIFY(Analysis().OpenPla(in));
        Analysis().PasteLine()->setText(QStringLiteral("0110000x"));  // S with a don't-care
        QTest::keyClick(Analysis().PasteLine(), Qt::Key_Return);
        const QString out = folder.filePath(QStringLiteral("cover.pla"));
        Analysis().SetSaveDialog([out](const QString& filters) {
            return filters.contains(QStringLiteral("(*.pla)")) ? out : QString();
        });
        QTest::mouseClick(Analysis().SaveButton(), Qt::LeftButton);
        const QByteArray bytes = ReadBytes(out);
        QVERIFY(bytes.contains(".ilb a b cin\n.ob S Cout\n.type f\n"));
        const PlaRead back = ReadPla(bytes.toStdString());
        QVERIFY(back.end == PlaReadEnd::Read);
        const PlaRead original = ReadPla(Adder);
        QCOMPARE(back.design.outputs.size(), std::size_t{2});
        const std::vector<TruthFunction> shown = {*TruthFunction::FromColumn("0110000x"),
                                                  original.design.outputs[1].function};
        for (std::size_t o = 0; o < 2; ++o) {
            const TruthFunction& f = shown[o];
            const RowSet written = back.design.outputs[o].function.Ones();
            QVERIFY((f.Ones() - written).Count() == 0);                     // every 1 covered
            QVERIFY(((written & f.CareRows()) - f.Ones()).Count() == 0);    // no 0 covered
        }
    }

    // The « Couverture commune » view lists the opened design's shared
    // terms; the map marks the loops of the chosen output's minimal sum
    // that another output takes too (a.b of X = a.b + c and Y = a.b + /c),
    // and none on the product's loops.
    void sharedLoopsAreMarkedOnTheMap()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B")));
        AnalysisWindow& w = Analysis();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("both.pla"));
        QVERIFY(WriteText(path, QStringLiteral(".i 3\n.o 2\n.ilb a b c\n.ob X Y\n11- 11\n--1 10\n--0 01\n.e\n")));
        QVERIFY(w.OpenPla(path));
        int index = -1;
        for (int i = 0; i < w.Views()->count(); ++i) {
            if (w.Views()->tabText(i) == QStringLiteral("Couverture commune")) index = i;
        }
        QVERIFY(index >= 0);
        auto* view = qobject_cast<SharedCoverView*>(w.Views()->widget(index));
        QVERIFY(view);
        QVERIFY(w.Map()->MarkedLoops().empty());  // the view is not shown: nothing searched
        w.ShowView(index);
        QVERIFY(QTest::qWaitFor([view] { return !view->Pending(); }, 5000));
        QCOMPARE(view->Heading()->text(), QStringLiteral("Couverture commune : 3 termes, 4 littéraux"));
        QCOMPARE(w.Forms().sum.terms.size(), std::size_t{2});  // a.b, then c
        QCOMPARE(w.Map()->MarkedLoops(), std::vector<int>{0});
        QCOMPARE(w.TermText(0), QStringLiteral("Terme : a.b (partagé avec d'autres sorties)"));
        QCOMPARE(w.TermText(1), QStringLiteral("Terme : c"));
        QTest::mouseClick(w.ProductButton(), Qt::LeftButton);
        QVERIFY(w.Map()->MarkedLoops().empty());
        QTest::mouseClick(w.SumButton(), Qt::LeftButton);
        QCOMPARE(w.Map()->MarkedLoops(), std::vector<int>{0});
        // An edit that leaves X nothing to share takes the mark away.
        w.PasteLine()->setText(QStringLiteral("01010101"));  // X = c
        QTest::keyClick(w.PasteLine(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([view] { return !view->Pending(); }, 5000));
        QVERIFY(w.Map()->MarkedLoops().empty());
    }

    // A search that runs past 200 ms shows its time and « Arrêter »; the
    // button ends it with the best forms found, marked not proven, right on
    // every row.
    void stopKeepsTheBestFormsNotProven()
    {
        QVERIFY(SolveAndAnalyse(QStringLiteral("X=A.B.C.D.E.F.G.H")));
        AnalysisWindow& w = Analysis();
        QVERIFY(QTest::qWaitFor([&w] { return !w.FormsPending(); }));
        QVERIFY(!w.StopButton()->isVisible() && !w.SearchProgressLabel()->isVisible());  // a quick search
        w.PasteLine()->setText(HardColumn());
        QTest::keyClick(w.PasteLine(), Qt::Key_Return);
        QVERIFY(w.FormsPending());
        QVERIFY(!w.StopButton()->isVisible());  // not before 200 ms
        QVERIFY(QTest::qWaitFor([&w] { return w.StopButton()->isVisible(); }, 2000));
        QVERIFY(w.SearchProgressLabel()->isVisible());
        QVERIFY(QRegularExpression(QStringLiteral("^Recherche : \\d+,\\d s$"))
                    .match(w.SearchProgressLabel()->text())
                    .hasMatch());
        QTest::mouseClick(w.StopButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&w] { return !w.FormsPending(); }, 2000));
        QVERIFY(!w.StopButton()->isVisible() && !w.SearchProgressLabel()->isVisible());
        // The saved text keeps the lines whole.
        QTemporaryDir folder;
        QVERIFY(w.SaveTo(folder.filePath(QStringLiteral("forms.txt"))));
        const QString product = QString::fromUtf8(ReadBytes(folder.filePath(QStringLiteral("forms.txt"))))
                                    .split(u'\n')
                                    .filter(QStringLiteral("Produit minimal : "))
                                    .join(QString());
        QVERIFY2(QRegularExpression(QStringLiteral("\\) \\(minimalité non prouvée, au moins \\d+ termes\\)   \\(\\d+ termes, "))
                     .match(product)
                     .hasMatch(),
                 qPrintable(product));
        const TruthFunction f = *TruthFunction::FromColumn(HardColumn().toStdString());
        QCOMPARE(w.Forms().product.TrueRows(8), f.Ones());
        QCOMPARE(w.Forms().sum.TrueRows(8), f.Ones());
    }
};

QTEST_MAIN(AnalysisPlaTest)
#include "analysis_pla_test.moc"
