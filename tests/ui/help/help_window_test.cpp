// SPDX-License-Identifier: MIT
// The help window: its 24 laid-out lines, that they fit the memo, and Escape.
#include <memory>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "help_window.h"
#include "main_window.h"
#include "program.h"
#include "window_test_support.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

// linesKeptAsWritten puts it before each expected text, while the expected justified lines and
// title already contain it.
const QString Margin = QStringLiteral("  ");

}  // namespace

class HelpWindowTest : public WindowsTest {
    Q_OBJECT

private:
    // Takes one entry per text block. The memo does not wrap, so a block is also one line on
    // screen.
    QStringList HelpLines() const
    {
        QStringList lines;
        for (QTextBlock block = Help().TextBox()->document()->begin(); block.isValid();
             block = block.next()) {
            lines.append(block.text());
        }
        return lines;
    }

private slots:
    void layoutAndTitle()
    {
        const HelpWindow& w = Help();
        QCOMPARE(w.windowTitle(), QStringLiteral("Aide"));
        QCOMPARE(w.size(), QSize(597, 378));
        // Equal minimum and maximum sizes keep the user from resizing the window, which the fixed
        // memo geometry relies on.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.TextBox()->geometry(), QRect(8, 8, 581, 361));
        QVERIFY(w.TextBox()->isReadOnly());
        QCOMPARE(w.TextBox()->lineWrapMode(), QPlainTextEdit::NoWrap);
        // QFontInfo describes the font really in use, not the one asked for. Justifying with
        // blanks lines up only in a fixed pitch.
        QVERIFY(QFontInfo(w.TextBox()->font()).fixedPitch());
        QCOMPARE(HelpLines().size(), 24);
    }

    // The title is centred in 78 columns behind the margin, the underline
    // exactly as long and exactly under it.
    void titleCentredAndUnderlined()
    {
        const QStringList lines = HelpLines();
        // The title has 59 characters: (78 - 59) / 2 gives 9 blanks, rounded down, and the
        // margin's 2 make the 11 seen here.
        QCOMPARE(lines[0],
                 QStringLiteral("           KALVORIN - Version 1.01 - Novembre 2016 - Ateliers Kalvorin"));
        QCOMPARE(lines[1],
                 QStringLiteral("           ==========================================================="));
    }

    void justifiedLines_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        // The blanks needed to reach 78 columns go to the leftmost gaps first. These 11 words hold
        // 62 characters, leaving 16 blanks for 10 gaps: one each, then a second for the first 6.
        QTest::newRow("3")
            << 3 << "  Ce  logiciel  permet  de  tester  des  équations de logique binaire comportant";
        QTest::newRow("4 (maximum of variables)")
            << 4 << "  au  maximum  8  variables.  Les  variables  sont  reconnues  dans l'intervalle";
        QTest::newRow("5")
            << 5 << "  ['A'..'Z','0','1'].  La  fonction  NON  sera  symbolisée  par  le signe '/' ou";
        QTest::newRow("8")
            << 8 << "  Attention  à  bien  séparer  les  termes  de  l'équation  afin  qu'il  n'y  ai";
        QTest::newRow("9")
            << 9 << "  pas  conflit  entre  les  opérateur  (  Ex : X=(a+/b).(/a+b) ). La longueur de";
        QTest::newRow("10 (longest equation)")
            << 10 << "  l'équation  ne  doit  pas  dépasser  60  caractères et aucune variable ne doit";
        QTest::newRow("13")
            << 13 << "  Vous  pouvez  aussi  entrer  une  table  de  vérité dont les variables suivent";
    }

    void justifiedLines()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QCOMPARE(HelpLines()[line], text);
        // The margin's 2 columns plus the 78 justified ones. size() counts UTF-16 units, so an
        // accented letter must be a single one.
        QCOMPARE(HelpLines()[line].size(), 80);
    }

    // Lines that end a paragraph or begin with blanks keep their own spacing.
    void linesKeptAsWritten_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("6, full stop")
            << 6 << "'!' précédent l'équation, une partie de l'équation ou la variable concernée.";
        QTest::newRow("11, full stop") << 11 << "être de la même famille de celle du résultat.";
        QTest::newRow("14, full stop") << 14 << "le signe '=' ( Ex : X=abcd ).";
        // The 28 blanks come on top of the margin, so the dash stands in column 31.
        QTest::newRow("16, colon") << 16 << "Les opérateurs reconnus sont :";
        // The extra blanks after ['+'] bring "pour" under that of the line above.
        QTest::newRow("17, indented") << 17 << QString(28, u' ') + "- ['*','.'] pour la fonction ET";
        QTest::newRow("18, indented") << 18 << QString(28, u' ') + "- ['+']     pour la fonction OU";
        QTest::newRow("19, indented") << 19 << QString(28, u' ') + "- ['/','!'] pour la fonction NON";
        QTest::newRow("21, colon") << 21 << "Les séparateur reconnus sont :";
        QTest::newRow("22, indented")
            << 22 << QString(28, u' ') + "- ['(','[','{'] pour ouvrir un sous-ensemble";
        QTest::newRow("23, indented")
            << 23 << QString(28, u' ') + "- [')',']','}'] pour fermer un sous-ensemble";
        // An empty line still carries the margin, so the text compared is two blanks.
        for (int empty : {2, 7, 12, 15, 20}) {
            QTest::addRow("%d, empty", empty) << empty << QString();
        }
    }

    void linesKeptAsWritten()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QCOMPARE(HelpLines()[line], Margin + text);
    }

    // 80 columns and 24 lines show whole, without scrolling.
    void textFitsTheMemo()
    {
        // The window has to be on screen before the viewport's size and the scroll bars' ranges
        // are read.
        QTest::mouseClick(Main().HelpButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&Help()));
        const QPlainTextEdit& memo = *Help().TextBox();
        const QFontMetrics metrics(memo.font());
        qsizetype widest = 0;
        for (const QString& line : HelpLines()) widest = std::max(widest, line.size());
        QCOMPARE(widest, 80);
        // The document keeps its margin on both sides, hence the doubling, for width and height
        // alike.
        const int margins = 2 * static_cast<int>(memo.document()->documentMargin());
        QVERIFY(metrics.horizontalAdvance(QString(widest, u'M')) + margins <= memo.viewport()->width());
        QVERIFY(24 * metrics.lineSpacing() + margins <= memo.viewport()->height());
        // A maximum of 0 means there is nothing to scroll to, which confirms the computed sizes
        // with the memo's real layout.
        QCOMPARE(memo.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(memo.verticalScrollBar()->maximum(), 0);
    }

    void escapeHidesAndReopensUnchanged()
    {
        // Taken before any key is typed, for the comparison that ends the test.
        const QStringList before = HelpLines();
        QTest::mouseClick(Main().HelpButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&Help()));
        QVERIFY(Help().TextBox()->hasFocus());
        QTest::keyClicks(Help().TextBox(), QStringLiteral("xyz"));  // read-only: nothing changes
        QTest::keyClick(Help().TextBox(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        QCOMPARE(OnlyVisibleWindow(), &Main());

        // Moved while hidden: opening the window again must keep the place it was given, not set
        // one of its own.
        Help().move(300, 200);
        QTest::mouseClick(Main().HelpButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&Help()));
        QCOMPARE(Help().pos(), QPoint(300, 200));
        QCOMPARE(HelpLines(), before);
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
