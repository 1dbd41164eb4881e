// SPDX-License-Identifier: MIT
// The « Couverture commune » view driven alone: the shared terms of named
// designs as the command line lists them, the chosen output's terms in bold
// and those it shares with other outputs, the search only while shown.
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "shared_cover_view.h"

using namespace kalvorin;

namespace {

// Each column gives one character per truth-table row, the first input being the most significant
// bit: over a, b, "0001" is 1 at row 3 only, so a.b. The result of FromColumn is dereferenced
// unchecked, so a column must be one it accepts.
Design MakeDesign(const std::vector<std::u16string>& inputs,
                  const std::vector<std::pair<std::u16string, std::string>>& outputs)
{
    Design design;
    design.inputs = inputs;
    for (const auto& [name, column] : outputs) design.outputs.push_back({name, *TruthFunction::FromColumn(column)});
    return design;
}

QStringList Lines(const QListWidget& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines.append(list.item(i)->text());
    return lines;
}

// Keeps the list's order, so comparing its result checks where the bold lines stand as well as
// which they are.
QStringList BoldLines(const QListWidget& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->font().bold()) lines.append(list.item(i)->text());
    }
    return lines;
}

}  // namespace

// Lets a Design travel through addColumn and QFETCH. The macro must stay at global scope, hence
// its place after the unnamed namespace.
Q_DECLARE_METATYPE(Design)

class SharedCoverViewTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot first, then calls listsTheSharedTerms once for each row added here.
    void listsTheSharedTerms_data()
    {
        QTest::addColumn<Design>("design");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("bold");
        QTest::addColumn<int>("shared");
        // The full adder shares no term: its sum's four minterms, its
        // carry's three pairs.
        const Design adder = MakeDesign({u"a", u"b", u"cin"}, {{u"S", "01101001"}, {u"Cout", "00010111"}});
        const QStringList adderLines = {QStringLiteral("/a./b.cin : S"), QStringLiteral("/a.b./cin : S"),
                                        QStringLiteral("a./b./cin : S"), QStringLiteral("a.b.cin : S"),
                                        QStringLiteral("a.b : Cout"),    QStringLiteral("a.cin : Cout"),
                                        QStringLiteral("b.cin : Cout")};
        // 18 literals are four minterms of three (12) plus three pairs of two (6). The first four
        // lines are S's, the rest Cout's, which is how mid() splits them.
        QTest::newRow("full adder, S") << adder << 0 << QStringLiteral("Couverture commune : 7 termes, 18 littéraux")
                                       << adderLines << adderLines.mid(0, 4) << 0;
        QTest::newRow("full adder, Cout") << adder << 1
                                          << QStringLiteral("Couverture commune : 7 termes, 18 littéraux")
                                          << adderLines << adderLines.mid(4) << 0;
        // X = a.b + c and Y = a.b + /c take a.b together.
        const Design both = MakeDesign({u"a", u"b", u"c"}, {{u"X", "01010111"}, {u"Y", "10101011"}});
        // A shared term takes one line naming both its outputs, and counts once in the heading:
        // a.b, /c and c make 3 terms and 2 + 1 + 1 = 4 literals.
        const QStringList bothLines = {QStringLiteral("a.b : X, Y"), QStringLiteral("/c : Y"),
                                       QStringLiteral("c : X")};
        QTest::newRow("a.b shared, X") << both << 0 << QStringLiteral("Couverture commune : 3 termes, 4 littéraux")
                                       << bothLines << QStringList{bothLines[0], bothLines[2]} << 1;
        QTest::newRow("a.b shared, Y") << both << 1 << QStringLiteral("Couverture commune : 3 termes, 4 littéraux")
                                       << bothLines << QStringList{bothLines[0], bothLines[1]} << 1;
    }

    void listsTheSharedTerms()
    {
        QFETCH(Design, design);
        QFETCH(int, chosen);
        QFETCH(QString, heading);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, bold);
        QFETCH(int, shared);
        SharedCoverView view;
        view.show();
        view.ShowDesign(design, chosen);
        // Checked before control returns to the event loop, while the placeholder heading still
        // stands. The wait that follows then runs the loop until the cover is in, for 5 seconds at
        // most.
        QVERIFY(view.Pending());
        QCOMPARE(view.Heading()->text(), QStringLiteral("Couverture commune : en cours de calcul…"));
        QVERIFY(QTest::qWaitFor([&view] { return !view.Pending(); }, 5000));
        QCOMPARE(view.Heading()->text(), heading);
        QCOMPARE(Lines(*view.Terms()), lines);
        QCOMPARE(BoldLines(*view.Terms()), bold);
        QCOMPARE(static_cast<int>(view.SharedTermsOfChosen().size()), shared);
        for (const Cube& term : view.SharedTermsOfChosen()) {
            // Each is one of the chosen output's terms that two outputs take.
            int takers = 0;
            // outputTerms holds, for each output, indices into the cover's terms. Each match adds
            // 1: a.b is found once under X and once under Y, so takers is 2. The adder's rows
            // never enter this loop, their shared list being empty.
            for (const std::vector<int>& terms : view.Cover().cover.outputTerms) {
                for (int t : terms) takers += view.Cover().cover.terms[t] == term;
            }
            QVERIFY(takers >= 2);
        }
    }

    // Hidden, the view searches nothing; shown, it finds the cover.
    void searchesOnlyWhileShown()
    {
        SharedCoverView view;
        view.ShowDesign(MakeDesign({u"a", u"b"}, {{u"P", "0001"}, {u"Q", "0111"}}), 0);
        // Runs the event loop for a while, so that a search started by the hidden view would have
        // time to finish and fail the next check.
        QTest::qWait(100);
        QVERIFY(view.Pending());
        view.show();
        QVERIFY(QTest::qWaitFor([&view] { return !view.Pending(); }, 5000));
        // P's a.b lies inside both of Q's terms, yet Q takes a and b, not a.b, so no term is
        // shared.
        QCOMPARE(Lines(*view.Terms()), (QStringList{QStringLiteral("a.b : P"), QStringLiteral("a : Q"),
                                                    QStringLiteral("b : Q")}));
        QCOMPARE(view.Legend()->text(), QStringLiteral("En gras : les termes de P, dont 0 partagé."));
        // A second Design built with equal contents: the cover is kept by value, not by object.
        view.ShowDesign(MakeDesign({u"a", u"b"}, {{u"P", "0001"}, {u"Q", "0111"}}), 0);
        QVERIFY(!view.Pending());  // the same design keeps its cover
        // Only the chosen output differs, which is enough to make the view pending again, so the
        // bold lines are read after a new wait.
        view.ShowDesign(MakeDesign({u"a", u"b"}, {{u"P", "0001"}, {u"Q", "0111"}}), 1);
        QVERIFY(view.Pending());
        QVERIFY(QTest::qWaitFor([&view] { return !view.Pending(); }, 5000));
        QCOMPARE(BoldLines(*view.Terms()), (QStringList{QStringLiteral("a : Q"), QStringLiteral("b : Q")}));
    }
};

// The .moc include has to follow because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(SharedCoverViewTest)
#include "shared_cover_view_test.moc"
