// SPDX-License-Identifier: MIT
#include "karnaugh_map.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "window_look.h"

namespace kalvorin {

namespace {

constexpr int SmallestCell = 30;
constexpr int LargestCell = 60;

QFont Sized(QFont font, double pixels)
{
    font.setPixelSize(std::max(8, static_cast<int>(std::lround(pixels))));
    return font;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The variable names along an edge, as the labels' bits read them.
QString Names(const MapContent& content, const std::vector<int>& positions)
{
    QString names;
    for (int p : positions) names += QChar(content.variables[p]);
    return names;
}

}  // namespace

MapPicture::MapPicture(const KarnaughLayout& layout, int cellSize)
    : layout_(layout),
      cell_(cellSize),
      band_(static_cast<int>(std::lround(cellSize * 0.95))),
      title_(layout.SheetColumns() > 1 ? static_cast<int>(std::lround(cellSize * 0.7)) : 0),
      gap_(static_cast<int>(std::lround(cellSize * 0.6))),
      margin_(std::max(8, cellSize / 4))
{
}

QSize MapPicture::Size() const
{
    const int sheetWidth = band_ + layout_.Columns() * cell_;
    const int sheetHeight = title_ + band_ + layout_.Rows() * cell_;
    return {2 * margin_ + layout_.SheetColumns() * sheetWidth + (layout_.SheetColumns() - 1) * gap_,
            2 * margin_ + layout_.SheetRows() * sheetHeight + (layout_.SheetRows() - 1) * gap_};
}

QPointF MapPicture::SheetOrigin(int sheetColumn, int sheetRow) const
{
    return {static_cast<qreal>(margin_ + band_ + sheetColumn * (band_ + layout_.Columns() * cell_ + gap_)),
            static_cast<qreal>(margin_ + title_ + band_ +
                               sheetRow * (title_ + band_ + layout_.Rows() * cell_ + gap_))};
}

QRectF MapPicture::SheetRect(int sheetColumn, int sheetRow) const
{
    return {SheetOrigin(sheetColumn, sheetRow), QSizeF(layout_.Columns() * cell_, layout_.Rows() * cell_)};
}

QRectF MapPicture::CellRect(const MapPlace& place) const
{
    const QPointF origin = SheetOrigin(place.sheetColumn, place.sheetRow);
    return {origin.x() + place.column * cell_, origin.y() + place.row * cell_, static_cast<qreal>(cell_),
            static_cast<qreal>(cell_)};
}

std::optional<MapPlace> MapPicture::PlaceAt(QPointF point) const
{
    for (int sheetRow = 0; sheetRow < layout_.SheetRows(); ++sheetRow) {
        for (int sheetColumn = 0; sheetColumn < layout_.SheetColumns(); ++sheetColumn) {
            const QRectF sheet = SheetRect(sheetColumn, sheetRow);
            if (!sheet.contains(point)) continue;
            const int column =
                std::min(layout_.Columns() - 1, static_cast<int>((point.x() - sheet.left()) / cell_));
            const int row = std::min(layout_.Rows() - 1, static_cast<int>((point.y() - sheet.top()) / cell_));
            return MapPlace{sheetColumn, sheetRow, column, row};
        }
    }
    return std::nullopt;
}

void MapPicture::Paint(QPainter& painter, const MapContent& content, const MapColours& colours) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRect(QPoint(0, 0), Size()), colours.background);
    for (int sheetRow = 0; sheetRow < layout_.SheetRows(); ++sheetRow) {
        for (int sheetColumn = 0; sheetColumn < layout_.SheetColumns(); ++sheetColumn) {
            PaintSheetEdges(painter, content, colours, sheetColumn, sheetRow);
        }
    }
    PaintCells(painter, content, colours);
    PaintLoops(painter, content, colours);
    painter.restore();
}

// The textbook corner: a diagonal from the sheet's corner, the column
// variables above it and the row variables below it; the Gray-coded values
// along the top and the left edge; above a sheet of 5 or 6 variables, the
// values of the variables that choose it.
void MapPicture::PaintSheetEdges(QPainter& painter, const MapContent& content, const MapColours& colours,
                                 int sheetColumn, int sheetRow) const
{
    const QRectF sheet = SheetRect(sheetColumn, sheetRow);
    const QPointF corner = sheet.topLeft();
    const qreal half = band_ / 2.0;
    QFont names = Sized(WindowFont(), cell_ * 0.36);
    names.setItalic(true);
    names.setStretch(QFont::Unstretched);
    const QFont values = Sized(FixedFont(), cell_ * 0.32);

    painter.setPen(QPen(colours.frame, 1.0));
    painter.drawLine(QPointF(corner.x() - band_ + 2, corner.y() - band_ + 2), corner);

    painter.setFont(names);
    const QString columnNames = Names(content, layout_.ColumnVariables());
    const QString rowNames = Names(content, layout_.RowVariables());
    painter.drawText(QRectF(corner.x() - half - 2, corner.y() - band_, half, half),
                     Qt::AlignRight | Qt::AlignVCenter, columnNames);
    painter.drawText(QRectF(corner.x() - band_, corner.y() - half, half, half),
                     Qt::AlignLeft | Qt::AlignVCenter, rowNames);

    painter.setFont(values);
    for (int column = 0; column < layout_.Columns(); ++column) {
        painter.drawText(QRectF(sheet.left() + column * cell_, corner.y() - half, cell_, half),
                         Qt::AlignHCenter | Qt::AlignVCenter, Text(layout_.ColumnLabel(column)));
    }
    for (int row = 0; row < layout_.Rows(); ++row) {
        painter.drawText(QRectF(corner.x() - half - 4, sheet.top() + row * cell_, half, cell_),
                         Qt::AlignRight | Qt::AlignVCenter, Text(layout_.RowLabel(row)));
    }

    if (title_ > 0) {
        QString selectors;
        if (layout_.SheetRowVariable() >= 0)
            selectors += QChar(content.variables[layout_.SheetRowVariable()]);
        selectors += QChar(content.variables[layout_.SheetColumnVariable()]);
        painter.setFont(names);
        const QRectF titleRect(sheet.left(), corner.y() - band_ - title_, sheet.width(), title_);
        painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter,
                         selectors + QStringLiteral(" = ") + Text(layout_.SheetLabel(sheetColumn, sheetRow)));
    }
}

