// SPDX-License-Identifier: MIT
#include "lamp.h"

#include <QPainter>

namespace kalvorin {

// Paints a filled circle that repaints itself when its colour changes.
Lamp::Lamp(QWidget* parent) : QWidget(parent) {}

void Lamp::SetFillColor(const QColor& colour)
{
    if (fill_ == colour) return;
    fill_ = colour;
    update();
}

void Lamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill_);
    // The pen is centred on the path, so half a pixel of inset keeps the 1-pixel outline inside
    // the widget.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace kalvorin
