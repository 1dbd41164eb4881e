// SPDX-License-Identifier: MIT
// The Karnaugh map on screen and in pictures: MapPicture paints the drawing
// model of karnaugh_drawing.h (the one the SVG is written from) with a
// painter; KarnaughMap is the widget that shows it in the analysis window,
// turns a click on a cell into the row it stands for, names a loop's term
// under the pointer and highlights the loop of a chosen term.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "karnaugh_drawing.h"
#include "karnaugh_layout.h"
#include "map_colours.h"

class QPainter;

namespace kalvorin {

// The map's geometry in pixels for one cell size, and its painting.
class MapPicture {
public:
    MapPicture(const KarnaughLayout& layout, int cellSize);

    // Without a caption.
    QSize Size() const;
    QRectF CellRect(const MapPlace& place) const;
    // The cells of one sheet.
    QRectF SheetRect(int sheetColumn, int sheetRow) const;
    std::optional<MapPlace> PlaceAt(QPointF point) const;

    // Paints the map with its top left corner at the painter's origin; the
    // loop `highlighted` (an index into the content's loops, -1 for none)
    // is drawn thicker.
    void Paint(QPainter& painter, const MapContent& content, const MapColours& colours,
               int highlighted = -1) const;

private:
    const KarnaughLayout& layout_;
    MapGeometry geometry_;
    int cell_;
};

// Paints a drawing made by DrawMap.
void PaintMapDrawing(QPainter& painter, const MapDrawing& drawing, const MapColours& colours,
                     int highlighted = -1);
// The size in whole pixels that holds the drawing.
QSize DrawingSize(const MapDrawing& drawing);

// The widget: the largest map with cells of 30 pixels or more that fits,
// centred; drawn in the colours of its palette.
class KarnaughMap final : public QWidget {
    Q_OBJECT
public:
    explicit KarnaughMap(QWidget* parent = nullptr);

    // Nothing is drawn for more than 6 variables; a caption is not drawn on
    // screen.
    void SetContent(MapContent content);
    const MapContent& Content() const { return content_; }
    // The cell size in use, 0 when nothing is drawn.
    int CellSize() const;
    // Where the map's top left corner stands in the widget.
    QPoint MapOrigin() const;
    const std::optional<KarnaughLayout>& Layout() const { return layout_; }
    // The loop drawn thicker, -1 for none.
    void HighlightLoop(int loop);
    int HighlightedLoop() const { return highlighted_; }
    // Loops drawn with a dashed line of the background's colour along their
    // outline: the terms the chosen output shares with other outputs. Another
    // form's loops (SetContent) drop the marks.
    void MarkLoops(std::vector<int> loops);
    const std::vector<int>& MarkedLoops() const { return marked_; }
    // The loop whose outline passes nearest the point (widget coordinates),
    // within a few pixels; -1 for none.
    int LoopAt(QPointF point) const;
    // What a loop's tooltip says: its term ("/a.c"), given by the window.
    void SetTermNames(std::function<QString(int loop)> names) { termNames_ = std::move(names); }

signals:
    void CellClicked(int row);
    // The pointer came onto a loop's outline, or left it (-1).
    void LoopHovered(int loop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FitCells();

    MapContent content_;
    std::optional<KarnaughLayout> layout_;
    int cellSize_ = 0;
    int highlighted_ = -1;
    std::vector<int> marked_;
    int hovered_ = -1;
    std::function<QString(int loop)> termNames_;
};

}  // namespace kalvorin
