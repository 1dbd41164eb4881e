// SPDX-License-Identifier: MIT
// The « Circuit » view alone, fed plain data: it builds only when shown,
// its choices change the drawing and the counts line, pointing at a gate
// names its term, and its pictures are valid SVG and PNG files.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "circuit_view.h"
#include "minimal_forms.h"

using namespace kalvorin;

namespace {

// The majority of a, b, c: a.b + a.c + b.c, and (a+b).(a+c).(b+c).
CircuitSource MajoritySource()
{
    CircuitSource source;
    source.design.inputs = {u"a", u"b", u"c"};
    // Row n of the column is character n. The ones at rows 3, 5, 6 and 7 are the rows with at
    // least two inputs set, so the function reads the same in either variable order.
    source.design.outputs.push_back({u"M", *TruthFunction::FromColumn("00010111")});
    MinimalFormFinder finder;
    const MinimalForms forms = finder.Find(source.design.outputs[0].function);
    // The span makes a one-element list from the single form, matching the single output. It
    // borrows from forms, which must stay alive during the call.
    source.sum = CoverOfForms(3, std::span(&forms.sum, 1));
    source.product = CoverOfForms(3, std::span(&forms.product, 1));
    return source;
}

// The first gate of a term, as the view numbers gates; -1 for none.
int FirstTermGate(const Circuit& circuit, int term)
{
    // The index found here also serves for Layout().gates and GateAt, since the tests use one
    // numbering for both lists. Several gates could carry the same term, and the lowest index
    // wins.
    for (std::size_t g = 0; g < circuit.gates.size(); ++g) {
        if (circuit.gates[g].role == GateRole::Term && circuit.gates[g].term == term)
            return static_cast<int>(g);
    }
    return -1;
}

// Guards against an export that has the right size and a white corner but nothing drawn. The
// threshold of 64 out of 255 accepts strokes that are not pure black.
bool HasDarkPixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 64) return true;
    return false;
}

}  // namespace

class CircuitViewTest : public QObject {
    Q_OBJECT
private slots:
    void BuildsOnlyWhenShown();
    // Qt Test pairs this slot with the one of the same name without _data, and runs that one once
    // per row.
    void ChoicesChangeTheDrawingAndCounts_data();
    void ChoicesChangeTheDrawingAndCounts();
    void RectangularSymbols();
    void MissingCoverSaysSo();
    void PointingAtAGateNamesItsTerm();
    void ExportsValidPictures();
    void ExportAndCopyButtons();
};

void CircuitViewTest::BuildsOnlyWhenShown()
{
    CircuitView view;
    view.SetSource(MajoritySource());
    view.VariantBox()->setCurrentIndex(2);
    // Two changes on a hidden view cost no build; show() then does a single one for both.
    QCOMPARE(view.Builds(), 0);
    QVERIFY(!view.Shown());
    view.show();
    QCOMPARE(view.Builds(), 1);
    QVERIFY(view.Shown());
    view.hide();
    view.VariantBox()->setCurrentIndex(0);
    view.SetSource(MajoritySource());
    // The new choice and the new source are both held back while hidden, so the counter stays at 1
    // until the next show().
    QCOMPARE(view.Builds(), 1);
    view.show();
    QCOMPARE(view.Builds(), 2);
    // The rebuilt circuit follows the choice made while hidden (index 0), not index 2 of the first
    // build.
    QCOMPARE(view.Shown()->variant, CircuitVariant::AndOr);
}

