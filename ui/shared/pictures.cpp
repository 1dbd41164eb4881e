// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <functional>

#include <QPainter>
#include <QPainterPath>

#include "product.h"
#include "window_look.h"

namespace kalvorin {

namespace {

// The 16 colours of the classic desktop palette that the icons keep to.
const QColor Black(0, 0, 0);
const QColor Maroon(128, 0, 0);
const QColor Green(0, 128, 0);
const QColor Olive(128, 128, 0);
const QColor Navy(0, 0, 128);
const QColor Purple(128, 0, 128);
const QColor Teal(0, 128, 128);
const QColor Silver(192, 192, 192);
const QColor Gray(128, 128, 128);
const QColor Red(255, 0, 0);
const QColor Lime(0, 255, 0);
const QColor Yellow(255, 255, 0);
const QColor Blue(0, 0, 255);
const QColor Fuchsia(255, 0, 255);
const QColor Aqua(0, 255, 255);
const QColor White(255, 255, 255);

// Builds a 17-entry colour table: indices 0 to 15 are opaque, 16 is fully transparent. Without
// that last entry, the clear area around a tile would be mapped to a visible colour.
QList<QRgb> SixteenColours()
{
    QList<QRgb> table;
    for (const QColor& c : {Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver, Gray, Red, Lime, Yellow,
                            Blue, Fuchsia, Aqua, White}) {
        table.append(c.rgb());
    }
    table.append(qRgba(0, 0, 0, 0));  // the transparent corners
    return table;
}

// Every icon is drawn on a 32 × 32 grid and scaled to the size asked for.
using IconDrawing = std::function<void(QPainter&)>;

// Draws in grid units through the painter's scale: 0.5 for size 16, 1.5 for size 48. Up to 32
// pixels the shapes are drawn without smoothing, so no blended edge colours arise, and the image
// is reduced to the table; larger icons stay smooth and in full colour.
QImage DrawIcon(int size, const IconDrawing& draw)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, size > 32);
    painter.scale(size / 32.0, size / 32.0);
    draw(painter);
    // Painting must be finished before the image is returned or converted.
    painter.end();
    if (size > 32) return image;
    // ThresholdDither takes the nearest table colour for each pixel, so flat areas stay free of
    // speckles.
    return image.convertToFormat(QImage::Format_Indexed8, SixteenColours(), Qt::ThresholdDither);
}

QIcon IconOf(const IconDrawing& draw)
{
    QIcon icon;
    // One drawing per size lets Qt pick a fitting image instead of scaling a single one.
    for (int size : {16, 32, 48}) icon.addPixmap(QPixmap::fromImage(DrawIcon(size, draw)));
    return icon;
}

