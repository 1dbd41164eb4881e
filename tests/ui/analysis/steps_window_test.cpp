// SPDX-License-Identifier: MIT
// The « Étapes » view in the analysis window after a real run: a tab of the
// views beside the map, derived once shown, following the column and the
// form choice, and its selections drawn as the map's loops.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "analysis_window.h"
#include "main_window.h"
#include "results_window.h"
#include "steps_view.h"
#include "window_test_support.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

Cube CubeOf(const char* text)
{
    const int n = static_cast<int>(std::char_traits<char>::length(text));
    Cube cube;
    for (int i = 0; i < n; ++i) {
        const int bit = 1 << (n - 1 - i);
        if (text[i] == '-') continue;
        cube.fixed |= bit;
        if (text[i] == '1') cube.values |= bit;
    }
    return cube;
}

}  // namespace

class StepsWindowTest : public WindowsTest {
    Q_OBJECT

private:
    // Σm(0,1,2,5,6,7) of a, b, c: a cyclic core and two minimal sums.
    bool AnalyseCyclicCore() const
    {
        TypeInput(Main(), QStringLiteral("X=(/A./B)+(A.C)+(B./C)"));
        QTest::keyClick(Main().InputLine(), Qt::Key_Return);
        if (!QTest::qWaitForWindowActive(&Results())) return false;
        QTest::keyClick(Results().Listing(), Qt::Key_F3);
        return QTest::qWaitForWindowActive(&Analysis());
    }

    int StepsTab() const
    {
        for (int i = 0; i < Analysis().Views()->count(); ++i)
            if (Analysis().Views()->tabText(i) == QStringLiteral("Étapes")) return i;
        return -1;
    }

    void SetUpWindows() override
    {
        Main().SetErrorBoxDialog([](const QString& message) { QFAIL(qPrintable(message)); });
    }

private slots:
    // A tab beside the map, not shown at first, and derived only once shown.
    void aViewBesideTheMap()
    {
        QVERIFY(AnalyseCyclicCore());
        AnalysisWindow& w = Analysis();
        const int tab = StepsTab();
        QVERIFY(tab >= 0);
        StepsView* steps = w.Steps();
        QCOMPARE(w.Views()->widget(tab), steps);
        QCOMPARE(w.ShownView(), -1);
        QVERIFY(!steps->Side());
        w.ShowView(tab);
        QVERIFY(steps->isVisible());
        QVERIFY(steps->Side());
        QCOMPARE(steps->Heading()->text(),
                 QStringLiteral("Somme minimale de X par la méthode de Quine–McCluskey"));
        QCOMPARE(steps->SolutionsList()->count(), 2);
    }

    // The column's edits and the form choice are followed.
    void followsTheFunctionAndTheFormChoice()
    {
        QVERIFY(AnalyseCyclicCore());
        AnalysisWindow& w = Analysis();
        w.ShowView(StepsTab());
        StepsView& steps = *w.Steps();
        QCOMPARE(steps.GroupsTable()->rowCount(), 6);

        w.PasteLine()->setText(QStringLiteral("11100110"));
        QTest::mouseClick(w.ApplyButton(), Qt::LeftButton);
        QCOMPARE(w.Column(), std::string("11100110"));
        QCOMPARE(steps.GroupsTable()->rowCount(), 5);

        QTest::mouseClick(w.ProductButton(), Qt::LeftButton);
        QVERIFY(steps.Heading()->text().startsWith(QStringLiteral("Produit minimal de X")));
        QCOMPARE(steps.GroupsTable()->rowCount(), 3);  // the zeros 3, 4 and 7
    }

    // A prime's loop thickens (added when the form has none like it), a
    // solution's terms become the loops, and leaving the view brings the
    // form's loops back.
    void selectionsDrawTheLoops()
    {
        QVERIFY(AnalyseCyclicCore());
        AnalysisWindow& w = Analysis();
        w.ShowView(StepsTab());
        StepsView& steps = *w.Steps();
        const std::vector<Cube> form = w.Forms().sum.terms;
        QCOMPARE(w.Map()->Content().loops, form);

        steps.SelectPrime(1);  // P2 = 0-0, in no loop of P1+P4+P6
        QCOMPARE(w.Map()->Content().loops.size(), form.size() + 1);
        QCOMPARE(w.Map()->Content().loops.back(), CubeOf("0-0"));
        QCOMPARE(w.Map()->HighlightedLoop(), static_cast<int>(form.size()));
        QCOMPARE(w.TermText(static_cast<int>(form.size())), QStringLiteral("Terme : /a./c"));  // its tooltip

        steps.SelectSolution(1);  // P2+P3+P5
        QCOMPARE(w.Map()->Content().loops, (std::vector<Cube>{CubeOf("0-0"), CubeOf("11-"), CubeOf("-01")}));
        QCOMPARE(w.TermText(2), QStringLiteral("Terme : /b.c"));

        w.ShowView(-1);
        QCOMPARE(w.Map()->Content().loops, form);
    }

    // The marks of the loops an output shares come back with the form's
    // loops: X = a./c + b.c (a.b the consensus, a prime of no minimal sum)
    // shares a./c with Y.
    void sharedMarksComeBack()
    {
        QVERIFY(AnalyseCyclicCore());
        AnalysisWindow& w = Analysis();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("x_y.pla"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(".i 3\n.o 2\n.ilb a b c\n.ob X Y\n1-0 11\n-11 10\n.e\n");
        file.close();
        QVERIFY(w.OpenPla(path));
        int shared = -1;
        for (int i = 0; i < w.Views()->count(); ++i)
            if (w.Views()->tabText(i) == QStringLiteral("Couverture commune")) shared = i;
        QVERIFY(shared >= 0);
        w.ShowView(shared);
        QTRY_VERIFY(!w.Map()->MarkedLoops().empty());
        const std::vector<int> marks = w.Map()->MarkedLoops();

        w.ShowView(StepsTab());
        StepsView& steps = *w.Steps();
        QCOMPARE(steps.PrimesTable()->rowCount(), 3);
        int consensus = -1;
        for (int p = 0; p < 3; ++p)
            if (steps.PrimesTable()->item(p, 1)->text() == QStringLiteral("11-")) consensus = p;
        steps.SelectPrime(consensus);
        QCOMPARE(w.Map()->Content().loops.back(), CubeOf("11-"));
        steps.SelectPrime(-1);
        QCOMPARE(w.Map()->Content().loops, w.Forms().sum.terms);
        QCOMPARE(w.Map()->MarkedLoops(), marks);
    }
};

QTEST_MAIN(StepsWindowTest)
#include "steps_window_test.moc"
