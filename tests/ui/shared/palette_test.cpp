// SPDX-License-Identifier: MIT
// The windows' texts under a light and a dark palette: every text that sits
// on the palette's colours, or on a colour of the program's own, stays
// readable, at a contrast of at least 4.5:1 as the WCAG ask for body text.
// The colours that the windows' rules fix (the red fault label, the lamps,
// the pictures) are not the palette's and stay as they are.
#include <cmath>
#include <memory>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

#include "help_window.h"
#include "info_window.h"
#include "main_window.h"
#include "program.h"
#include "results_window.h"
#include "window_test_support.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

constexpr double MinimumContrast = 4.5;

// Relative luminance of an sRGB colour, as the WCAG define it.
double Luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark palette of the kind that dark desktop themes give Qt programs.
QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(42, 46, 50));
    dark.setColor(QPalette::WindowText, QColor(252, 252, 252));
    dark.setColor(QPalette::Base, QColor(27, 30, 32));
    dark.setColor(QPalette::AlternateBase, QColor(35, 38, 41));
    dark.setColor(QPalette::Text, QColor(252, 252, 252));
    dark.setColor(QPalette::Button, QColor(49, 54, 59));
    dark.setColor(QPalette::ButtonText, QColor(252, 252, 252));
    dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
    dark.setColor(QPalette::HighlightedText, QColor(252, 252, 252));
    dark.setColor(QPalette::Light, QColor(64, 70, 76));
    dark.setColor(QPalette::Midlight, QColor(56, 62, 68));
    dark.setColor(QPalette::Mid, QColor(36, 40, 44));
    dark.setColor(QPalette::Dark, QColor(24, 27, 30));
    dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
    return dark;
}

// The colour that a widget's text is painted on: its own for the widgets
// that paint their panel, else that of the nearest one that fills its
// background, the window at the latest.
QColor BackgroundBehind(const QWidget& widget)
{
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(QPalette::Active, w->backgroundRole());
    }
    return {};
}

struct TextColours {
    const QWidget* widget;
    QString what;
    QColor text;
    QColor background;
};

// The text and background colours of every widget that shows a text, as its
// kind paints them.
QList<TextColours> TextsOf(const QWidget& window)
{
    QList<TextColours> texts;
    const auto colour = [](const QWidget& w, QPalette::ColorRole role) {
        return w.palette().color(QPalette::Active, role);
    };
    const auto name = [&window](const QWidget& w, const QString& text) {
        return window.windowTitle() + QStringLiteral(" / ") + w.metaObject()->className() +
               QStringLiteral(" ") + text.left(20);
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty()) {
            texts.append(
                {w, name(*w, label->text()), colour(*w, QPalette::WindowText), BackgroundBehind(*w)});
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            texts.append({w, name(*w, button->text()), colour(*w, QPalette::ButtonText),
                          colour(*w, QPalette::Button)});
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
            texts.append(
                {w, name(*w, radio->text()), colour(*w, QPalette::WindowText), BackgroundBehind(*w)});
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            texts.append(
                {w, name(*w, group->title()), colour(*w, QPalette::WindowText), BackgroundBehind(*w)});
        } else if (qobject_cast<const QLineEdit*>(w)) {
            texts.append({w, name(*w, QString()), colour(*w, QPalette::Text), colour(*w, QPalette::Base)});
        } else if (qobject_cast<const QListWidget*>(w) || qobject_cast<const QPlainTextEdit*>(w)) {
            const QWidget& viewport = *static_cast<const QAbstractScrollArea*>(w)->viewport();
            texts.append({w, name(*w, QString()), colour(*w, QPalette::Text),
                          colour(viewport, viewport.backgroundRole())});
        }
    }
    return texts;
}

}  // namespace

class PaletteTest : public WindowsTest {
    Q_OBJECT

public:
    PaletteTest() : WindowsTest(Start::ProfileOnly) {}

private slots:
    void cleanup()
    {
        QApplication::setPalette(QApplication::style()->standardPalette());
        WindowsTest::cleanup();
    }

    void textsReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light palette") << false;
        QTest::newRow("dark palette") << true;
    }

    void textsReadable()
    {
        QFETCH(bool, dark);
        QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
        ProgramWindowsScope windows;
        const Program& p = windows.Windows();

        QList<TextColours> texts;
        for (const QWidget* window :
             {static_cast<QWidget*>(&p.Main()), static_cast<QWidget*>(&p.Help()),
              static_cast<QWidget*>(&p.Results()), static_cast<QWidget*>(&p.Info())}) {
            texts += TextsOf(*window);
        }
        QVERIFY(texts.size() >= 25);  // the labels, buttons and text boxes of the four windows
        QStringList unreadable;
        for (const TextColours& t : texts) {
            if (t.widget == p.Main().FaultLabel()) continue;  // its own colours, below
            const double contrast = Contrast(t.text, t.background);
            if (contrast >= MinimumContrast) continue;
            unreadable.append(QStringLiteral("%1: %2 on %3, contrast %4:1")
                                  .arg(t.what, t.text.name(), t.background.name())
                                  .arg(contrast, 0, 'f', 2));
        }
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
    }

    // The fault label keeps white on red, whatever the palette.
    void faultLabelKeepsItsColours()
    {
        QApplication::setPalette(DarkPalette());
        ProgramWindowsScope windows;
        const QLabel& label = *windows.Windows().Main().FaultLabel();
        QCOMPARE(label.palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(255, 255, 255));
    }
};

QTEST_MAIN(PaletteTest)
#include "palette_test.moc"