void Tile(QPainter& p, const QColor& fill)
{
    // A pen 1 wide centred on 1.5 covers exactly the cells from 1 to 2, which keeps the outline
    // sharp at size 32. The far edge, 30.5, leaves the same one-cell margin.
    p.setPen(QPen(Black, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
}

void Lamp(QPainter& p, QPointF centre, qreal radius, const QColor& fill)
{
    // The pen and brush set here stay in the painter, so callers set their own again before
    // drawing something else.
    p.setPen(QPen(Black, 1));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

QPainterPath AndGate(const QRectF& box)
{
    QPainterPath gate;
    gate.moveTo(box.topLeft());
    gate.lineTo(box.left() + box.width() / 3, box.top());
    // The ellipse is centred where the straight top edge ends and touches the box's right side.
    // For a box from 0 to 30, it runs from -10 to 30 with its centre at 10.
    const QRectF arc(box.left() + box.width() / 3 - box.width() * 2 / 3, box.top(), box.width() * 4 / 3,
                     box.height());
    // Angles start at three o'clock and grow anticlockwise: 90 is the top, and -180 sweeps
    // clockwise through the right side to the bottom.
    gate.arcTo(arc, 90, -180);
    gate.lineTo(box.bottomLeft());
    gate.closeSubpath();
    return gate;
}

QPainterPath OrGate(const QRectF& box)
{
    QPainterPath gate;
    const qreal midY = box.center().y();
    gate.moveTo(box.topLeft());
    gate.quadTo(QPointF(box.left() + box.width() * 0.7, box.top()), QPointF(box.right(), midY));
    gate.quadTo(QPointF(box.left() + box.width() * 0.7, box.bottom()), box.bottomLeft());
    // The inward-curved back. A quadratic curve goes half way to its control point, so a box 40
    // wide has its control at 12 and a hollow 6 deep.
    gate.quadTo(QPointF(box.left() + box.width() * 0.3, midY), box.topLeft());
    return gate;
}

void DrawProgramIcon(QPainter& p)
{
    Tile(p, Navy);
    p.setPen(QPen(White, 2));
    // The wires come first and run one unit under the gate, which starts at x 10; the fill then
    // hides their ends.
    p.drawLine(QPointF(4, 11), QPointF(11, 11));
    p.drawLine(QPointF(4, 21), QPointF(11, 21));
    p.drawLine(QPointF(22, 16), QPointF(25, 16));
    p.setPen(QPen(White, 1.5));
    p.setBrush(Silver);
    p.drawPath(AndGate(QRectF(10, 7, 13, 18)));
    Lamp(p, QPointF(26.5, 16), 3.5, Red);
}

void DrawHelpIcon(QPainter& p)
{
    Tile(p, Teal);
    QPainterPath mark;
    mark.arcMoveTo(QRectF(10, 5, 12, 12), 160);
    // Sweeps clockwise from 160 to -70 degrees, just right of the bottom, from where the line
    // leads to the stem's end above the dot.
    mark.arcTo(QRectF(10, 5, 12, 12), 160, -230);
    mark.lineTo(16, 20);
    p.setPen(QPen(White, 3.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    p.drawRect(QRectF(14, 23, 4, 4));
}

void DrawResultsIcon(QPainter& p)
{
    Tile(p, Silver);
    p.setPen(QPen(Black, 1));
    p.setBrush(White);
    p.drawRect(QRectF(4.5, 4.5, 23, 11));
    p.setPen(QPen(Navy, 1));
    for (qreal y : {7.5, 10.5, 13.5}) p.drawLine(QPointF(6.5, y), QPointF(25.5, y));
    Lamp(p, QPointF(9, 20.5), 2.5, Red);
    Lamp(p, QPointF(16, 20.5), 2.5, Gray);
    Lamp(p, QPointF(23, 20.5), 2.5, Red);
    p.setPen(QPen(Black, 1));
    p.setBrush(Gray);
    // Each button is 5 wide, so the one at 6.5 centres on 9, right below its lamp.
    for (qreal x : {6.5, 13.5, 20.5}) p.drawRect(QRectF(x, 24.5, 5, 3));
}

void DrawInfoIcon(QPainter& p)
{
    Tile(p, Blue);
    p.setPen(QPen(Black, 1));
    p.setBrush(White);
    p.drawEllipse(QPointF(16, 16), 11, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(Navy);
    p.drawEllipse(QPointF(16, 10), 2.2, 2.2);
    p.drawRect(QRectF(14, 14, 4, 9));
    p.drawRect(QRectF(12, 22, 8, 2));
}

// The pictures are drawn smooth, then reduced to a table of 256 colours.
QImage Indexed(const QImage& image)
{
    // No table is given, so Qt chooses the colours for this picture; diffusion spreads the
    // rounding error over neighbouring pixels.
    return image.convertToFormat(QImage::Format_Indexed8, Qt::AutoColor | Qt::DiffuseDither);
}

QImage BlankPicture(const QColor& background)
{
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must precede any drawing.
    image.fill(background);
    return image;
}

QFont PictureFont(int pixelSize, bool bold)
{
    QFont font = WindowFont();
    // A size in pixels keeps the text in proportion to the picture whatever the screen's
    // resolution.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void FramePicture(QPainter& p)
{
    p.setPen(QPen(Navy, 4));
    p.setBrush(Qt::NoBrush);
    // Half of the 4-pixel pen lies on each side of the line, so an inset of 2 fills the outer 4
    // pixels with nothing cut off.
    p.drawRect(QRectF(2, 2, PictureWidth - 4, PictureHeight - 4));
}

void Wire(QPainter& p, std::initializer_list<QPointF> points)
{
    p.setPen(QPen(Black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(std::data(points), static_cast<int>(points.size()));
}

void InputLabel(QPainter& p, QPointF at, const QString& name, bool on)
{
    Lamp(p, at, 9, on ? Red : Gray);
    p.setFont(PictureFont(14, true));
    p.setPen(Black);
    // For a lamp at x 44 the name's box spans 14 to 32, clear of the lamp's left edge at 35.
    p.drawText(QRectF(at.x() - 30, at.y() - 10, 18, 20), Qt::AlignCenter, name);
}

}  // namespace

QImage ProgramIconImage(int size) { return DrawIcon(size, DrawProgramIcon); }

QIcon MainWindowIcon() { return IconOf(DrawProgramIcon); }
QIcon HelpWindowIcon() { return IconOf(DrawHelpIcon); }
QIcon ResultsWindowIcon() { return IconOf(DrawResultsIcon); }
QIcon InfoWindowIcon() { return IconOf(DrawInfoIcon); }

// The lamps show a worked case: a = 1, b = 0, c = 1 gives (1 or 0) and 1 = 1, which is why the
// output lamp is drawn lit.
QImage MakerPicture()
{
    QImage image = BlankPicture(QColor(250, 246, 232));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    FramePicture(p);

    p.setFont(PictureFont(22, true));
    p.setPen(Navy);
    p.drawText(QRectF(0, 14, PictureWidth, 30), Qt::AlignCenter, QStringLiteral("X = a + b . c"));

    // a OR b, then AND c, strictly from left to right as the program reads it.
    InputLabel(p, QPointF(44, 80), QStringLiteral("a"), true);
    InputLabel(p, QPointF(44, 118), QStringLiteral("b"), false);
    InputLabel(p, QPointF(44, 166), QStringLiteral("c"), true);
    // Wires start at 53, the edge of a lamp of radius 9 centred on 44. They end at 84, just inside
    // the OR gate's hollow back, and the gates painted later cover the ends.
    Wire(p, {QPointF(53, 80), QPointF(70, 80), QPointF(70, 88), QPointF(84, 88)});
    Wire(p, {QPointF(53, 118), QPointF(70, 118), QPointF(70, 110), QPointF(84, 110)});
    Wire(p, {QPointF(118, 99), QPointF(124, 99), QPointF(124, 128), QPointF(132, 128)});
    Wire(p, {QPointF(53, 166), QPointF(124, 166), QPointF(124, 150), QPointF(132, 150)});
    Wire(p, {QPointF(160, 139), QPointF(172, 139), QPointF(172, 188)});

    p.setPen(QPen(Black, 2.5));
    p.setBrush(QColor(255, 226, 140));
    p.drawPath(OrGate(QRectF(80, 82, 40, 34)));
    p.setBrush(QColor(170, 210, 255));
    p.drawPath(AndGate(QRectF(130, 122, 32, 34)));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 120, 120));
    // The half-transparent disc reaches 8 pixels beyond the lamp drawn over it and shows as a
    // glow.
    p.drawEllipse(QPointF(172, 202), 22, 22);
    Lamp(p, QPointF(172, 202), 14, Red);
    p.setPen(QPen(White, 3, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, hence the factor 16: a highlight from 100 to 170
    // degrees, at the upper left.
    p.drawArc(QRectF(163, 193, 12, 12), 100 * 16, 70 * 16);
    p.end();
    return Indexed(image);
}

QImage VersionPicture()
{
    QImage image = BlankPicture(QColor(232, 240, 250));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    FramePicture(p);

    p.setFont(PictureFont(40, true));
    p.setPen(Navy);
    p.drawText(QRectF(0, 12, PictureWidth, 52), Qt::AlignCenter, VersionNumber);

    // The map of X = a + b: the one cell that gives 0 stands out.
    const QStringList columnNames = {QStringLiteral("/b"), QStringLiteral("b")};
    const QStringList rowNames = {QStringLiteral("/a"), QStringLiteral("a")};
    const QRectF map(60, 92, 112, 112);
    const qreal cell = map.width() / 2;
    p.setFont(PictureFont(16, true));
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QRectF box(map.left() + column * cell, map.top() + row * cell, cell, cell);
            // Row 1 stands for a and column 1 for b, so only the cell at row 0, column 0 gives 0.
            const bool one = row == 1 || column == 1;
            p.setPen(QPen(Black, 2));
            p.setBrush(one ? QColor(255, 200, 200) : White);
            p.drawRect(box);
            // The same pen draws outlines and text, so the digit's colour is set after the cell's
            // frame.
            p.setPen(one ? Red : Gray);
            p.setFont(PictureFont(30, true));
            p.drawText(box, Qt::AlignCenter, one ? QStringLiteral("1") : QStringLiteral("0"));
        }
        p.setPen(Black);
        p.setFont(PictureFont(15, true));
        // The row counter doubles as the column index for the names on top, which works because
        // the map has as many columns as rows.
        p.drawText(QRectF(map.left() + row * cell, map.top() - 24, cell, 20), Qt::AlignCenter,
                   columnNames[row]);
        p.drawText(QRectF(map.left() - 44, map.top() + row * cell, 40, cell), Qt::AlignCenter, rowNames[row]);
    }
    p.end();
    return Indexed(image);
}

}  // namespace kalvorin
