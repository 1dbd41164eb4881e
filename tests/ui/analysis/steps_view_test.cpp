// SPDX-License-Identifier: MIT
// The « Étapes » view on its own: its tables for textbook functions (the
// chart with a cyclic core, a function with essential primes and two
// minimal sums), the side it follows, what a selection does to a map's
// loops, its exports, and the derivation done only once it is shown.
#include <memory>
#include <set>

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "derivation.h"
#include "karnaugh_map.h"
#include "steps_map_link.h"
#include "steps_view.h"

using namespace kalvorin;

Q_DECLARE_METATYPE(kalvorin::Cube)

namespace {

QString Q(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<std::u16string> Names(const QString& letters)
{
    std::vector<std::u16string> names;
    for (QChar c : letters) names.push_back(QString(c).toStdU16String());
    return names;
}

// A cube from the tables' notation: "0-1" over a, b, c.
Cube CubeOf(const QString& text)
{
    const int n = static_cast<int>(text.size());
    Cube cube;
    for (int i = 0; i < n; ++i) {
        const int bit = 1 << (n - 1 - i);
        if (text[i] == u'-') continue;
        cube.fixed |= bit;
        if (text[i] == u'1') cube.values |= bit;
    }
    return cube;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QStringList ColumnTexts(const QTableWidget& table, int column)
{
    QStringList texts;
    for (int line = 0; line < table.rowCount(); ++line)
        texts.append(table.item(line, column) ? table.item(line, column)->text() : QString());
    return texts;
}

int CellsWith(const QTableWidget& table, const QString& mark)
{
    int count = 0;
    for (int line = 0; line < table.rowCount(); ++line)
        for (int c = 0; c < table.columnCount(); ++c)
            if (table.item(line, c) && table.item(line, c)->text() == mark) ++count;
    return count;
}

QStringList ListTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts.append(list.item(i)->text());
    return texts;
}

QString Binary(int row, int variables)
{
    QString text;
    for (int i = variables - 1; i >= 0; --i) text += (row >> i) & 1 ? u'1' : u'0';
    return text;
}

}  // namespace

class StepsViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StepsView> Shown(const std::string& column, bool product = false,
                                     const QString& letters = QString()) const
    {
        auto view = std::make_unique<StepsView>();
        view->resize(720, 900);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get())) return nullptr;
        int n = 0;
        while ((std::size_t{1} << n) < column.size()) ++n;
        view->SetFunction(Names(letters.isEmpty() ? QStringLiteral("abcdefgh").left(n) : letters), u"X",
                          column, product);
        return view;
    }

