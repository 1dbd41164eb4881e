// SPDX-License-Identifier: MIT
// The results window after real runs typed into the main window: the
// listing, the set-up of lamps and push buttons, the selection of rows and
// the keys of the list.
#include <memory>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "lamp.h"
#include "listing_actions.h"
#include "main_window.h"
#include "program.h"
#include "results_window.h"
#include "window_test_support.h"
#include "x_plus_b_listing.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

// The listing of X=A+B as the command line prints it.
QString ListingOfAOrB()
{
    // Line numbers in the tests are indexes into this layout, counted from 0: title 0, header 2,
    // rule 3, rows 4 to 7, result 9. The line of a row is therefore 4 plus its variables read as a
    // binary number, with a as the highest bit.
    return QStringLiteral(
        "Equation à tester : X=a+b\n"
        "\n"
        " a | b | X                            NON X\n"
        "---+---+---\n"
        " 0 | 0 | 0 ------------------------> /a./b\n"
        " 0 | 1 | 1 ---> /a.b\n"
        " 1 | 0 | 1 ---> a./b\n"
        " 1 | 1 | 1 ---> a.b\n"
        "\n"
        "X=/(/X)=a+b\n");
}

// Reads without text conversion, so line ends are compared as they were written. A file that
// cannot be opened gives an empty array, which then fails the caller's comparison.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each test starts in the main window: Solve() types an equation, runs it and waits for the
// results. The test then acts on the list or the push buttons and reads the outcome through
// SelectedLine() and LampPicture(). Those two belong together, since selecting a row sets the
// lamps and pressing a push button selects the matching row.
class ResultsWindowTest : public WindowsTest {
    Q_OBJECT

private:
    // Lamps as a text, one character per lamp in use, then the result lamp after
    // a bar: "10|1" is lamp 1 red, lamp 2 gray, result red.
    QString LampPicture() const
    {
        const ResultsWindow& w = Results();
        QString picture;
        for (Lamp* lamp : w.VariableLamps()) {
            // Hidden lamps are left out, so the length of the picture also shows how many
            // variables are in use.
            if (!lamp->isHidden()) picture += lamp->IsOn() ? u'1' : u'0';
        }
        return picture + u'|' + (w.ResultLamp()->IsOn() ? u'1' : u'0');
    }

    QStringList ListingLines() const
    {
        QStringList lines;
        for (int i = 0; i < Results().Listing()->count(); ++i)
            lines.append(Results().Listing()->item(i)->text());
        return lines;
    }

    // -1 when no line is current.
    int SelectedLine() const { return Results().Listing()->currentRow(); }

    void ClickLine(int index) const
    {
        QListWidget& list = *Results().Listing();
        // In a long listing the line may lie outside the visible part, where a click would miss
        // it, so it is scrolled into view first.
        list.scrollToItem(list.item(index));
        // visualItemRect() is measured in the viewport, so the click has to go to the viewport and
        // not to the list around it.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(index)).center());
    }

    // Sent to the list itself, whether or not it holds the focus.
    void PressInList(Qt::Key key) const { QTest::keyClick(Results().Listing(), key); }

    // Types the equation, presses Enter and waits for the results window.
    bool Solve(const QString& equation) const
    {
        TypeInput(Main(), equation);
        QTest::keyClick(Main().InputLine(), Qt::Key_Return);
        // The result is returned, not checked here, because QVERIFY leaves the function with a
        // bare return and cannot be used in one that returns a value. Callers wrap the call in
        // QVERIFY.
        return QTest::qWaitForWindowActive(&Results()) && OnlyVisibleWindow() == &Results();
    }

    void SetUpWindows() override
    {
        // None of these tests expects a fault. A box raised by a run is recorded as a failure with
        // its text, and no modal window is left waiting for a click.
        Main().SetErrorBoxDialog([](const QString& message) { QFAIL(qPrintable(message)); });
    }

private slots:
    void layoutAndTitle()
    {
        const ResultsWindow& w = Results();
        QCOMPARE(w.windowTitle(), QStringLiteral("Résultats"));
        QCOMPARE(w.size(), QSize(688, 360));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(w.Listing()->geometry(), QRect(8, 8, 673, 257));
        // QFontInfo describes the font really in use, not the one asked for. The columns of the
        // table line up only in a fixed-pitch face.
        QVERIFY(QFontInfo(w.Listing()->font()).fixedPitch());
        for (int j = 0; j < LampSlots; ++j) {
            // Each lamp is centred above its button: 128 + 8 and 120 + 16 both give 136 for the
            // first pair. The result lamp and its label share a centre in the same way, at 552.
            QCOMPARE(w.VariableLamps()[j]->geometry(), QRect(128 + 40 * j, 288, 17, 17));
            QCOMPARE(w.VariableButtons()[j]->geometry(), QRect(120 + 40 * j, 320, 33, 25));
        }
        QCOMPARE(w.ResultLamp()->geometry(), QRect(536, 280, 33, 33));
        QCOMPARE(w.ResultLabel()->geometry(), QRect(528, 328, 49, 17));
    }

