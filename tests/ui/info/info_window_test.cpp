// SPDX-License-Identifier: MIT
// The information window: its texts and pictures, and the two phases that
// its timer alternates while the window is in use.
#include <memory>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "info_window.h"
#include "main_window.h"
#include "program.h"
#include "window_test_support.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

// One phase lasts 1500 ms; the wait allows for a slow machine.
constexpr int PhaseWait = 3000;

}  // namespace

// Clicks the main window's information button, then reads the labels, pictures and timer of the
// window that opens. Qt Test runs the private slots as tests, while a slot ending in _data
// supplies the rows for the slot it is named after. Tests that need the window open go through
// OpenInfo(), and the two phase predicates then tell which half of the cycle the widgets are in.
class InfoWindowTest : public WindowsTest {
    Q_OBJECT

private:
    // All five widgets must agree, so a switch that changed just some of them counts as neither
    // phase. isHidden() reads the widget's own hidden state, not that of its window, so the answer
    // still holds after the window closes; reopeningStartsOver() relies on this.
    bool InMakerPhase() const
    {
        const InfoWindow& w = Info();
        return !w.ByLabel()->isHidden() && !w.MakerLabel()->isHidden() && w.VersionLabel()->isHidden() &&
               w.HostLabel()->isHidden() && w.VersionImage()->isHidden();
    }

    bool InVersionPhase() const
    {
        const InfoWindow& w = Info();
        return w.ByLabel()->isHidden() && w.MakerLabel()->isHidden() && !w.VersionLabel()->isHidden() &&
               !w.HostLabel()->isHidden() && !w.VersionImage()->isHidden();
    }

    // Waits for activation because the callers go on to test focus, send keys and read the phase.
    // The opening phase lasts 1500 ms, so checks of it belong right after this call.
    void OpenInfo() const
    {
        QTest::mouseClick(Main().InfoButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&Info()));
    }

private slots:
    void textsPanelAndPictures()
    {
        const InfoWindow& w = Info();
        QCOMPARE(w.windowTitle(), QStringLiteral("Informations"));
        QCOMPARE(w.size(), QSize(288, 135));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.OkButton()->text(), QStringLiteral("Ok"));
        QVERIFY(w.ProductLabel()->text().contains(QStringLiteral("KALVORIN")));
        QVERIFY(w.ProductLabel()->text().contains(QStringLiteral("2016")));
        QCOMPARE(w.ByLabel()->text(), QStringLiteral("par"));
        QVERIFY(!w.MakerLabel()->text().isEmpty());
        QCOMPARE(w.VersionLabel()->text(), QStringLiteral("Version 1.01 bétâ"));
        QCOMPARE(w.Panel()->palette().color(QPalette::Window), QColor(224, 224, 224));
        QVERIFY(w.Panel()->autoFillBackground());
        // A label cuts off text wider than itself, so the width is measured in the label's own
        // font. On failure the message names the text that did not fit.
        for (const QLabel* label : {w.ProductLabel(), w.ByLabel(), w.MakerLabel(), w.VersionLabel()}) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        }
        // Both pictures occupy the same rectangle, so the version picture covers the maker picture
        // when shown. Their 200 by 240 pixels fit into 105 by 121 only because the contents are
        // scaled.
        for (const QLabel* picture : {w.MakerImage(), w.VersionImage()}) {
            QCOMPARE(picture->geometry(), QRect(176, 8, 105, 121));
            QCOMPARE(picture->pixmap().size(), QSize(200, 240));
            QVERIFY(picture->hasScaledContents());
        }
        // With equal images the change of phase would not show in the picture.
        QVERIFY(w.MakerImage()->pixmap().toImage() != w.VersionImage()->pixmap().toImage());
        QVERIFY(w.VersionImage()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!w.PhaseTimer()->isActive());
    }

    void opensInTheMakerPhase()
    {
        OpenInfo();
        const InfoWindow& w = Info();
        QCOMPARE(OnlyVisibleWindow(), &Info());
        QVERIFY(InMakerPhase());
        QCOMPARE(w.HostLabel()->text(), QStringLiteral("Win 32"));
        QVERIFY(w.PhaseTimer()->isActive());
        QCOMPARE(w.PhaseTimer()->interval(), 1500);
        QVERIFY(w.OkButton()->hasFocus());
    }

    void timerAlternatesThePhases()
    {
        OpenInfo();
        // Three waits in a row prove both directions of the switch and that the timer repeats.
        // Each polls until the phase is seen, for at most twice the 1500 ms of one phase.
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
        QTest::mouseClick(Info().OkButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        QCOMPARE(OnlyVisibleWindow(), &Main());
        QVERIFY(!Info().PhaseTimer()->isActive());
        QVERIFY(InVersionPhase());

        OpenInfo();
        // Checked without a retry, so the opening itself must restore the maker phase; a later
        // tick would come too late.
        QVERIFY(InMakerPhase());
        QVERIFY(Info().PhaseTimer()->isActive());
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
        QTest::keyClick(Info().OkButton(), key);
        // The cast gives both branches the common type QWidget*. For Escape, closes is false and
        // the information window must still be the one on screen.
        QCOMPARE(OnlyVisibleWindow(), closes ? static_cast<QWidget*>(&Main()) : &Info());
    }

    void closeBoxReturnsToTheMainWindow()
    {
        OpenInfo();
        Info().close();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        QCOMPARE(OnlyVisibleWindow(), &Main());
        QVERIFY(!Info().PhaseTimer()->isActive());
    }
};

QTEST_MAIN(InfoWindowTest)
#include "info_window_test.moc"
