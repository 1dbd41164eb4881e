// SPDX-License-Identifier: MIT
// The Karnaugh map on screen and in pictures: MapPicture draws a function's
// map with the loops of one form at a given cell size; KarnaughMap is the
// widget that shows it in the analysis window and turns a click on a cell
// into the row it stands for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "karnaugh_layout.h"
#include "map_colours.h"

class QPainter;

namespace kalvorin {

// What a map shows.
struct MapContent {
    std::string variables;      // one letter each, in table order; 1 to 6 of them
    std::string column;         // one value per row: '0', '1' or 'x'
    std::vector<Cube> loops;    // the terms of the chosen form, in term order
    bool loopsOnZeros = false;  // the loops of a product: the zeros stand out, not the ones
};

// The map's geometry in pixels for one cell size, and its drawing.
class MapPicture {
public:
    MapPicture(const KarnaughLayout& layout, int cellSize);

    QSize Size() const;
    QRectF CellRect(const MapPlace& place) const;
    // The cells of one sheet.
    QRectF SheetRect(int sheetColumn, int sheetRow) const;
    std::optional<MapPlace> PlaceAt(QPointF point) const;

    // Draws the map with its top left corner at the painter's origin.
    void Paint(QPainter& painter, const MapContent& content, const MapColours& colours) const;

private:
    void PaintSheetEdges(QPainter& painter, const MapContent& content, const MapColours& colours,
                         int sheetColumn, int sheetRow) const;
    void PaintCells(QPainter& painter, const MapContent& content, const MapColours& colours) const;
    void PaintLoops(QPainter& painter, const MapContent& content, const MapColours& colours) const;
    QPointF SheetOrigin(int sheetColumn, int sheetRow) const;

    const KarnaughLayout& layout_;
    int cell_;
    int band_;   // the edge labels' band on the top and the left of a sheet
    int title_;  // the sheet's own label above it (5 and 6 variables)
    int gap_;    // between sheets
    int margin_;
};

// The widget: the largest map with cells of 30 to 60 pixels that fits,
// centred; drawn in the colours of its palette.
class KarnaughMap final : public QWidget {
    Q_OBJECT
public:
    explicit KarnaughMap(QWidget* parent = nullptr);

    // Nothing is drawn for more than 6 variables.
    void SetContent(MapContent content);
    const MapContent& Content() const { return content_; }
    // The cell size in use, 0 when nothing is drawn.
    int CellSize() const;
    // Where the map's top left corner stands in the widget.
    QPoint MapOrigin() const;
    const std::optional<KarnaughLayout>& Layout() const { return layout_; }

signals:
    void CellClicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitCells();

    MapContent content_;
    std::optional<KarnaughLayout> layout_;
    int cellSize_ = 0;
};

}  // namespace kalvorin