void CircuitViewTest::ChoicesChangeTheDrawingAndCounts_data()
{
    QTest::addColumn<int>("variant");
    // An index into the fan-in box, not the limit itself: 0 leaves the 3-input gate whole, 1 means
    // at most 2 inputs, 2 means at most 3.
    QTest::addColumn<int>("fanIn");
    // The inputs counted are gate pins, not variables: three 2-input terms and one 3-input output
    // give 3 × 2 + 3 = 9.
    QTest::addColumn<QString>("counts");
    QTest::addColumn<int>("gates");
    // Three 2-input terms and one 3-input output gate; a fan-in of 2 splits
    // the output gate (an OR in two, a NAND as NAND(NOT(NAND(x, y)), z)).
    QTest::newRow("ET–OU") << 0 << 0 << QStringLiteral("Portes : 4 (ET 3, OU 1), entrées : 9, niveaux : 2")
                           << 4;
    QTest::newRow("OU–ET") << 1 << 0 << QStringLiteral("Portes : 4 (ET 1, OU 3), entrées : 9, niveaux : 2")
                           << 4;
    QTest::newRow("NON-ET seul") << 2 << 0
                                 << QStringLiteral("Portes : 4 (NON-ET 4), entrées : 9, niveaux : 2") << 4;
    QTest::newRow("NON-OU seul") << 3 << 0
                                 << QStringLiteral("Portes : 4 (NON-OU 4), entrées : 9, niveaux : 2") << 4;
    // The 3-input OR becomes two 2-input ORs in a chain, so pins are 3 × 2 + 2 × 2 = 10 and the
    // depth grows by one.
    QTest::newRow("ET–OU, 2") << 0 << 1
                              << QStringLiteral("Portes : 5 (ET 3, OU 2), entrées : 10, niveaux : 3") << 5;
    // The output becomes a NAND, an inverter counted as a NAND, and a last NAND: 3 + 3 = 6 gates,
    // 6 + 2 + 1 + 2 = 11 pins, and 4 levels.
    QTest::newRow("NON-ET seul, 2") << 2 << 1
                                    << QStringLiteral("Portes : 6 (NON-ET 6), entrées : 11, niveaux : 4")
                                    << 6;
    // A limit equal to the widest gate splits nothing, so the result matches the unlimited row.
    QTest::newRow("ET–OU, 3") << 0 << 2 << QStringLiteral("Portes : 4 (ET 3, OU 1), entrées : 9, niveaux : 2")
                              << 4;
}

void CircuitViewTest::ChoicesChangeTheDrawingAndCounts()
{
    QFETCH(int, variant);
    QFETCH(int, fanIn);
    QFETCH(QString, counts);
    QFETCH(int, gates);
    CircuitView view;
    view.SetSource(MajoritySource());
    view.show();
    // The view is already visible, so a changed choice must take effect at once. Setting the index
    // a box already has emits no signal, and such rows check the circuit as it stands.
    view.VariantBox()->setCurrentIndex(variant);
    view.FanInBox()->setCurrentIndex(fanIn);
    QCOMPARE(view.CountsLabel()->text(), counts);
    QVERIFY(view.Shown());
    QCOMPARE(static_cast<int>(view.Shown()->gates.size()), gates);
    QCOMPARE(static_cast<int>(view.Layout().gates.size()), gates);
    // The drawing in the scroll area is the layout at 100 %.
    QCOMPARE(view.ScrollArea()->widget()->size(), QSize(view.Layout().width, view.Layout().height));
}

void CircuitViewTest::RectangularSymbols()
{
    CircuitView view;
    view.SetSource(MajoritySource());
    view.show();
    // Checked before the switch, so that finding the label afterwards proves it comes from the
    // style.
    QVERIFY(!view.Svg().contains("≥1"));
    view.StyleBox()->setCurrentIndex(1);
    QCOMPARE(view.Layout().style, GateStyle::Rectangular);
    QVERIFY(view.Svg().contains("≥1"));
    // The & label of an AND gate has to be escaped in SVG, which is XML.
    QVERIFY(view.Svg().contains("&amp;"));
}

void CircuitViewTest::MissingCoverSaysSo()
{
    CircuitSource source = MajoritySource();
    source.product.reset();
    CircuitView view;
    view.SetSource(source);
    view.show();
    QVERIFY(view.Shown());
    // The first variant builds from the sum alone; index 3 needs the product, which was reset
    // above, so no circuit remains to show.
    view.VariantBox()->setCurrentIndex(3);
    QVERIFY(!view.Shown());
    QCOMPARE(view.CountsLabel()->text(), QStringLiteral("Le produit minimal est encore recherché…"));
    QVERIFY(!view.PngButton()->isEnabled());
    // Save returns an error text, empty on success, so a non-empty result means it refused.
    QVERIFY(!view.Save(QDir::temp().filePath("kalvorin-none.svg")).isEmpty());
}

