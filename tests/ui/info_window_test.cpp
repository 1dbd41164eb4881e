// SPDX-License-Identifier: MIT
// The information window: its texts and pictures, and the two phases that
// its timer alternates while the window is in use.
#include <memory>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "EcrPrinc.h"
#include "info_window.h"
#include "ui_test_support.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

// Looks at the widgets' own hidden flags, which closing the window leaves alone. isVisible() would
// be false for the children of a closed window and could not tell the phases apart there.
bool InMakerPhase()
{
    const TPInfo& w = *PInfo;
    return !w.Label2->isHidden() && !w.Label3->isHidden() && w.Label4->isHidden() && w.Label5->isHidden() &&
           w.Image2->isHidden();
}

// The exact opposite of InMakerPhase() for the same five widgets. Both functions are false if the
// widgets disagree, so a test cannot pass on a half-made switch.
bool InVersionPhase()
{
    const TPInfo& w = *PInfo;
    return w.Label2->isHidden() && w.Label3->isHidden() && !w.Label4->isHidden() && !w.Label5->isHidden() &&
           !w.Image2->isHidden();
}

// Opens the window the way a user does, through the button, so the main window's own handling is
// part of the test. The tests that follow send keys or check focus, which needs the window to be
// active first.
void OpenInfo()
{
    QTest::mouseClick(Ecran01->CInfo, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(PInfo));
}

// One phase lasts 1500 ms; the wait allows for a slow machine.
constexpr int PhaseWait = 3000;

}  // namespace

// Tests the information window through the program's global window pointers. Around each test,
// init() sets up a profile and the windows, and cleanup() takes them down, so phase, timer and
// visibility do not carry over from one test to the next. Most checks open the window with
// OpenInfo() and then ask the phase functions or the timer directly.
class InfoWindowTest : public QObject {
    Q_OBJECT

private:
    // Declared before the windows because members are destroyed in reverse order: should cleanup()
    // not have emptied them, the windows still go first.
    std::unique_ptr<IsolatedProfile> profile;
    std::unique_ptr<ProgramWindowsScope> windows;

private slots:
    void initTestCase() { SetUpTestApplication(); }

    void init()
    {
        profile = std::make_unique<IsolatedProfile>();
        windows = std::make_unique<ProgramWindowsScope>();
    }

    // Takes down in the reverse order of init(), so whatever the windows do while closing still
    // finds the profile in place.
    void cleanup()
    {
        windows.reset();
        profile.reset();
    }

    void textsPanelAndPictures()
    {
        const TPInfo& w = *PInfo;
        QCOMPARE(w.windowTitle(), QStringLiteral("Informations"));
        QCOMPARE(w.size(), QSize(288, 135));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.ButtonOk->text(), QStringLiteral("Ok"));
        QVERIFY(w.Label1->text().contains(QStringLiteral("KALVORIN")));
        QVERIFY(w.Label1->text().contains(QStringLiteral("2016")));
        QCOMPARE(w.Label2->text(), QStringLiteral("par"));
        QVERIFY(!w.Label3->text().isEmpty());
        QCOMPARE(w.Label4->text(), QStringLiteral("Version 1.01 bétâ"));
        QCOMPARE(w.Panel1->palette().color(QPalette::Window), QColor(224, 224, 224));
        QVERIFY(w.Panel1->autoFillBackground());
        for (const QLabel* label : {w.Label1, w.Label2, w.Label3, w.Label4}) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        }
        // Same place and size for both pictures, so switching one on and off is enough to change
        // what is seen. Without scaled contents a 200 by 240 pixmap would not fit the 105 by 121
        // label.
        for (const QLabel* picture : {w.Image1, w.Image2}) {
            QCOMPARE(picture->geometry(), QRect(176, 8, 105, 121));
            QCOMPARE(picture->pixmap().size(), QSize(200, 240));
            QVERIFY(picture->hasScaledContents());
        }
        QVERIFY(w.Image1->pixmap().toImage() != w.Image2->pixmap().toImage());
        QVERIFY(w.Image2->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!w.Timer1->isActive());
    }

    void opensInTheMakerPhase()
    {
        OpenInfo();
        const TPInfo& w = *PInfo;
        QCOMPARE(OnlyVisibleWindow(), PInfo);
        QVERIFY(InMakerPhase());
        QCOMPARE(w.Label5->text(), QStringLiteral("Win 32"));
        QVERIFY(w.Timer1->isActive());
        QCOMPARE(w.Timer1->interval(), 1500);
        QVERIFY(w.ButtonOk->hasFocus());
    }

    void timerAlternatesThePhases()
    {
        OpenInfo();
        // The second wait needs the first to have succeeded: the window opens in the maker phase,
        // so only a return to it after the version phase shows that the timer goes round.
        QTRY_VERIFY_WITH_TIMEOUT(InVersionPhase(), PhaseWait);
        QTRY_VERIFY_WITH_TIMEOUT(InMakerPhase(), PhaseWait);
        QTRY_VERIFY_WITH_TIMEOUT(InVersionPhase(), PhaseWait);
    }

    // Leaving stops the timer in the phase of the moment; the next opening
    // starts again from the maker phase.
    void reopeningStartsOver()
    {
        OpenInfo();
        QTRY_VERIFY_WITH_TIMEOUT(InVersionPhase(), PhaseWait);
        QTest::mouseClick(PInfo->ButtonOk, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Ecran01));
        QCOMPARE(OnlyVisibleWindow(), Ecran01);
        QVERIFY(!PInfo->Timer1->isActive());
        // Closing must not touch the labels. This also gives the second opening something to undo,
        // since the maker phase found there cannot be left over from before.
        QVERIFY(InVersionPhase());

        OpenInfo();
        QVERIFY(InMakerPhase());
        QVERIFY(PInfo->Timer1->isActive());
    }

    void okAndEnterAndEscape_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Enter presses Ok") << Qt::Key_Return << true;
        QTest::newRow("space presses Ok") << Qt::Key_Space << true;
        QTest::newRow("Escape does nothing") << Qt::Key_Escape << false;
    }

    void okAndEnterAndEscape()
    {
        QFETCH(Qt::Key, key);
        QFETCH(bool, closes);
        OpenInfo();
        QTest::keyClick(PInfo->ButtonOk, key);
        // The key goes straight to the Ok button. Return and space must end with the main window
        // as the only one on screen, while Escape must leave the information window there.
        QCOMPARE(OnlyVisibleWindow(), closes ? static_cast<QWidget*>(Ecran01) : PInfo);
    }

    void closeBoxReturnsToTheMainWindow()
    {
        OpenInfo();
        // Closes without the Ok button; the main window must come back and the timer must stop
        // just the same.
        PInfo->close();
        QVERIFY(QTest::qWaitForWindowActive(Ecran01));
        QCOMPARE(OnlyVisibleWindow(), Ecran01);
        QVERIFY(!PInfo->Timer1->isActive());
    }
};

QTEST_MAIN(InfoWindowTest)
#include "info_window_test.moc"
