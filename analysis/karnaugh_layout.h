// SPDX-License-Identifier: MIT
// Where the rows of a function of 1 to 6 variables stand on its Karnaugh
// map, and where the loops of a form's terms fall on it, counted in cells.
// No toolkit here: the window draws from these tables and the tests read
// them as tables.
//
// The map as the textbooks draw it. For up to 4 variables the first
// ceil(n/2) variables of the table run along the top edge (one column per
// combination) and the others down the left edge (one row each), both in
// Gray-code order: 0 1, or 00 01 11 10. For 5 and 6 variables the first one
// or two variables choose a sheet, a 4 x 4 map of the last four drawn as
// for 4 variables:
//
//   5 variables  a=0 | a=1           6 variables  ab=00 | ab=01
//                                                 ------+------
//                                                 ab=10 | ab=11
//
// so the sheets read clockwise in Gray-code order, and each half of the
// 6-variable block (a=0 above, a=1 below) is the 5-variable map of b to f.
//
//   KarnaughLayout map(4);
//   map.PlaceOf(6)           // {sheet 0, 0; column 1, row 3}: a=0 b=1 | c=1 d=0
//   map.Pieces(Cube{0b0101, 0b0000})   // b=0, d=0: the four corners,
//                                      // four pieces open towards the edges
#pragma once

#include <string>
#include <vector>

#include "minimal_forms.h"

namespace kalvorin {

inline constexpr int MaxMapVariables = 6;

// The map is drawn for these numbers of variables.
constexpr bool MapDrawable(int variables) { return variables >= 1 && variables <= MaxMapVariables; }

// A cell: its sheet, then its column and row within the sheet, from the top
// left corner.
struct MapPlace {
    int sheetColumn = 0;
    int sheetRow = 0;
    int column = 0;
    int row = 0;

    friend bool operator==(const MapPlace&, const MapPlace&) = default;
};

// One outline of a loop within one sheet: the rectangle of cells it holds,
// and the edges of the sheet across which the loop goes on (it wraps around
// to the opposite edge), where the outline stays open.
struct LoopPiece {
    int sheetColumn = 0;
    int sheetRow = 0;
    int column = 0;
    int row = 0;
    int columns = 1;
    int rows = 1;
    bool openLeft = false;
    bool openRight = false;
    bool openTop = false;
    bool openBottom = false;

    friend bool operator==(const LoopPiece&, const LoopPiece&) = default;
};

class KarnaughLayout {
public:
    // 1 to 6 variables (MapDrawable).
    explicit KarnaughLayout(int variables);

    int Variables() const { return variables_; }
    int SheetColumns() const { return sheetColumns_; }
    int SheetRows() const { return sheetRows_; }
    int Columns() const { return 1 << columnBits_; }  // cells across one sheet
    int Rows() const { return 1 << rowBits_; }        // cells down one sheet

    // The table positions (0 = the first variable) of the variables along
    // each edge, in the order of their bits in the edge's labels.
    std::vector<int> ColumnVariables() const;
    std::vector<int> RowVariables() const;
    // The variable that chooses the sheet column, or the sheet row; -1 for none.
    int SheetColumnVariable() const;
    int SheetRowVariable() const;

    // The values written on the edges: "01" over column 1 of a 4-column map,
    // "" beside the single row of a 1-variable map.
    std::string ColumnLabel(int column) const;
    std::string RowLabel(int row) const;
    // The values of the selecting variables over a sheet: "1" over the right
    // sheet of 5 variables, "10" over the lower left of 6; "" below 5.
    std::string SheetLabel(int sheetColumn, int sheetRow) const;

    MapPlace PlaceOf(int row) const;
    int RowAt(const MapPlace& place) const;

    // The outlines of the cube's loop, sheet by sheet (rows of sheets from
    // the top, left to right), each sheet's pieces from the top left.
    std::vector<LoopPiece> Pieces(const Cube& cube) const;

private:
    // The row bit of the variable at table position `position`.
    int Bit(int position) const { return variables_ - 1 - position; }
    // The cells of a span of `bits` variables from table position `first`
    // whose Gray-coded values agree with the cube, as a mask of indices.
    unsigned MatchingIndices(const Cube& cube, int first, int bits) const;

    int variables_;
    int selectorBits_;
    int columnBits_;
    int rowBits_;
    int sheetColumns_;
    int sheetRows_;
};

}  // namespace kalvorin