void MapPicture::PaintCells(QPainter& painter, const MapContent& content, const MapColours& colours) const
{
    QFont valueFont = Sized(FixedFont(), cell_ * 0.46);
    QFont loopedFont = valueFont;
    loopedFont.setBold(true);
    const char looped = content.loopsOnZeros ? '0' : '1';
    const QFont indexFont = Sized(FixedFont(), cell_ * 0.24);
    const int rows = static_cast<int>(content.column.size());

    for (int sheetRow = 0; sheetRow < layout_.SheetRows(); ++sheetRow) {
        for (int sheetColumn = 0; sheetColumn < layout_.SheetColumns(); ++sheetColumn) {
            painter.fillRect(SheetRect(sheetColumn, sheetRow), colours.cell);
        }
    }
    for (int row = 0; row < rows; ++row) {
        const QRectF cell = CellRect(layout_.PlaceOf(row));
        painter.setPen(QPen(colours.grid, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell);
        const char value = content.column[row];
        painter.setFont(value == looped ? loopedFont : valueFont);
        painter.setPen(value == looped ? colours.looped : colours.other);
        painter.drawText(cell, Qt::AlignCenter, QString(QChar(value)));
        // The row number in the corner, as the textbooks number the minterms.
        painter.setFont(indexFont);
        painter.setPen(colours.other);
        painter.drawText(cell.adjusted(0, 0, -cell_ * 0.08, -cell_ * 0.03), Qt::AlignRight | Qt::AlignBottom,
                         QString::number(row));
    }
    for (int sheetRow = 0; sheetRow < layout_.SheetRows(); ++sheetRow) {
        for (int sheetColumn = 0; sheetColumn < layout_.SheetColumns(); ++sheetColumn) {
            painter.setPen(QPen(colours.frame, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(SheetRect(sheetColumn, sheetRow));
        }
    }
}

// Each loop a rounded outline a little inside its cells; loops differ in
// colour and in how far inside they run, so that overlapping loops stay
// apart. A piece that continues across an edge is drawn past it and cut at
// the sheet's border: it stays open towards the edge.
void MapPicture::PaintLoops(QPainter& painter, const MapContent& content, const MapColours& colours) const
{
    const qreal width = std::max(2.0, cell_ / 16.0);
    const qreal radius = cell_ * 0.32;
    for (std::size_t k = 0; k < content.loops.size(); ++k) {
        const qreal inset = cell_ * 0.07 + (k % 3) * cell_ * 0.09;
        painter.setPen(
            QPen(colours.loops[k % LoopColourCount], width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        for (const LoopPiece& piece : layout_.Pieces(content.loops[k])) {
            const QRectF sheet = SheetRect(piece.sheetColumn, piece.sheetRow);
            const QRectF first = CellRect({piece.sheetColumn, piece.sheetRow, piece.column, piece.row});
            QRectF outline(first.topLeft(), QSizeF(piece.columns * cell_, piece.rows * cell_));
            outline.adjust(piece.openLeft ? -cell_ : inset, piece.openTop ? -cell_ : inset,
                           piece.openRight ? cell_ : -inset, piece.openBottom ? cell_ : -inset);
            painter.save();
            painter.setClipRect(sheet.adjusted(-width / 2, -width / 2, width / 2, width / 2));
            painter.drawRoundedRect(outline, radius, radius);
            painter.restore();
        }
    }
}

KarnaughMap::KarnaughMap(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMouseTracking(false);
}

void KarnaughMap::SetContent(MapContent content)
{
    const int variables = static_cast<int>(content.variables.size());
    if (!layout_ || layout_->Variables() != variables) {
        if (MapDrawable(variables)) {
            layout_.emplace(variables);
        } else {
            layout_.reset();
        }
        content_ = std::move(content);
        FitCells();
    } else {
        content_ = std::move(content);
    }
    update();
}

int KarnaughMap::CellSize() const { return layout_ ? cellSize_ : 0; }

void KarnaughMap::FitCells()
{
    cellSize_ = SmallestCell;
    if (!layout_) return;
    for (int cell = LargestCell; cell > SmallestCell; --cell) {
        const QSize size = MapPicture(*layout_, cell).Size();
        if (size.width() <= width() && size.height() <= height()) {
            cellSize_ = cell;
            return;
        }
    }
}

QPoint KarnaughMap::MapOrigin() const
{
    if (!layout_) return {};
    const QSize size = MapPicture(*layout_, cellSize_).Size();
    return {std::max(0, (width() - size.width()) / 2), std::max(0, (height() - size.height()) / 2)};
}

void KarnaughMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitCells();
}

void KarnaughMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const MapColours colours = MapColoursFor(palette());
    painter.fillRect(rect(), colours.background);
    if (!layout_) return;
    painter.translate(MapOrigin());
    MapPicture(*layout_, cellSize_).Paint(painter, content_, colours);
}

void KarnaughMap::mousePressEvent(QMouseEvent* event)
{
    if (!layout_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const std::optional<MapPlace> place =
        MapPicture(*layout_, cellSize_).PlaceAt(event->position() - QPointF(MapOrigin()));
    if (place) emit CellClicked(layout_->RowAt(*place));
}

}  // namespace kalvorin