private slots:
    void initTestCase() { qRegisterMetaType<kalvorin::Cube>(); }

    void tablesOfTextbookFunctions_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("primes");
        QTest::addColumn<QStringList>("essentials");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QStringList>("solutions");
        QTest::addColumn<QString>("reductions");
        // Σm(0,1,2,5,6,7): six primes, each row covered twice, a cyclic core
        // that Petrick's method settles two ways.
        QTest::newRow("cyclic core") << "11100111" << QStringList{"00-", "0-0", "11-", "1-1", "-01", "-10"}
                                     << QStringList{} << 1 << QStringList{"P1+P4+P6", "P2+P3+P5"}
                                     << "Méthode de Petrick";
        // Σm(0,2,3,5,7,8,10,11,13,15): /b./d and b.d are essential, then
        // /b.c or c.d, one dominating the other.
        QTest::newRow("two minimal sums")
            << "1011010110110101" << QStringList{"-01-", "-0-0", "-1-1", "--11"} << QStringList{"P2", "P3"}
            << 2 << QStringList{"P1+P2+P3", "P2+P3+P4"} << "P4 est dominé par P1";
    }

    // The published derivations: grouping with binary forms, the rounds of
    // merges, the primes, the chart's marks and essential lines, the
    // reductions and every minimal sum, the forms' one marked.
    void tablesOfTextbookFunctions()
    {
        QFETCH(QString, column);
        QFETCH(QStringList, primes);
        QFETCH(QStringList, essentials);
        QFETCH(int, rounds);
        QFETCH(QStringList, solutions);
        QFETCH(QString, reductions);
        const auto view = Shown(column.toStdString());
        QVERIFY(view && view->Side());
        const int n = static_cast<int>(primes.front().size());

        const QTableWidget& groups = *view->GroupsTable();
        QCOMPARE(groups.rowCount(), static_cast<int>(column.count(u'1')));
        for (int line = 0; line < groups.rowCount(); ++line) {
            const int row = groups.item(line, 1)->text().toInt();
            QCOMPARE(column[row], u'1');
            QCOMPARE(groups.item(line, 2)->text(), Binary(row, n));
        }
        QCOMPARE(CellsWith(groups, QStringLiteral("✓")), groups.rowCount());  // every row merges here
        // The terms never ticked, in any round, are the primes, named in turn.
        QCOMPARE(static_cast<int>(view->MergeTables().size()), rounds);
        QStringList named;
        for (const QTableWidget* round : view->MergeTables())
            for (const QString& mark : ColumnTexts(*round, 4))
                if (mark != QStringLiteral("✓")) named.append(mark);
        QCOMPARE(named.size(), primes.size());
        QCOMPARE(std::set<QString>(named.begin(), named.end()).size(),
                 static_cast<std::size_t>(primes.size()));

        QCOMPARE(ColumnTexts(*view->PrimesTable(), 1), primes);
        QCOMPARE(ColumnTexts(*view->PrimesTable(), 0).front(), QStringLiteral("P1"));

        // A mark per prime and row of ones it covers, ⊗ where it alone does.
        const QTableWidget& chart = *view->ChartTable();
        int incidences = 0;
        int alone = 0;
        for (int row = 0; row < static_cast<int>(column.size()); ++row) {
            if (column[row] != u'1') continue;
            int covering = 0;
            for (const QString& prime : primes) covering += CubeOf(prime).Contains(row) ? 1 : 0;
            incidences += covering;
            alone += covering == 1 ? 1 : 0;
        }
        QCOMPARE(CellsWith(chart, QStringLiteral("×")) + CellsWith(chart, QStringLiteral("⊗")), incidences);
        QCOMPARE(CellsWith(chart, QStringLiteral("⊗")), alone);
        QStringList starred;
        for (const QString& name : ColumnTexts(chart, 0))
            if (name.endsWith(QStringLiteral(" *"))) starred.append(name.chopped(2));
        QCOMPARE(starred, essentials);
        // The rows the essentials cover are ticked in the heading.
        RowSet covered;
        for (const QString& name : essentials) covered |= CubeOf(primes[name.mid(1).toInt() - 1]).Rows(n);
        int ticked = 0;
        for (int c = 2; c < chart.columnCount(); ++c) {
            const QString heading = chart.horizontalHeaderItem(c)->text();
            const int row = QString(heading).remove(QStringLiteral("✓")).toInt();
            QCOMPARE(heading.endsWith(QStringLiteral("✓")), covered.Test(row) && column[row] == u'1');
            ticked += heading.endsWith(QStringLiteral("✓")) ? 1 : 0;
        }
        QCOMPARE(ticked, essentials.isEmpty() ? 0 : 8);  // 0, 2, 5, 7, 8, 10, 13, 15
        QCOMPARE(view->EssentialsLabel()->text().startsWith(QStringLiteral("Aucun impliquant essentiel")),
                 essentials.isEmpty());
        QVERIFY2(view->ReductionsLabel()->text().contains(reductions),
                 qPrintable(view->ReductionsLabel()->text()));

        // Every minimal sum; the one "Somme minimale" prints is marked.
        const QStringList lines = ListTexts(*view->SolutionsList());
        QCOMPARE(lines.size(), solutions.size());
        QVERIFY(view->SolutionsLabel()->text().endsWith(QStringLiteral(" : %1").arg(solutions.size())));
        const std::u16string shownForm =
            FormText(u"X", QStringLiteral("abcd").left(n).toStdU16String(),
                     MinimalFormFinder().Find(*TruthFunction::FromColumn(column.toStdString())).sum);
        int marked = 0;
        for (int k = 0; k < lines.size(); ++k) {
            QVERIFY2(lines[k].startsWith(QStringLiteral("%1. %2   X=").arg(k + 1).arg(solutions[k])),
                     qPrintable(lines[k]));
            if (!lines[k].endsWith(QStringLiteral("(celle de « Somme minimale »)"))) continue;
            ++marked;
            QVERIFY2(lines[k].contains(Q(shownForm) + QStringLiteral("   (")), qPrintable(lines[k]));
        }
        QCOMPARE(marked, 1);
    }

    // The form choice gives the side: the product is derived on the zeros.
    void followsTheSide()
    {
        const auto view = Shown("11100111");
        QVERIFY(view);
        QVERIFY(view->Heading()->text().startsWith(QStringLiteral("Somme minimale de X")));
        view->SetFunction(Names(QStringLiteral("abc")), u"X", "11100111", true);
        QCOMPARE(view->Heading()->text(),
                 QStringLiteral("Produit minimal de X par la méthode de Quine–McCluskey"));
        QVERIFY(view->SolutionsLabel()->text().contains(QStringLiteral("Produits minimaux")));
        // The zeros 3 and 4: two rows, no merge, each its own essential prime.
        QCOMPARE(view->GroupsTable()->rowCount(), 2);
        QCOMPARE(ColumnTexts(*view->PrimesTable(), 1), (QStringList{"011", "100"}));
        QCOMPARE(CellsWith(*view->ChartTable(), QStringLiteral("⊗")), 2);
        const std::u16string product =
            FormText(u"X", u"abc", MinimalFormFinder().Find(*TruthFunction::FromColumn("11100111")).product);
        QCOMPARE(ListTexts(*view->SolutionsList()),
                 QStringList{QStringLiteral("1. P1.P2   ") + Q(product) +
                             QStringLiteral("   (celle de « Produit minimal »)")});
    }

    // Inputs with longer names are lettered a, b, c… and a line says so.
    void lettersLongNames()
    {
        auto view = std::make_unique<StepsView>();
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->SetFunction({u"x1", u"x2"}, u"S", "0110", false);
        QCOMPARE(view->Letters(), std::u16string(u"ab"));
        bool legend = false;
        for (const QLabel* label : view->findChildren<QLabel*>())
            legend =
                legend || (label->isVisible() &&
                           label->text() ==
                               QStringLiteral("Dans les étapes, les entrées sont nommées a = x1, b = x2."));
        QVERIFY(legend);
        QCOMPARE(view->PrimesTable()->item(0, 2)->text(), QStringLiteral("/a.b"));
    }

    // A prime selected in the primes' table or in the chart shows its loop,
    // added when the form has none like it; a solution's terms become the
    // loops; leaving the view gives the form's loops back.
    void selectionDrawsLoops()
    {
        const std::string column = "11100111";
        const auto view = Shown(column);
        QVERIFY(view);
        const MinimalForms forms = MinimalFormFinder().Find(*TruthFunction::FromColumn(column));
        KarnaughMap map;
        map.resize(300, 300);
        const auto formContent = [&] { return MapContent{"abc", column, forms.sum.terms, false, {}}; };
        map.SetContent(formContent());
        LinkStepsToMap(*view, map, formContent);
        QSignalSpy primes(view.get(), &StepsView::PrimeSelected);
        QSignalSpy cleared(view.get(), &StepsView::SelectionCleared);

        // P2 = 0-0 is in no loop of the sum shown (P1+P4+P6): added, thicker.
        view->SelectPrime(1);
        QCOMPARE(primes.count(), 1);
        QCOMPARE(primes.front().front().value<Cube>(), CubeOf(QStringLiteral("0-0")));
        QCOMPARE(map.Content().loops.size(), forms.sum.terms.size() + 1);
        QCOMPARE(map.Content().loops.back(), CubeOf(QStringLiteral("0-0")));
        QCOMPARE(map.HighlightedLoop(), static_cast<int>(forms.sum.terms.size()));

        // P4 = 1-1 is one of them: the loops stay, that one thicker.
        const QTableWidget& chart = *view->ChartTable();
        QTest::mouseClick(chart.viewport(), Qt::LeftButton, {},
                          chart.visualItemRect(chart.item(3, 0)).center());
        QCOMPARE(view->SelectedPrime(), 3);
        QCOMPARE(map.Content().loops, forms.sum.terms);
        QCOMPARE(map.Content().loops[map.HighlightedLoop()], CubeOf(QStringLiteral("1-1")));
        QVERIFY(view->PrimesTable()->selectedItems().isEmpty());

        // The second minimal sum, P2+P3+P5.
        view->SelectSolution(1);
        QCOMPARE(map.Content().loops, (std::vector<Cube>{CubeOf("0-0"), CubeOf("11-"), CubeOf("-01")}));
        QCOMPARE(map.HighlightedLoop(), -1);
        QCOMPARE(view->SelectedPrime(), -1);
        QCOMPARE(cleared.count(), 0);

        view->hide();
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(map.Content().loops, forms.sum.terms);
        QCOMPARE(view->SelectedSolution(), -1);
    }

    // The files hold what the command line prints for the same side.
    void exportsWriteTheDerivation_data()
    {
        QTest::addColumn<bool>("latex");
        QTest::addColumn<bool>("product");
        QTest::newRow("text, sum") << false << false;
        QTest::newRow("LaTeX, sum") << true << false;
        QTest::newRow("LaTeX, product") << true << true;
    }

    void exportsWriteTheDerivation()
    {
        QFETCH(bool, latex);
        QFETCH(bool, product);
        const std::string column = "1011010110110101";
        const auto view = Shown(column, product);
        QVERIFY(view);
        const Derivation d = DerivationFinder().Derive(*TruthFunction::FromColumn(column));
        const DerivationSide& side = product ? d.product : d.sum;
        const QString expected =
            Q(latex ? DerivationLatex(side, u"X", u"abcd") : DerivationText(side, u"X", u"abcd"));
        QTemporaryDir dir;
        QString asked;
        view->SetSaveDialog([&](const QString& filter) {
            asked = filter;
            return dir.filePath(QStringLiteral("etapes"));  // no suffix: the filter's is added
        });
        QTest::mouseClick(latex ? view->LatexButton() : view->TextButton(), Qt::LeftButton);
        const QString path =
            dir.filePath(latex ? QStringLiteral("etapes.tex") : QStringLiteral("etapes.txt"));
        QCOMPARE(asked, latex ? QStringLiteral("Étapes en LaTeX (*.tex)")
                              : QStringLiteral("Étapes en texte (*.txt)"));
        QCOMPARE(ReadText(path), expected);

        const QString nowhere = dir.filePath(QStringLiteral("absent/etapes.txt"));
        QCOMPARE(view->Export(nowhere, latex ? StepsExport::Latex : StepsExport::Text),
                 QStringLiteral("Impossible d'écrire dans %1.").arg(nowhere));
    }

    // Past MaxListedSolutions minimal sums, the first ones are listed and the
    // heading gives their number.
    void listsUpToTheCap()
    {
        // A random function of 6 variables with a third of don't-cares and
        // more than a hundred minimal sums.
        const std::string column = "xx0xx00x00x0010101x01xx001xxx0011x1011010111000111x10xxx0xxxx101";
        const auto view = Shown(column);
        QVERIFY(view && view->Side());
        const std::uint64_t count = view->Side()->solutionCount;
        QVERIFY(count > MaxListedSolutions);
        QCOMPARE(view->SolutionsList()->count(), MaxListedSolutions);
        QVERIFY2(view->SolutionsLabel()->text().endsWith(
                     QStringLiteral(" : %1, dont les %2 premières").arg(count).arg(MaxListedSolutions)),
                 qPrintable(view->SolutionsLabel()->text()));
        QCOMPARE(view->SolutionsList()->item(64 - 1)->text().left(4), QStringLiteral("64. "));
    }

    // Nothing is derived for a hidden view; it is when shown.
    void derivesOnlyWhenShown()
    {
        StepsView view;
        view.SetFunction(Names(QStringLiteral("abc")), u"X", "11100111", false);
        QVERIFY(!view.Side());
        QCOMPARE(view.GroupsTable()->rowCount(), 0);
        QVERIFY(!view.LatexButton()->isEnabled());
        QCOMPARE(view.Export(QStringLiteral("x.txt"), StepsExport::Text).isEmpty(), false);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.Side());
        QCOMPARE(view.GroupsTable()->rowCount(), 6);
        QVERIFY(view.LatexButton()->isEnabled());
    }

    // Past 6 variables the derivation runs on a thread of its own; the
    // chart of 8 variables scrolls across.
    void eightVariablesInTheBackground()
    {
        std::string column;
        std::uint32_t seed = 12345;  // a random function: ones, zeros, an eighth don't-cares
        for (int row = 0; row < 256; ++row) {
            seed = (seed * 1103515245u + 12345u) % (1u << 31);
            column += (seed >> 20) % 8 == 0 ? 'x' : (seed >> 16) & 1 ? '1' : '0';
        }
        const auto view = Shown(column);
        QVERIFY(view);
        QVERIFY(view->Pending());
        QVERIFY(!view->Side());
        // The side chosen meanwhile is shown once derived.
        view->SetFunction(Names(QStringLiteral("abcdefgh")), u"X", column, true);
        QVERIFY(view->Pending());
        QTRY_VERIFY_WITH_TIMEOUT(view->Side() != nullptr, 10000);
        QCOMPARE(view->Side()->kind, FormKind::ProductOfSums);
        view->SetFunction(Names(QStringLiteral("abcdefgh")), u"X", column, false);
        QVERIFY(!view->Pending());  // the other side of the same derivation
        const Derivation d = DerivationFinder().Derive(*TruthFunction::FromColumn(column));
        QCOMPARE(view->PrimesTable()->rowCount(), static_cast<int>(d.sum.primes.size()));
        QCOMPARE(view->ChartTable()->columnCount(), 2 + d.sum.rowsToCover.Count());
        QCOMPARE(view->SolutionsList()->count(), static_cast<int>(d.sum.solutions.size()));
        QVERIFY(view->ChartTable()->horizontalScrollBar()->maximum() > 0);
    }
};

QTEST_MAIN(StepsViewTest)
#include "steps_view_test.moc"