    // X=A+B from typing to the lamps, with the listing that the lamps read.
    void wholeSolveLightsTheLamps()
    {
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        const ResultsWindow& w = Results();
        // join() puts line ends between the lines and none after the last, so one is added to
        // match the reference text.
        QCOMPARE(ListingLines().join(u'\n') + u'\n', QString::fromStdString(XPlusBListing));

        QVERIFY(w.Listing()->hasFocus());
        QCOMPARE(w.Listing()->visualItemRect(w.Listing()->item(4)).height(), 14);
        QCOMPARE(SelectedLine(), 4);
        QCOMPARE(LampPicture(), QStringLiteral("00|0"));
        QCOMPARE(w.VariableButtons()[0]->text(), QStringLiteral("a"));
        QCOMPARE(w.VariableButtons()[1]->text(), QStringLiteral("b"));
        QCOMPARE(w.ResultLabel()->text(), QStringLiteral("X"));
        // With two variables, the third button and lamp are the first that should be out of sight.
        QVERIFY(w.VariableButtons()[2]->isHidden() && w.VariableLamps()[2]->isHidden());

        QTest::mouseClick(w.VariableButtons()[1], Qt::LeftButton);
        QCOMPARE(LampPicture(), QStringLiteral("01|1"));
        QCOMPARE(SelectedLine(), 5);
        // Clicking a button must not keep the focus, or the arrow keys would no longer move
        // through the list.
        QVERIFY(w.Listing()->hasFocus());
        QCOMPARE(w.VariableLamps()[1]->FillColor(), QColor(255, 0, 0));

        // The same button turns its lamp off again, which leads back to row 0,0.
        QTest::mouseClick(w.VariableButtons()[1], Qt::LeftButton);
        QCOMPARE(LampPicture(), QStringLiteral("00|0"));
        QCOMPARE(SelectedLine(), 4);
        QCOMPARE(w.VariableLamps()[1]->FillColor(), QColor(128, 128, 128));
    }

