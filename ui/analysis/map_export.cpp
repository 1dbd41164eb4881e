// SPDX-License-Identifier: MIT
#include "map_export.h"

#include <QBuffer>
#include <QPainter>

namespace kalvorin {

namespace {

constexpr qreal PngScale = 2.0;

bool Drawable(const MapContent& content) { return MapDrawable(static_cast<int>(content.variables.size())); }

}  // namespace

QImage MapImage(const MapContent& content)
{
    if (!Drawable(content)) return {};
    const KarnaughLayout layout(static_cast<int>(content.variables.size()));
    const MapDrawing drawing = DrawMap(layout, content, DocumentCellSize);
    // A drawing of 300 by 200 gets 600 by 400 pixels. The device pixel ratio set next, before the
    // painter is made, lets the painter go on working in the drawing's 300 by 200 units.
    QImage image(DrawingSize(drawing) * PngScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(PngScale);
    // A new QImage holds uninitialised pixels, and the rounded-up size may reach past the
    // drawing's own background.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintMapDrawing(painter, drawing, DocumentColours());
    // Ends painting before the image is handed on.
    painter.end();
    return image;
}

QByteArray MapPng(const MapContent& content) { return PngBytes(MapImage(content)); }

QByteArray PngBytes(const QImage& image)
{
    // MapImage's null image for too many variables thus becomes an empty array in MapPng.
    if (image.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray MapSvg(const MapContent& content)
{
    if (!Drawable(content)) return {};
    const KarnaughLayout layout(static_cast<int>(content.variables.size()));
    return QByteArray::fromStdString(
        MapDrawingSvg(DrawMap(layout, content, DocumentCellSize), DocumentInks(), "Tableau de Karnaugh"));
}

}  // namespace kalvorin
