// SPDX-License-Identifier: MIT
#include "circuit_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include "gate_shapes.h"
#include "map_export.h"

namespace kalvorin {

namespace {

// Draws a finished circuit layout through a QPainter, for a widget or for a picture. ShapeOf gives
// each gate as path steps, lines and an optional bubble, and the helpers here turn these into Qt
// paths and strokes; apart from text alignment, positions come from the layout and the shapes.
// PaintCircuit does the painting, and the order of its passes decides what covers what.
// CircuitImage runs it on a white image with the document inks, and CircuitPng encodes that image.
constexpr qreal PictureScale = 2.0;
constexpr qreal StrokeWidth = 1.5;  // as in the SVG document
constexpr qreal DotRadius = 3.0;

// The length is passed along because a string view need not end in a zero. The QString holds its
// own copy, so it may outlive the view.
QString FromEngine(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The step decides how many of the points are read: one for a move or a line, three for a cubic
// (two control points, then the end), none for a close.
QPainterPath PathOf(const std::vector<PathElement>& elements)
{
    QPainterPath path;
    for (const PathElement& e : elements) {
        const auto& p = e.points;
        switch (e.step) {
        case PathStep::MoveTo: path.moveTo(p[0].x, p[0].y); break;
        case PathStep::LineTo: path.lineTo(p[0].x, p[0].y); break;
        case PathStep::CubicTo: path.cubicTo(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y); break;
        case PathStep::Close: path.closeSubpath(); break;
        }
    }
    return path;
}

QPen StrokeOf(const QColor& colour, qreal width = StrokeWidth)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Text whose anchor (start, middle or end) sits on `at`'s baseline.
void DrawText(QPainter& painter, std::u16string_view text, QPointF at, TextAnchor anchor, int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Pixels, not points, so the text keeps its proportion to the layout whatever the screen's
    // resolution.
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    const QString shown = FromEngine(text);
    const qreal width = QFontMetricsF(font).horizontalAdvance(shown);
    // For a text 40 wide anchored at x = 100, Start draws from 100, Middle from 80 and End from
    // 60.
    const qreal x = anchor == TextAnchor::Start    ? at.x()
                    : anchor == TextAnchor::Middle ? at.x() - width / 2
                                                   : at.x() - width;
    painter.drawText(QPointF(x, at.y()), shown);
}

void PaintGate(QPainter& painter, const PlacedGate& gate, GateStyle style, const QPen& pen,
               const QColor& paper)
{
    const GateShape shape = ShapeOf(gate, style);
    painter.setPen(pen);
    // The body is filled with the paper colour so that wires painted earlier do not show through
    // it. The bubble comes last with the same brush and covers the lines beneath it.
    painter.setBrush(paper);
    painter.drawPath(PathOf(shape.body));
    for (const auto& [from, to] : shape.lines) painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
    if (shape.bubble) {
        painter.drawEllipse(QPointF(shape.bubbleCentre.x, shape.bubbleCentre.y), shape.bubbleRadius,
                            shape.bubbleRadius);
    }
}

}  // namespace

CircuitInks DocumentCircuitInks() { return {Qt::white, Qt::black, QColor(0x1f, 0x5f, 0xbf)}; }

CircuitInks CircuitInksFor(const QPalette& palette)
{
    return {palette.color(QPalette::Base), palette.color(QPalette::Text), palette.color(QPalette::Highlight)};
}

void PaintCircuit(QPainter& painter, const CircuitLayout& layout, const CircuitInks& inks, int highlighted)
{
    // Keeps the caller's pen, brush, font and render hints; restore() at the end must match it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, layout.width, layout.height), inks.paper);
    const QPen pen = StrokeOf(inks.ink);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const LayoutNet& net : layout.nets) {
        for (const std::vector<LayoutPoint>& wire : net.wires) {
            QPolygonF line;
            for (const LayoutPoint& p : wire) line << QPointF(p.x, p.y);
            painter.drawPolyline(line);
        }
    }
    for (std::size_t g = 0; g < layout.gates.size(); ++g) {
        // With -1 no index matches, so no gate is lit.
        const bool lit = static_cast<int>(g) == highlighted;
        PaintGate(painter, layout.gates[g], layout.style, lit ? StrokeOf(inks.highlight, 3.0) : pen,
                  inks.paper);
    }
    // PaintGate leaves its own pen set, which is the highlight pen if the last gate was lit, so it
    // is set again before the terminals.
    painter.setPen(pen);
    painter.setBrush(inks.paper);
    for (const LayoutTerminal& terminal : layout.terminals)
        painter.drawEllipse(QPointF(terminal.at.x, terminal.at.y), DotRadius, DotRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(inks.ink);
    for (const LayoutNet& net : layout.nets)
        for (const LayoutPoint& dot : net.junctions)
            painter.drawEllipse(QPointF(dot.x, dot.y), DotRadius, DotRadius);
    // Text is drawn with the pen, and NoPen from the junction dots would leave it invisible.
    painter.setPen(inks.ink);
    for (const LayoutLabel& label : layout.labels) {
        DrawText(painter, label.text, QPointF(label.at.x, label.at.y), label.anchor,
                 label.role == LabelRole::Gate ? GateNameFontSize : LabelFontSize);
    }
    // Symbols get their own pass after the gate bodies, so no filled body can cover one.
    for (const PlacedGate& gate : layout.gates) {
        const GateShape shape = ShapeOf(gate, layout.style);
        if (!shape.symbol.empty()) {
            DrawText(painter, shape.symbol, QPointF(shape.symbolAt.x, shape.symbolAt.y), TextAnchor::Middle,
                     GateNameFontSize);
        }
    }
    painter.restore();
}

QImage CircuitImage(const CircuitLayout& layout)
{
    if (layout.width <= 0 || layout.height <= 0) return {};
    // A 300 by 200 layout gives 600 by 400 pixels. With the device pixel ratio set to the same
    // factor, the painter still works in layout units and PaintCircuit needs no scaling.
    QImage image(QSize(layout.width, layout.height) * PictureScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(PictureScale);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintCircuit(painter, layout, DocumentCircuitInks());
    // The painter must let go of the image before it is handed to the caller.
    painter.end();
    return image;
}

QByteArray CircuitPng(const CircuitLayout& layout) { return PngBytes(CircuitImage(layout)); }

}  // namespace kalvorin