void CircuitViewTest::PointingAtAGateNamesItsTerm()
{
    CircuitView view;
    view.SetSource(MajoritySource());
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &CircuitView::TermHovered);
    // Each pair holds a variant index and the flag expected as the signal's first argument: false
    // for terms of the sum, true for those of the product.
    for (const auto& [variant, product] : {std::pair{0, false}, std::pair{1, true}}) {
        view.VariantBox()->setCurrentIndex(variant);
        // Drops whatever the variant change emitted, so the counts below start from zero in each
        // round.
        spy.clear();
        const int gate = FirstTermGate(*view.Shown(), 2);
        QVERIFY(gate >= 0);
        // With the mouse, at the middle of the gate's symbol.
        const LayoutBox& box = view.Layout().gates[gate].box;
        QWidget* canvas = view.ScrollArea()->widget();
        const QPointF middle(box.x + box.width / 2.0, box.y + box.height / 2.0);
        QMouseEvent move(QEvent::MouseMove, middle, canvas->mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers before returning, so the spy can be read at once. The canvas is drawn
        // at 100 %, which lets layout coordinates serve as mouse positions.
        QApplication::sendEvent(canvas, &move);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), product);
        QCOMPARE(spy.at(0).at(1).toInt(), 2);
        QCOMPARE(view.GateAt(QPoint(box.x + 1, box.y + 1)), gate);
        // The output gate names no term; nor does empty space.
        const int last = static_cast<int>(view.Shown()->gates.size()) - 1;
        QCOMPARE(view.Shown()->gates[last].role, GateRole::Output);
        view.PointAt(last);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(1).toInt(), -1);
        // Signals so far are the mouse move and the output gate; this call adds the third and the
        // next one the fourth, read at index 3.
        view.PointAt(gate);
        view.PointAt(-1);
        QCOMPARE(spy.size(), 4);
        QCOMPARE(spy.at(3).at(1).toInt(), -1);
    }
}

void CircuitViewTest::ExportsValidPictures()
{
    QTemporaryDir folder;
    CircuitView view;
    view.SetSource(MajoritySource());
    view.show();
    const QString svgPath = folder.filePath("m.svg");
    const QString pngPath = folder.filePath("m.png");
    QCOMPARE(view.Save(svgPath), QString());
    QCOMPARE(view.Save(pngPath), QString());
    QSvgRenderer renderer(svgPath);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), QSize(view.Layout().width, view.Layout().height));
    QFile png(pngPath);
    QVERIFY(png.open(QIODevice::ReadOnly));
    // The raw signature is compared because QImage can recognise a format by content whatever the
    // suffix.
    QVERIFY(png.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8));
    const QImage image(pngPath);
    // The PNG has two pixels per layout unit in each direction, while the SVG keeps the layout
    // size.
    QCOMPARE(image.size(), QSize(view.Layout().width, view.Layout().height) * 2);
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::white));  // dark on white
    QVERIFY(HasDarkPixel(image));
    // The suffix picks the format, and an unknown one is refused with a message.
    QVERIFY(view.Save(folder.filePath("m.txt")).contains(QStringLiteral("n'est pas connu")));
    QVERIFY(view.Save(folder.filePath("no/such/m.svg")).startsWith(QStringLiteral("Impossible d'écrire")));
}

void CircuitViewTest::ExportAndCopyButtons()
{
    QTemporaryDir folder;
    CircuitView view;
    view.SetSource(MajoritySource());
    view.show();
    QString asked;
    // Stands in for the file dialog, so the clicks run without a user. Both buttons get the same
    // name back, and their own suffix keeps the two files apart.
    view.SetSaveDialog([&](const QString& filter) {
        asked = filter;
        return folder.filePath("named");  // no suffix: the button's type is added
    });
    view.PngButton()->click();
    QCOMPARE(asked, QStringLiteral("Image PNG (*.png)"));
    QVERIFY(!QImage(folder.filePath("named.png")).isNull());
    view.SvgButton()->click();
    QVERIFY(QSvgRenderer(folder.filePath("named.svg")).isValid());

    // Emptied first, so that an image left from earlier cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    view.CopyButton()->click();
    const QImage copied = QGuiApplication::clipboard()->image();
    // Compares with the PNG saved above, so the PNG button has to be clicked before this step.
    QCOMPARE(copied.size(), QImage(folder.filePath("named.png")).size());
    QCOMPARE(QColor(copied.pixel(0, 0)), QColor(Qt::white));
}

QTEST_MAIN(CircuitViewTest)
#include "circuit_view_test.moc"