    void selectingALine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("lamps");
        QTest::newRow("row 1") << 4 << "00|0";
        QTest::newRow("row 3") << 6 << "10|1";
        QTest::newRow("row 4") << 7 << "11|1";
        // Lines that are not rows can be selected, but the lamps keep the picture of the row shown
        // before.
        QTest::newRow("title line changes nothing") << 0 << "01|1";
        QTest::newRow("header changes nothing") << 2 << "01|1";
        QTest::newRow("rule changes nothing") << 3 << "01|1";
        QTest::newRow("result line changes nothing") << 9 << "01|1";
    }

    // Starts from row 2 (pressed in with push button b), then clicks a line.
    void selectingALine()
    {
        QFETCH(int, line);
        QFETCH(QString, lamps);
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        // None of the three rows in the table has the picture "01|1" of this starting point, so
        // lamps that failed to follow a click can be told from lamps that did.
        QTest::mouseClick(Results().VariableButtons()[1], Qt::LeftButton);
        ClickLine(line);
        QCOMPARE(SelectedLine(), line);
        QCOMPARE(LampPicture(), lamps);
    }

    void arrowKeysShowTheirRow()
    {
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        // Moving by keyboard has to drive the lamps just as a click does.
        PressInList(Qt::Key_Down);
        QCOMPARE(SelectedLine(), 5);
        QCOMPARE(LampPicture(), QStringLiteral("01|1"));
    }

    // The result lamp stays gray at set-up; a click on the selected first
    // row then lights it.
    void firstRowShownOnlyWhenClicked()
    {
        // X=/A is 1 in its first row, so a gray result lamp differs from what the row says. With
        // X=A+B the first row gives 0 and the two could not be told apart.
        QVERIFY(Solve(QStringLiteral("X=/A")));
        QCOMPARE(SelectedLine(), 4);
        QCOMPARE(LampPicture(), QStringLiteral("0|0"));
        // The line is already current, so the click changes no selection; the click itself has to
        // light the lamp.
        ClickLine(4);
        QCOMPARE(LampPicture(), QStringLiteral("0|1"));
    }

    void enterAndBackspaceWrapAround()
    {
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        const int last = Results().Listing()->count() - 1;
        PressInList(Qt::Key_Return);
        QCOMPARE(SelectedLine(), 5);
        QCOMPARE(LampPicture(), QStringLiteral("01|1"));

        ClickLine(last);
        PressInList(Qt::Key_Return);
        QCOMPARE(SelectedLine(), 0);
        QCOMPARE(LampPicture(), QStringLiteral("01|1"));
        // Backspace goes the other way, from 0 round to 9, then on to 8.
        PressInList(Qt::Key_Backspace);
        QCOMPARE(SelectedLine(), last);
        PressInList(Qt::Key_Backspace);
        QCOMPARE(SelectedLine(), last - 1);
    }

    void noSelectionEnterTakesFirstBackspaceLast()
    {
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        Results().Listing()->setCurrentRow(-1);
        PressInList(Qt::Key_Return);
        QCOMPARE(SelectedLine(), 0);
        Results().Listing()->setCurrentRow(-1);
        PressInList(Qt::Key_Backspace);
        QCOMPARE(SelectedLine(), Results().Listing()->count() - 1);
    }

    void escapeGoesBackToTheMainWindow()
    {
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        PressInList(Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        QCOMPARE(OnlyVisibleWindow(), &Main());
        // Leaving the window clears this flag, so that the next run lays out lamps and buttons
        // again instead of keeping the old ones.
        QVERIFY(!Results().LampState().layoutDone);
        const QLineEdit& line = *Main().InputLine();
        QVERIFY(line.hasFocus());
        QCOMPARE(line.cursorPosition(), line.text().size());
    }

    void eightVariables()
    {
        // The variables are entered in reverse, so the captions below show that the buttons follow
        // the alphabet and not the order of typing.
        QVERIFY(Solve(QStringLiteral("X=H.G.F.E.D.C.B.A")));
        const ResultsWindow& w = Results();
        QString captions;
        for (QPushButton* button : w.VariableButtons()) {
            QVERIFY(!button->isHidden());
            captions += button->text();
        }
        QCOMPARE(captions, QStringLiteral("abcdefgh"));
        QCOMPARE(w.Listing()->horizontalScrollBar()->maximum(), 0);  // the widest rows fit
        QCOMPARE(Results().LampState().firstRowLine, 4);
        QCOMPARE(Results().LampState().lastRowLine, 3 + 256);

        for (QPushButton* button : w.VariableButtons()) QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(SelectedLine(), 3 + 256);
        QCOMPARE(LampPicture(), QStringLiteral("11111111|1"));
        QTest::mouseClick(w.VariableButtons()[0], Qt::LeftButton);
        QCOMPARE(SelectedLine(), 3 + 128);
        QCOMPARE(LampPicture(), QStringLiteral("01111111|0"));
    }

    void pushButtonThenClickAnotherRow()
    {
        QVERIFY(Solve(QStringLiteral("X=A.B+C")));
        // Pressing c gives 001. The row clicked next has c=0, so the lamp lit by hand has to go
        // out: a row sets all the lamps, not just those that its own ones would light.
        QTest::mouseClick(Results().VariableButtons()[2], Qt::LeftButton);
        QCOMPARE(LampPicture(), QStringLiteral("001|1"));
        ClickLine(4 + 6);  // a=1, b=1, c=0
        QCOMPARE(LampPicture(), QStringLiteral("110|1"));
        ClickLine(4 + 4);  // a=1, b=0, c=0
        QCOMPARE(LampPicture(), QStringLiteral("100|0"));
    }

    // A later run with fewer variables sets the window up afresh.
    void reopenedAfterASmallerRun()
    {
        QVERIFY(Solve(QStringLiteral("X=A+B+C")));
        QTest::mouseClick(Results().VariableButtons()[2], Qt::LeftButton);
        PressInList(Qt::Key_Escape);
        QVERIFY(QTest::qWaitForWindowActive(&Main()));

        QVERIFY(Solve(QStringLiteral("Y=A")));
        const ResultsWindow& w = Results();
        QVERIFY(!w.VariableButtons()[0]->isHidden());
        for (int j = 1; j < LampSlots; ++j) {
            QVERIFY(w.VariableButtons()[j]->isHidden());
            QVERIFY(w.VariableLamps()[j]->isHidden());
        }
        QCOMPARE(w.VariableButtons()[0]->text(), QStringLiteral("a"));
        QCOMPARE(w.ResultLabel()->text(), QStringLiteral("Y"));
        QCOMPARE(SelectedLine(), 4);
        QCOMPARE(LampPicture(), QStringLiteral("0|0"));
    }

    // Coming back from another program is no new activation: the lamps keep
    // what the user set.
    void reactivationKeepsTheLamps()
    {
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        QTest::mouseClick(Results().VariableButtons()[0], Qt::LeftButton);
        // A plain window of this process stands in for the other program, enough to take the
        // activation away.
        QWidget elsewhere;
        // Keeps this window from counting when Qt decides whether the last window has closed and
        // the application should end.
        elsewhere.setAttribute(Qt::WA_QuitOnClose, false);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        elsewhere.hide();
        Results().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Results()));
        QCOMPARE(LampPicture(), QStringLiteral("10|1"));
        QCOMPARE(SelectedLine(), 6);
    }

    // A right click makes the line under it current, as a click does, and
    // opens the menu of the listing's actions.
    void contextMenuOnARightClick()
    {
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        QListWidget& list = *Results().Listing();
        const QPoint where = list.viewport()->mapTo(&Results(), list.visualItemRect(list.item(6)).center());
        // The click goes to the native window in window coordinates, not to the viewport. Qt then
        // finds the widget under it and raises the context menu event itself, as it does for a
        // real mouse.
        QTest::mouseClick(Results().windowHandle(), Qt::RightButton, {}, where);
        QCOMPARE(SelectedLine(), 6);
        QCOMPARE(LampPicture(), QStringLiteral("10|1"));

        QMenu* menu = Results().Actions().Menu();
        // The menu may open a little after the click, so the comparison is repeated until it holds
        // or time runs out.
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) entries.append(action->text() + u' ' + action->shortcut().toString());
        }
        QCOMPARE(entries, (QStringList{QStringLiteral("Copier la ligne Ctrl+C"),
                                       QStringLiteral("Copier le listage Ctrl+Shift+C"),
                                       QStringLiteral("Enregistrer le listage… Ctrl+S"),
                                       QStringLiteral("Imprimer… Ctrl+P")}));

        // Emptied first, so the text found afterwards can come only from the menu entry.
        QGuiApplication::clipboard()->clear();
        QAction* copyLine = Results().Actions().CopyLineAction();
        // actionGeometry() is measured in the menu, which is why the menu is the target of the
        // click.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copyLine).center());
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(" 1 | 0 | 1 ---> a./b"));
        QCOMPARE(SelectedLine(), 6);
    }

    // Ctrl+C copies the current line as it always did; Ctrl+Shift+C the
    // whole listing, from anywhere in the window.
    void shortcutsCopyTheLineOrTheListing()
    {
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        QClipboard& clipboard = *QGuiApplication::clipboard();
        QTest::keyClick(Results().Listing(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard.text(), QStringLiteral(" 0 | 0 | 0 ------------------------> /a./b"));
        PressInList(Qt::Key_Down);
        QTest::keyClick(Results().Listing(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard.text(), QStringLiteral(" 0 | 1 | 1 ---> /a.b"));

        QTest::keyClick(Results().Listing(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard.text(), ListingOfAOrB());
        // Both copies give the same text, so without clearing, the second check would pass on what
        // the first one left behind.
        clipboard.clear();
        QPushButton* button = Results().VariableButtons()[0];
        // With the focus on a push button, the shortcut has to work for the window and not just
        // for the list.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard.text(), ListingOfAOrB());
        QCOMPARE(SelectedLine(), 5);  // the keys moved no line
    }

    void saveWritesTheListing_data()
    {
        QTest::addColumn<QString>("fileName");  // "" for Cancel
        QTest::addColumn<bool>("written");
        QTest::newRow("chosen file") << "listage.txt" << true;
        QTest::newRow("cancelled") << "" << false;
        // The folder "absent" is never created, so the file cannot be opened for writing.
        QTest::newRow("missing folder") << "absent/listage.txt" << false;
    }

    // Ctrl+S: the listing in UTF-8, lines ending in a line end, or a box
    // when the file cannot be written.
    void saveWritesTheListing()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, written);
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        // Cancel is passed on as a null path, the way a file dialog reports it.
        const QString path = fileName.isEmpty() ? QString() : Profile().Folder() + u'/' + fileName;
        int asked = 0;
        QStringList boxes;
        ListingActions& actions = Results().Actions();
        // The hooks hold references to locals of this function, so they may be called only while
        // it is running.
        actions.SetSaveDialog([&] {
            ++asked;
            return path;
        });
        actions.SetFailureBox([&boxes](const QString& message) { boxes.append(message); });

        QTest::keyClick(Results().Listing(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        if (written) {
            // Compared byte by byte, which covers both the UTF-8 encoding and the line end after
            // the last line.
            QCOMPARE(FileBytes(path), ListingOfAOrB().toUtf8());
            QVERIFY(boxes.isEmpty());
        } else if (!path.isEmpty()) {
            // A failed save leaves no file behind, and the box names the full path.
            QVERIFY(!QFile::exists(path));
            QCOMPARE(boxes, QStringList{QStringLiteral("Impossible d'écrire dans %1.").arg(path)});
        } else {
            // After Cancel there is no path to look for, so the folder is searched for files
            // instead. Cancelling is no failure, so no box appears either.
            QCOMPARE(QDir(Profile().Folder()).entryList(QDir::Files), QStringList());
            QVERIFY(boxes.isEmpty());
        }
    }

    // Ctrl+P: after the print dialog, the listing on paper in its
    // fixed-pitch face (here a PDF file in place of a printer).
    void printUsesTheListingFont_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("printed") << true;
        QTest::newRow("cancelled") << false;
    }

    void printUsesTheListingFont()
    {
        QFETCH(bool, accepted);
        QVERIFY(Solve(QStringLiteral("X=A+B")));
        const QString pdf = Profile().Folder() + QStringLiteral("/listage.pdf");
        // The hook plays the print dialog: it sets up the printer, then says whether the user
        // accepted. The PDF file is named even when the answer is no, so finding no file proves
        // that nothing was printed.
        Results().Actions().SetPrintDialog([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return accepted;
        });
        QTest::keyClick(Results().Listing(), Qt::Key_P, Qt::ControlModifier);
        if (!accepted) {
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        const QByteArray bytes = FileBytes(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        // The line end in the pattern keeps "/Type /Pages", the node that groups the pages, from
        // being counted as a page.
        QCOMPARE(bytes.count("/Type /Page\n"), 1);
        // Every font of the page is the listing's fixed-pitch face.
        QVERIFY(bytes.contains("/BaseFont /DejaVuSansMono"));
        // Equal counts mean no other face is used. The check before it is needed, since two counts
        // of zero would be equal too.
        QCOMPARE(bytes.count("/BaseFont /"), bytes.count("/BaseFont /DejaVuSansMono"));
    }

    void tableModeRun()
    {
        // Four answers for the four rows, in the order 00, 01, 10, 11, so S is 1 where a and b are
        // equal. The list is shared because the hook outlives this line and removes an answer at
        // each call, which a captured copy in a const lambda would not allow.
        auto answers = std::make_shared<QStringList>(QStringList{"1", "0", "0", "1"});
        Main().SetRowValueDialog([answers](const QString&) { return answers->takeFirst(); });
        // The mode is chosen before Solve() types the definition.
        QTest::mouseClick(Main().TableButton(), Qt::LeftButton);
        QVERIFY(Solve(QStringLiteral("S=ab")));
        QCOMPARE(Results().ResultLabel()->text(), QStringLiteral("S"));
        QCOMPARE(ListingLines()[4], QStringLiteral(" 0 | 0 | 1 ---> /a./b"));
        // Turning a on selects row 10, whose answer was 0, so the result lamp stays gray.
        QTest::mouseClick(Results().VariableButtons()[0], Qt::LeftButton);
        QCOMPARE(LampPicture(), QStringLiteral("10|0"));
    }
};

// Supplies main() with a QApplication and returns the number of failures. The moc file is included
// below it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ResultsWindowTest)
#include "results_window_test.moc"
