// SPDX-License-Identifier: MIT
#include "karnaugh_layout.h"

namespace kalvorin {

namespace {

// Maps truth table rows to the cells of a Karnaugh map and back, and cuts a cube into rectangles
// of cells. The constructor splits the row's bits, from the highest down, into sheet selectors,
// column bits and row bits, and all else here reads that split. PlaceOf and RowAt are the two
// directions of the mapping, with the Gray code applied to columns and rows but not to sheets.
// Pieces projects a cube on each edge with MatchingIndices, cuts the results with Runs, and
// crosses the two lists of runs on each sheet that the cube reaches.
constexpr unsigned Gray(unsigned index) { return index ^ (index >> 1); }

// Cuts a set of indices 0..count-1 into runs of neighbours. A run that
// starts at 0 while the set also holds the last index continues the run
// at the far end: both are open towards their edge.
struct Run {
    int first = 0;
    int length = 0;
    bool openLow = false;
    bool openHigh = false;
};

std::vector<Run> Runs(unsigned mask, int count)
{
    std::vector<Run> runs;
    const unsigned all = (1u << count) - 1;
    // A full mask is excluded because its single run already spans the edge and has no far side to
    // continue on. With count 4, mask 1001 gives two runs of length 1, at 0 open low and at 3 open
    // high.
    const bool wraps = mask != all && (mask & 1u) && (mask >> (count - 1)) & 1u;
    // No increment here: both the skip of a clear bit and the scan of a run advance i.
    for (int i = 0; i < count;) {
        if (!((mask >> i) & 1u)) {
            ++i;
            continue;
        }
        Run run{i, 0, false, false};
        while (i < count && ((mask >> i) & 1u)) {
            ++run.length;
            ++i;
        }
        run.openLow = wraps && run.first == 0;
        run.openHigh = wraps && run.first + run.length == count;
        runs.push_back(run);
    }
    return runs;
}

// Highest bit first. Zero bits give an empty text, which is the row label of a 1-variable map.
std::string Bits(unsigned value, int bits)
{
    std::string text;
    for (int b = bits - 1; b >= 0; --b) text += ((value >> b) & 1u) ? '1' : '0';
    return text;
}

}  // namespace

// Each count is computed from those before it, so the members must stay declared in this order. An
// odd variable goes to the columns: 3 variables give 2 column bits and 1 row bit, 5 give 1, 2 and
// 2.
KarnaughLayout::KarnaughLayout(int variables)
    : variables_(variables),
      selectorBits_(variables > 4 ? variables - 4 : 0),
      columnBits_((variables - selectorBits_ + 1) / 2),
      rowBits_(variables - selectorBits_ - columnBits_),
      sheetColumns_(selectorBits_ >= 1 ? 2 : 1),
      sheetRows_(selectorBits_ >= 2 ? 2 : 1)
{
}

std::vector<int> KarnaughLayout::ColumnVariables() const
{
    std::vector<int> positions;
    for (int i = 0; i < columnBits_; ++i) positions.push_back(selectorBits_ + i);
    return positions;
}

std::vector<int> KarnaughLayout::RowVariables() const
{
    std::vector<int> positions;
    for (int i = 0; i < rowBits_; ++i) positions.push_back(selectorBits_ + columnBits_ + i);
    return positions;
}

// With two selecting variables the first picks the row of sheets.
int KarnaughLayout::SheetColumnVariable() const { return selectorBits_ - 1; }
int KarnaughLayout::SheetRowVariable() const { return selectorBits_ == 2 ? 0 : -1; }

std::string KarnaughLayout::ColumnLabel(int column) const { return Bits(Gray(column), columnBits_); }
std::string KarnaughLayout::RowLabel(int row) const { return Bits(Gray(row), rowBits_); }

std::string KarnaughLayout::SheetLabel(int sheetColumn, int sheetRow) const
{
    if (selectorBits_ == 0) return {};
    if (selectorBits_ == 1) return Bits(sheetColumn, 1);
    return Bits(sheetRow, 1) + Bits(sheetColumn, 1);
}

MapPlace KarnaughLayout::PlaceOf(int row) const
{
    // The shift brings the span's last variable down to bit 0. Row 45 of 6 variables is 10 11 01:
    // sheet column 0 and sheet row 1, column Gray(3) = 2, row Gray(1) = 1.
    const auto field = [row, this](int first, int bits) {
        return (static_cast<unsigned>(row) >> Bit(first + bits - 1)) & ((1u << bits) - 1);
    };
    // On one or two bits the Gray code is its own inverse.
    const auto index = [](unsigned value) { return static_cast<int>(Gray(value)); };
    MapPlace place;
    const unsigned selectors = selectorBits_ > 0 ? field(0, selectorBits_) : 0;
    place.sheetColumn = static_cast<int>(selectors & 1u);
    place.sheetRow = static_cast<int>(selectors >> 1);
    place.column = index(field(selectorBits_, columnBits_));
    place.row = rowBits_ > 0 ? index(field(selectorBits_ + columnBits_, rowBits_)) : 0;
    return place;
}

// Undoes PlaceOf by appending the fields in the same order; the place must lie on this map, as
// nothing is checked.
int KarnaughLayout::RowAt(const MapPlace& place) const
{
    const unsigned selectors = static_cast<unsigned>(place.sheetRow << 1 | place.sheetColumn);
    unsigned row = selectors;
    row = row << columnBits_ | Gray(place.column);
    row = row << rowBits_ | Gray(place.row);
    return static_cast<int>(row);
}

unsigned KarnaughLayout::MatchingIndices(const Cube& cube, int first, int bits) const
{
    unsigned mask = 0;
    for (unsigned index = 0; index < (1u << bits); ++index) {
        const unsigned value = Gray(index);
        bool matches = true;
        for (int i = 0; i < bits && matches; ++i) {
            const int bit = Bit(first + i);
            // A variable the cube leaves free rules out no index. With b=0 as the only condition
            // on columns ab, the indices 0 and 3 match (00 and 10), giving mask 1001.
            if (!((cube.fixed >> bit) & 1u)) continue;
            matches = ((value >> (bits - 1 - i)) & 1u) == ((cube.values >> bit) & 1u);
        }
        if (matches) mask |= 1u << index;
    }
    return mask;
}

std::vector<LoopPiece> KarnaughLayout::Pieces(const Cube& cube) const
{
    std::vector<LoopPiece> pieces;
    const std::vector<Run> columnRuns = Runs(MatchingIndices(cube, selectorBits_, columnBits_), Columns());
    const std::vector<Run> rowRuns =
        Runs(MatchingIndices(cube, selectorBits_ + columnBits_, rowBits_), Rows());
    for (int sheetRow = 0; sheetRow < sheetRows_; ++sheetRow) {
        for (int sheetColumn = 0; sheetColumn < sheetColumns_; ++sheetColumn) {
            const int selectorRow = RowAt({sheetColumn, sheetRow, 0, 0});
            const unsigned selectorMask = static_cast<unsigned>(cube.fixed) >> (columnBits_ + rowBits_);
            const unsigned wanted = static_cast<unsigned>(cube.values) >> (columnBits_ + rowBits_);
            const unsigned selectors = static_cast<unsigned>(selectorRow) >> (columnBits_ + rowBits_);
            // A free selecting variable lets the cube onto both of its sheets. The comparison
            // relies on cube.values being 0 wherever cube.fixed is 0.
            if ((selectors & selectorMask) != wanted) continue;
            for (const Run& rows : rowRuns) {
                for (const Run& columns : columnRuns) {
                    pieces.push_back({sheetColumn, sheetRow, columns.first, rows.first, columns.length,
                                      rows.length, columns.openLow, columns.openHigh, rows.openLow,
                                      rows.openHigh});
                }
            }
        }
    }
    return pieces;
}

}  // namespace kalvorin
