// SPDX-License-Identifier: MIT
#include "map_export.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace kalvorin {

namespace {

constexpr qreal PngScale = 2.0;

bool Drawable(const MapContent& content) { return MapDrawable(static_cast<int>(content.variables.size())); }

}  // namespace

QImage MapImage(const MapContent& content)
{
    if (!Drawable(content)) return {};
    const KarnaughLayout layout(static_cast<int>(content.variables.size()));
    const MapPicture picture(layout, DocumentCellSize);
    QImage image(picture.Size() * PngScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(PngScale);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.Paint(painter, content, DocumentColours());
    painter.end();
    return image;
}

QByteArray MapPng(const MapContent& content)
{
    const QImage image = MapImage(content);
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
    const MapPicture picture(layout, DocumentCellSize);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(picture.Size());
    svg.setViewBox(QRect(QPoint(0, 0), picture.Size()));
    svg.setTitle(QStringLiteral("Tableau de Karnaugh"));
    svg.setDescription(QStringLiteral("Tableau de Karnaugh de %1 variables").arg(content.variables.size()));
    QPainter painter(&svg);
    picture.Paint(painter, content, DocumentColours());
    painter.end();
    return bytes;
}

}  // namespace kalvorin
