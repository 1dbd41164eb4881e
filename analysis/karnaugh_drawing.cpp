// SPDX-License-Identifier: MIT
#include "karnaugh_drawing.h"

#include <algorithm>
#include <cmath>

#include "term_wrap.h"
#include "utf8_encoding.h"

namespace kalvorin {

namespace {

// A font size as the screen sets it: whole pixels, at least 8.
double FontSize(double pixels) { return std::max(8.0, std::round(pixels)); }

// When names are given there must be one for each position used; otherwise the letter in variables
// serves as the name.
std::string Name(const MapContent& content, int position)
{
    return content.names.empty() ? std::string(1, content.variables[position]) : content.names[position];
}

// The variable names along an edge, as the labels' bits read them; names
// longer than a letter are set apart by a comma.
std::string Names(const MapContent& content, const std::vector<int>& positions)
{
    std::string names;
    for (int p : positions) {
        if (!names.empty() && !content.names.empty()) names += ',';
        names += Name(content, p);
    }
    return names;
}

// The width of a proportional italic character, in font sizes, at most.
constexpr double NameAdvance = 0.6;

// Counts code points, not bytes: UTF-8 continuation bytes have 10 as their top two bits and are
// passed over, so "é" counts once.
std::size_t Characters(const std::string& utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Past eight loops the colours come round again with another dash pattern,
// in stroke widths.
std::vector<double> DashesOf(int loop)
{
    // The integer division tells how many times the colours have been used up. The first round is
    // solid, the next three are dashed, and the fifth is solid again.
    switch ((loop / LoopColourCount) % 4) {
    case 1: return {3, 2};
    case 2: return {1, 1.6};
    case 3: return {4, 1.6, 1, 1.6};
    default: return {};
    }
}

// In characters: the shortest line length that Caption wraps to, however small the map.
constexpr int MinimumCaptionColumns = 32;

// The quarter circle as a cubic: the control points run this share of the
// radius along the tangents.
constexpr double Kappa = 0.5523;

// Draws all that surrounds the grid of one sheet. Positions are taken from the grid's upper left
// corner, and go left and up into the band and title space that SheetRect leaves free.
void SheetEdges(const MapGeometry& g, const MapContent& content, int sheetColumn, int sheetRow,
                MapDrawing& drawing)
{
    const KarnaughLayout& layout = g.Layout();
    const double cell = g.CellSize();
    const double band = g.Band();
    const MapRect sheet = g.SheetRect(sheetColumn, sheetRow);
    const MapPoint corner{sheet.x, sheet.y};
    // The band is shared in two: the Gray-coded values take the half next to the grid. In the
    // corner square, the column names take the upper right quarter and the row names the lower
    // left, one on each side of the diagonal.
    const double half = band / 2.0;

    // The textbook corner: a diagonal from the sheet's corner, the column
    // variables above it and the row variables below it.
    drawing.lines.push_back({{corner.x - band + 2, corner.y - band + 2}, corner, 1.0, MapInk::Frame});
    // One text serves as a pattern: it is copied once filled in for the columns, then changed for
    // the rows, and used again for the sheet's title further down.
    MapText names;
    names.font = MapFont::Proportional;
    names.size = FontSize(cell * 0.36);
    names.italic = true;
    names.box = {corner.x - half - 2, corner.y - band, half, half};
    names.text = Names(content, layout.ColumnVariables());
    names.across = TextAlign::End;
    const MapText columnNames = names;
    names.box = {corner.x - band, corner.y - half, half, half};
    names.text = Names(content, layout.RowVariables());
    names.across = TextAlign::Start;
    const MapText rowNames = names;
    // Names longer than a letter get a smaller size that keeps both in
    // their half of the corner.
    if (!content.names.empty()) {
        // The longer of the two names decides for both. With cells of 60 the band is 57 and its
        // half 28.5; four characters allow 28.5 / 2.4, rounded down to 11, instead of the usual
        // 22.
        const std::size_t longest = std::max(Characters(columnNames.text), Characters(rowNames.text));
        names.size = std::min(names.size,
                              std::max(8.0, std::floor(half / (NameAdvance * static_cast<double>(longest)))));
    }
    for (MapText label : {columnNames, rowNames}) {
        // The reduced size stays in names.size as well, so the title above the sheet is written in
        // it too.
        label.size = names.size;
        drawing.labels.push_back(label);
    }

    // The Gray-coded values along the top and the left edge.
    MapText values;
    values.size = FontSize(cell * 0.32);
    for (int column = 0; column < layout.Columns(); ++column) {
        values.box = {sheet.x + column * cell, corner.y - half, cell, half};
        values.text = layout.ColumnLabel(column);
        drawing.labels.push_back(values);
    }
    values.across = TextAlign::End;
    for (int row = 0; row < layout.Rows(); ++row) {
        values.box = {corner.x - half - 4, sheet.y + row * cell, half, cell};
        values.text = layout.RowLabel(row);
        drawing.labels.push_back(values);
    }

    // Above a sheet of 5 or 6 variables, the values of those that choose it.
    if (g.Title() > 0) {
        // A negative index means that no variable chooses the sheet's row. When there is one, its
        // name goes before that of the column's variable.
        std::vector<int> choosing;
        if (layout.SheetRowVariable() >= 0) choosing.push_back(layout.SheetRowVariable());
        choosing.push_back(layout.SheetColumnVariable());
        const std::string selectors = Names(content, choosing);
        names.box = {sheet.x, corner.y - band - g.Title(), sheet.width, g.Title()};
        names.text = selectors + " = " + layout.SheetLabel(sheetColumn, sheetRow);
        names.across = TextAlign::Centre;
        drawing.labels.push_back(names);
    }
}

void Cells(const MapGeometry& g, const MapContent& content, MapDrawing& drawing)
{
    const double cell = g.CellSize();
    // Loops of a product form go round zeros and those of a sum round ones, so the value shown in
    // bold follows the form drawn.
    const char looped = content.loopsOnZeros ? '0' : '1';
    MapText value;
    value.size = FontSize(cell * 0.46);
    MapText number;
    number.size = FontSize(cell * 0.24);
    number.ink = MapInk::Other;
    // The index in the column is the row of the truth table; PlaceOf turns it into a sheet and a
    // cell, so neighbours on the map are not neighbours in this loop.
    for (int row = 0; row < static_cast<int>(content.column.size()); ++row) {
        const MapRect rect = g.CellRect(g.Layout().PlaceOf(row));
        drawing.cells.push_back({row, rect, content.column[row]});
        value.box = rect;
        value.text = std::string(1, content.column[row]);
        value.bold = content.column[row] == looped;
        value.ink = value.bold ? MapInk::Looped : MapInk::Other;
        drawing.cellTexts.push_back(value);
        // The row number in the corner, as the textbooks number the
        // minterms, on a plate that keeps the loops from running over it.
        number.text = std::to_string(row);
        // An estimate, as no font is measured here: 0.62 of the size for each digit and 0.3 for
        // padding. Two digits at size 12 give 14.88 + 3.6 = 18.48.
        const double width = number.text.size() * 0.62 * number.size + 0.3 * number.size;
        const double height = 1.1 * number.size;
        number.box = {rect.Right() - cell * 0.05 - width, rect.Bottom() - cell * 0.03 - height, width,
                      height};
        // Plates have a list of their own, apart from the texts, so that they can be painted over
        // the loops and under the numbers.
        drawing.plates.push_back(number.box);
        drawing.cellTexts.push_back(number);
    }
}

void Loops(const MapGeometry& g, const MapContent& content, MapDrawing& drawing)
{
    const double cell = g.CellSize();
    const double width = std::max(2.0, cell / 16.0);
    for (std::size_t k = 0; k < content.loops.size(); ++k) {
        // Three insets taken in turn keep the borders of overlapping loops apart: with cells of
        // 100, loops 0, 1 and 2 lie 7, 16 and 25 inside the edge, and loop 3 is back at 7.
        const double inset = cell * 0.07 + static_cast<double>(k % 3) * cell * 0.09;
        // The pieces of one loop share its index, inset, colour and dashes, which is what shows
        // that they belong together.
        for (const LoopPiece& piece : g.Layout().Pieces(content.loops[k])) {
            const MapRect first = g.CellRect({piece.sheetColumn, piece.sheetRow, piece.column, piece.row});
            // An open side runs right to the cell's border, without inset, because the loop goes
            // on beyond it. With cells of 100 and an inset of 7, a piece two columns wide, open on
            // the left and starting at 50, goes from 50 to 243.
            const double left = first.x + (piece.openLeft ? 0 : inset);
            const double top = first.y + (piece.openTop ? 0 : inset);
            const double right = first.x + piece.columns * cell - (piece.openRight ? 0 : inset);
            const double bottom = first.y + piece.rows * cell - (piece.openBottom ? 0 : inset);
            const MapRect outline{left, top, right - left, bottom - top};
            LoopOutline loop;
            loop.loop = static_cast<int>(k);
            loop.piece = piece;
            loop.sheet = g.SheetRect(piece.sheetColumn, piece.sheetRow);
            loop.path = OpenOutline(outline, cell * 0.32, piece.openLeft, piece.openRight, piece.openTop,
                                    piece.openBottom);
            loop.colour = static_cast<int>(k % LoopColourCount);
            loop.dashes = DashesOf(static_cast<int>(k));
            loop.width = width;
            drawing.loops.push_back(std::move(loop));
        }
    }
}

void Caption(const MapGeometry& g, const std::u16string& caption, MapDrawing& drawing)
{
    if (caption.empty()) return;
    MapText line;
    line.font = MapFont::Proportional;
    line.size = FontSize(g.CellSize() * 0.34);
    line.across = TextAlign::Start;
    // An average letter of the proportional font is under 0.6 of its size.
    // Under a small map the picture widens to hold a heading on one line.
    const double letter = line.size * 0.6;
    // The number of average letters that fit between the margins, rounded down but never under the
    // minimum.
    const int columns =
        std::max(MinimumCaptionColumns, static_cast<int>((drawing.width - 2 * g.Margin()) / letter));
    // Only the right side grows; the sheets are laid out from the left margin and stay in place.
    // With cells of 40 the letter is 8.4 wide, so 32 of them and two margins of 10 need 288.8, and
    // a map 138 wide becomes 289.
    drawing.width = std::max(drawing.width, std::ceil(2 * g.Margin() + columns * letter));
    const double available = drawing.width - 2 * g.Margin();
    // Too long for one line, it breaks first after its heading, then
    // between the form's terms.
    std::vector<std::u16string> lines;
    // Relies on the " : " that MapCaption puts after its heading; a caption without it is simply
    // wrapped as a whole.
    const std::size_t colon = caption.find(u" : ");
    if (caption.size() <= static_cast<std::size_t>(columns) || colon == std::u16string::npos) {
        lines = WrapBetweenTerms(caption, columns);
    } else {
        // The first part keeps the colon but not the blank after it, and the second begins after
        // that blank, so neither line has a stray space at the break.
        lines = WrapBetweenTerms(caption.substr(0, colon + 2), columns);
        for (std::u16string& rest : WrapBetweenTerms(caption.substr(colon + 3), columns))
            lines.push_back(std::move(rest));
    }
    // The height already includes the bottom margin; taking half of it back puts the first line
    // half a margin below the map.
    double y = drawing.height - g.Margin() / 2;
    for (const std::u16string& wrapped : lines) {
        line.box = {g.Margin(), y, available, std::round(line.size * 1.35)};
        line.text = EncodeUtf8(wrapped);
        drawing.caption.push_back(line);
        y += line.box.height;
    }
    // y is now just below the last line, so this restores a full margin under the caption.
    drawing.height = y + g.Margin();
}

}  // namespace

// Every measure follows from the cell size, and all but the cell itself are whole pixels: cells of
// 40 give a band of 38, a gap of 24, a margin of 10 and, when there are sheets side by side, a
// title of 28.
MapGeometry::MapGeometry(const KarnaughLayout& layout, double cellSize)
    : layout_(layout),
      cell_(cellSize),
      band_(std::round(cellSize * 0.95)),
      title_(layout.SheetColumns() > 1 ? std::round(cellSize * 0.7) : 0),
      gap_(std::round(cellSize * 0.6)),
      margin_(std::max(8.0, std::floor(cellSize / 4)))
{
}

// Must agree with SheetRect: the right edge of the last sheet plus one margin is this width. Two
// sheets of 4 columns with cells of 40 give 20 + 2 * 198 + 24 = 440.
double MapGeometry::Width() const
{
    const double sheetWidth = band_ + layout_.Columns() * cell_;
    return 2 * margin_ + layout_.SheetColumns() * sheetWidth + (layout_.SheetColumns() - 1) * gap_;
}

// Each row of sheets has its own title and band, so both are counted once per row; the gap is
// counted only between rows.
double MapGeometry::Height() const
{
    const double sheetHeight = title_ + band_ + layout_.Rows() * cell_;
    return 2 * margin_ + layout_.SheetRows() * sheetHeight + (layout_.SheetRows() - 1) * gap_;
}

// The rectangle holds the cells alone, with its band and title outside it. With cells of 40 and 4
// columns, the first sheet starts at x = 48 and the second 222 further, at 270.
MapRect MapGeometry::SheetRect(int sheetColumn, int sheetRow) const
{
    return {margin_ + band_ + sheetColumn * (band_ + layout_.Columns() * cell_ + gap_),
            margin_ + title_ + band_ + sheetRow * (title_ + band_ + layout_.Rows() * cell_ + gap_),
            layout_.Columns() * cell_, layout_.Rows() * cell_};
}

MapRect MapGeometry::CellRect(const MapPlace& place) const
{
    const MapRect sheet = SheetRect(place.sheetColumn, place.sheetRow);
    return {sheet.x + place.column * cell_, sheet.y + place.row * cell_, cell_, cell_};
}

// The reverse of CellRect. A point in a margin, band, title or gap is on no sheet and gives
// nullopt.
std::optional<MapPlace> MapGeometry::PlaceAt(MapPoint point) const
{
    for (int sheetRow = 0; sheetRow < layout_.SheetRows(); ++sheetRow) {
        for (int sheetColumn = 0; sheetColumn < layout_.SheetColumns(); ++sheetColumn) {
            const MapRect sheet = SheetRect(sheetColumn, sheetRow);
            // The right and bottom borders are left out, so that a cell owns its left and top
            // edges only and a point on the grid's far edge belongs to none.
            if (!sheet.Contains(point) || point.x == sheet.Right() || point.y == sheet.Bottom()) continue;
            // Just inside the far edge the division may round up to the column count; the minimum
            // keeps the index on the last column.
            const int column = std::min(layout_.Columns() - 1, static_cast<int>((point.x - sheet.x) / cell_));
            const int row = std::min(layout_.Rows() - 1, static_cast<int>((point.y - sheet.y) / cell_));
            return MapPlace{sheetColumn, sheetRow, column, row};
        }
    }
    return std::nullopt;
}

// Goes round the rectangle clockwise and draws the closed sides only. Closed sides that follow
// each other form one stretch, so a rectangle open on the left and right gives two separate lines,
// top and bottom.
std::vector<OutlineStep> OpenOutline(const MapRect& rect, double radius, bool openLeft, bool openRight,
                                     bool openTop, bool openBottom)
{
    // The sides clockwise from the top; side i ends at corner i.
    const bool open[4] = {openTop, openRight, openBottom, openLeft};
    const MapPoint corner[4] = {
        {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}, {rect.x, rect.y}};
    const MapPoint direction[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // At most half of the shorter side, or the curves at its two ends would overlap: a rectangle
    // of 100 by 20 with a radius of 32 gets 10.
    const double r = std::max(0.0, std::min({radius, rect.width / 2, rect.height / 2}));
    // A corner is rounded only between two closed sides; next to an open one the line runs
    // straight to the rectangle's edge, where it can meet the loop's continuation.
    const auto rounded = [&](int i) { return !open[i] && !open[(i + 1) % 4]; };
    const auto along = [&](MapPoint p, int side, double distance) {
        return MapPoint{p.x + direction[side].x * distance, p.y + direction[side].y * distance};
    };
    // Where side i starts and ends once its corners are rounded.
    const auto start = [&](int i) { return along(corner[(i + 3) % 4], i, rounded((i + 3) % 4) ? r : 0); };
    // Side i starts at the corner where the side before it ends; (i + 3) % 4 is i - 1 without ever
    // going below zero.
    const auto end = [&](int i) { return along(corner[i], i, rounded(i) ? -r : 0); };

    std::vector<OutlineStep> path;
    // Starting in the middle of a stretch would cut it in two. With only the top open the walk
    // starts at side 1, and right, bottom and left come out as one line.
    int first = 0;  // a closed side after an open one, where a stretch starts
    const bool closed = !(open[0] || open[1] || open[2] || open[3]);
    if (!closed) {
        while (!(open[(first + 3) % 4] && !open[first])) first = (first + 1) % 4;
    }
    for (int n = 0; n < 4; ++n) {
        const int i = (first + n) % 4;
        if (open[i]) continue;
        // The pen is lifted only where the previous side was not drawn; otherwise the path is
        // already at this side's start.
        if (n == 0 || open[(i + 3) % 4]) path.push_back({OutlineStep::MoveTo, {start(i)}});
        path.push_back({OutlineStep::LineTo, {end(i)}});
        if (rounded(i)) {
            const int next = (i + 1) % 4;
            // The curve leaves along this side and arrives along the next one, so it joins both
            // lines without a kink.
            const MapPoint from = end(i);
            const MapPoint to = start(next);
            path.push_back(
                {OutlineStep::CubicTo, {along(from, i, Kappa * r), along(to, next, -Kappa * r), to}});
        }
    }
    // With four closed sides the last curve has come back to the start of side 0; closing joins
    // the two ends properly instead of leaving two line caps there.
    if (closed) path.push_back({OutlineStep::Close, {}});
    return path;
}

MapDrawing DrawMap(const KarnaughLayout& layout, const MapContent& content, double cellSize)
{
    const MapGeometry g(layout, cellSize);
    MapDrawing drawing;
    drawing.width = g.Width();
    drawing.height = g.Height();
    drawing.cellSize = cellSize;
    for (int sheetRow = 0; sheetRow < layout.SheetRows(); ++sheetRow) {
        for (int sheetColumn = 0; sheetColumn < layout.SheetColumns(); ++sheetColumn) {
            drawing.sheets.push_back(g.SheetRect(sheetColumn, sheetRow));
            SheetEdges(g, content, sheetColumn, sheetRow, drawing);
        }
    }
    Cells(g, content, drawing);
    Loops(g, content, drawing);
    // Has to come last: it places its lines from the height of the finished map, then enlarges the
    // drawing to hold them.
    Caption(g, content.caption, drawing);
    return drawing;
}

std::u16string MapCaption(std::u16string_view resultName, std::u16string_view variables,
                          const MinimalForms& forms, FormKind loops)
{
    // The same choice picks the heading and the form, so the two cannot disagree. The caller must
    // pass the kind whose loops are drawn, as nothing here checks it against the map's content.
    const bool sum = loops == FormKind::SumOfProducts;
    return (sum ? u"Boucles de la somme minimale : " : u"Boucles du produit minimal : ") +
           FormText(resultName, variables, sum ? forms.sum : forms.product);
}

std::u16string MapCaption(std::u16string_view resultName, std::span<const std::u16string> names,
                          const MinimalForms& forms, FormKind loops)
{
    // Differs from the overload above only in taking a name for each variable instead of a letter;
    // the headings must stay the same in both.
    const bool sum = loops == FormKind::SumOfProducts;
    return (sum ? u"Boucles de la somme minimale : " : u"Boucles du produit minimal : ") +
           FormText(resultName, names, sum ? forms.sum : forms.product);
}

}  // namespace kalvorin
