// SPDX-License-Identifier: MIT
// The Karnaugh map as a drawing, without a toolkit: the cells, the edge
// labels, the loops of a form's terms and a caption, in pixels for one cell
// size, as shapes and texts in the order they are painted. The window's
// painter, its PNG and SVG pictures and the command line's SVG all draw from
// this one model, so that the screen and the files show the same map.
//
//   const KarnaughLayout layout(3);
//   MapContent content{"abc", "01000101", forms.sum.terms, false};
//   MapDrawing drawing = DrawMap(layout, content, 40);
//   drawing.loops[0].path;     // the outline of the first term, open where it wraps
//   drawing.width, drawing.height;
//
// A loop's piece that goes on across a sheet's edge is drawn up to that edge
// and left open there; its other sides are a rounded outline a little inside
// its cells. Loops differ in colour, in how far inside they run and, past
// eight, in their dash pattern. The cells' values and numbers are painted
// after the loops, the numbers on a small plate of the cells' colour, so that
// no loop hides them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "karnaugh_layout.h"
#include "map_ink.h"
#include "minimal_forms.h"

namespace kalvorin {

// What a map shows.
struct MapContent {
    std::string variables;      // one letter each, in table order; 1 to 6 of them
    std::string column;         // one value per row: '0', '1' or 'x'
    std::vector<Cube> loops;    // the terms of the chosen form, in term order
    bool loopsOnZeros = false;  // the loops of a product: the zeros stand out, not the ones
    std::u16string caption;     // under the map; none when empty
    std::vector<std::string> names = {};  // when given, the variables' names (UTF-8) that the edges show
};

struct MapPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

struct MapRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
    MapPoint Centre() const { return {x + width / 2, y + height / 2}; }
    bool Contains(MapPoint p) const { return p.x >= x && p.x <= Right() && p.y >= y && p.y <= Bottom(); }
    friend bool operator==(const MapRect&, const MapRect&) = default;
};

// Which of the map's inks (map_ink.h) a shape or a text takes.
enum class MapInk { Background, Cell, Grid, Frame, Looped, Other };

// The two families of the map's texts.
enum class MapFont { Proportional, Fixed };
enum class TextAlign { Start, Centre, End };

// A text set in its box: aligned horizontally as told, and vertically at
// the box's top, middle or bottom.
struct MapText {
    MapRect box;
    std::string text;  // UTF-8
    MapFont font = MapFont::Fixed;
    double size = 10;  // pixels
    bool bold = false;
    bool italic = false;
    TextAlign across = TextAlign::Centre;
    TextAlign down = TextAlign::Centre;
    MapInk ink = MapInk::Frame;
};

struct MapLine {
    MapPoint from;
    MapPoint to;
    double width = 1;
    MapInk ink = MapInk::Frame;
};

// One step of an outline: a move starts a new open stretch, a cubic runs
// through two control points, a close joins back to the stretch's start.
struct OutlineStep {
    enum Kind { MoveTo, LineTo, CubicTo, Close };
    Kind kind = MoveTo;
    MapPoint points[3];  // MoveTo and LineTo: points[0]; CubicTo: controls, then the end
};

// One piece of one loop, as drawn.
struct LoopOutline {
    int loop = 0;     // the term's index in MapContent::loops
    LoopPiece piece;  // where it lies on the map, in cells, and its open edges
    MapRect sheet;    // the sheet it lies on: the outline never leaves it
    std::vector<OutlineStep> path;
    int colour = 0;              // MapInks::loops[colour]
    std::vector<double> dashes;  // in stroke widths, dash and gap; empty: solid
    double width = 2;
};

// One cell: its place, the row it stands for and its value.
struct MapCell {
    int row = 0;
    MapRect rect;
    char value = '0';
};

struct MapDrawing {
    double width = 0;
    double height = 0;
    double cellSize = 0;
    std::vector<MapRect> sheets;  // filled with the cells' ink, then framed
    std::vector<MapCell> cells;   // each one outlined in the grid's ink
    std::vector<MapLine> lines;   // the corner diagonals
    std::vector<MapText> labels;  // variable names, edge values, sheet titles
    std::vector<LoopOutline> loops;
    std::vector<MapRect> plates;     // under the row numbers, in the cells' ink
    std::vector<MapText> cellTexts;  // values and row numbers, over the loops
    std::vector<MapText> caption;    // its lines, under the map
    double frameWidth = 1.5;         // the sheets' outline
    double gridWidth = 1.0;
};

// The map's geometry for one cell size, in pixels from its top left corner.
class MapGeometry {
public:
    MapGeometry(const KarnaughLayout& layout, double cellSize);

    // The map without a caption.
    double Width() const;
    double Height() const;
    MapRect SheetRect(int sheetColumn, int sheetRow) const;
    MapRect CellRect(const MapPlace& place) const;
    std::optional<MapPlace> PlaceAt(MapPoint point) const;
    double CellSize() const { return cell_; }
    double Band() const { return band_; }
    double Title() const { return title_; }
    double Margin() const { return margin_; }
    const KarnaughLayout& Layout() const { return layout_; }

private:
    const KarnaughLayout& layout_;
    double cell_;
    double band_;   // the edge labels' band on the top and the left of a sheet
    double title_;  // the sheet's own label above it (5 and 6 variables)
    double gap_;    // between sheets
    double margin_;
};

// The whole drawing; a caption adds its lines at the bottom, and widens a
// small map's picture to hold its heading on one line.
MapDrawing DrawMap(const KarnaughLayout& layout, const MapContent& content, double cellSize);

// The outline of a rectangle inset in a sheet, rounded at the corners between
// two closed sides and open on the sides the piece continues across.
std::vector<OutlineStep> OpenOutline(const MapRect& rect, double radius, bool openLeft, bool openRight,
                                     bool openTop, bool openBottom);

// The caption of an exported map: the form its loops show and that form,
// with the function's name: "Boucles de la somme minimale : X=a+b".
std::u16string MapCaption(std::u16string_view resultName, std::u16string_view variables,
                          const MinimalForms& forms, FormKind loops);
// The same with names of any length, written as given.
std::u16string MapCaption(std::u16string_view resultName, std::span<const std::u16string> names,
                          const MinimalForms& forms, FormKind loops);

}  // namespace kalvorin
