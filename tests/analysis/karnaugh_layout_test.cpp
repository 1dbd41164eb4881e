// SPDX-License-Identifier: MIT
// The Karnaugh map as tables: which row lands in which cell for 1 to 6
// variables, the values on the edges, and the loops of named functions,
// wrapped pieces included.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "karnaugh_layout.h"
#include "minimal_forms.h"

namespace kalvorin::test {
namespace {

// The whole map as the screen shows it: the row number of every cell, the
// sheets side by side and one above the other, "|" between sheets, a blank
// line between rows of sheets.
std::string MapAsText(const KarnaughLayout& map)
{
    std::ostringstream text;
    for (int sheetRow = 0; sheetRow < map.SheetRows(); ++sheetRow) {
        if (sheetRow > 0) text << "\n";
        for (int row = 0; row < map.Rows(); ++row) {
            for (int sheetColumn = 0; sheetColumn < map.SheetColumns(); ++sheetColumn) {
                if (sheetColumn > 0) text << " |";
                for (int column = 0; column < map.Columns(); ++column) {
                    const int number = map.RowAt({sheetColumn, sheetRow, column, row});
                    text << (number < 10 ? "  " : " ") << number;
                }
            }
            text << "\n";
        }
    }
    return text.str();
}

struct GeometryCase {
    const char* name;
    int variables;
    const char* cells;
    std::vector<std::string> columnLabels;
    std::vector<std::string> rowLabels;
    std::vector<std::string> sheetLabels;  // sheets row by row, left to right
};

void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.name; }

class MapGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(MapGeometryTest, PlacesEveryRowInItsCell)
{
    const GeometryCase& c = GetParam();
    const KarnaughLayout map(c.variables);
    EXPECT_EQ(MapAsText(map), c.cells);

    std::vector<std::string> columns, rows, sheets;
    for (int i = 0; i < map.Columns(); ++i) columns.push_back(map.ColumnLabel(i));
    for (int i = 0; i < map.Rows(); ++i) rows.push_back(map.RowLabel(i));
    for (int sy = 0; sy < map.SheetRows(); ++sy) {
        for (int sx = 0; sx < map.SheetColumns(); ++sx) sheets.push_back(map.SheetLabel(sx, sy));
    }
    EXPECT_EQ(columns, c.columnLabels);
    EXPECT_EQ(rows, c.rowLabels);
    EXPECT_EQ(sheets, c.sheetLabels);

    // PlaceOf is the inverse of RowAt: each row has exactly one cell.
    for (int row = 0; row < (1 << c.variables); ++row) EXPECT_EQ(map.RowAt(map.PlaceOf(row)), row) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapGeometryTest,
    ::testing::Values(
        GeometryCase{"OneVariableOneRow", 1, "  0  1\n", {"0", "1"}, {""}, {""}},
        GeometryCase{"TwoVariablesFirstAlongTheTop", 2, "  0  2\n  1  3\n", {"0", "1"}, {"0", "1"}, {""}},
        GeometryCase{"ThreeVariablesTwoAlongTheTop",
                     3,
                     "  0  2  6  4\n  1  3  7  5\n",
                     {"00", "01", "11", "10"},
                     {"0", "1"},
                     {""}},
        GeometryCase{"FourVariablesGrayBothWays",
                     4,
                     "  0  4 12  8\n"
                     "  1  5 13  9\n"
                     "  3  7 15 11\n"
                     "  2  6 14 10\n",
                     {"00", "01", "11", "10"},
                     {"00", "01", "11", "10"},
                     {""}},
        GeometryCase{"FiveVariablesTwoSheetsSideBySide",
                     5,
                     "  0  4 12  8 | 16 20 28 24\n"
                     "  1  5 13  9 | 17 21 29 25\n"
                     "  3  7 15 11 | 19 23 31 27\n"
                     "  2  6 14 10 | 18 22 30 26\n",
                     {"00", "01", "11", "10"},
                     {"00", "01", "11", "10"},
                     {"0", "1"}},
        GeometryCase{"SixVariablesSheetsClockwiseInGrayOrder",
                     6,
                     "  0  4 12  8 | 16 20 28 24\n"
                     "  1  5 13  9 | 17 21 29 25\n"
                     "  3  7 15 11 | 19 23 31 27\n"
                     "  2  6 14 10 | 18 22 30 26\n"
                     "\n"
                     " 32 36 44 40 | 48 52 60 56\n"
                     " 33 37 45 41 | 49 53 61 57\n"
                     " 35 39 47 43 | 51 55 63 59\n"
                     " 34 38 46 42 | 50 54 62 58\n",
                     {"00", "01", "11", "10"},
                     {"00", "01", "11", "10"},
                     {"00", "01", "10", "11"}}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST(MapGeometryTest, EdgesNameTheirVariables)
{
    const KarnaughLayout three(3);
    EXPECT_EQ(three.ColumnVariables(), (std::vector<int>{0, 1}));
    EXPECT_EQ(three.RowVariables(), (std::vector<int>{2}));
    EXPECT_EQ(three.SheetColumnVariable(), -1);
    EXPECT_EQ(three.SheetRowVariable(), -1);

    const KarnaughLayout five(5);
    EXPECT_EQ(five.ColumnVariables(), (std::vector<int>{1, 2}));
    EXPECT_EQ(five.RowVariables(), (std::vector<int>{3, 4}));
    EXPECT_EQ(five.SheetColumnVariable(), 0);
    EXPECT_EQ(five.SheetRowVariable(), -1);

    const KarnaughLayout six(6);
    EXPECT_EQ(six.ColumnVariables(), (std::vector<int>{2, 3}));
    EXPECT_EQ(six.RowVariables(), (std::vector<int>{4, 5}));
    EXPECT_EQ(six.SheetRowVariable(), 0);
    EXPECT_EQ(six.SheetColumnVariable(), 1);
}

// What makes it a Karnaugh map: two rows that differ in one variable of a
// sheet are neighbours there, the edges wrapping around; rows that differ
// in a variable choosing the sheet stand on the same cell of two sheets.
TEST(MapGeometryTest, RowsOneVariableApartAreNeighbours)
{
    for (int n = 1; n <= MaxMapVariables; ++n) {
        const KarnaughLayout map(n);
        for (int row = 0; row < (1 << n); ++row) {
            for (int bit = 0; bit < n; ++bit) {
                const MapPlace a = map.PlaceOf(row);
                const MapPlace b = map.PlaceOf(row ^ (1 << bit));
                const int columnStep = (a.column - b.column + map.Columns()) % map.Columns();
                const int rowStep = (a.row - b.row + map.Rows()) % map.Rows();
                const bool sameSheet = a.sheetColumn == b.sheetColumn && a.sheetRow == b.sheetRow;
                const bool sameCell = a.column == b.column && a.row == b.row;
                const bool neighbours =
                    sameSheet && ((a.row == b.row && (columnStep == 1 || columnStep == map.Columns() - 1)) ||
                                  (a.column == b.column && (rowStep == 1 || rowStep == map.Rows() - 1)));
                EXPECT_TRUE(neighbours || (!sameSheet && sameCell))
                    << n << " variables, rows " << row << " and " << (row ^ (1 << bit));
            }
        }
    }
}

// A loop's pieces as text: "(sheet column, sheet row) column,row columns x rows"
// then the open edges: < left, > right, ^ top, v bottom.
std::string PiecesAsText(const std::vector<LoopPiece>& pieces)
{
    std::string text;
    for (const LoopPiece& p : pieces) {
        if (!text.empty()) text += " ";
        text += "(" + std::to_string(p.sheetColumn) + std::to_string(p.sheetRow) + ")" +
                std::to_string(p.column) + "," + std::to_string(p.row) + ":" + std::to_string(p.columns) +
                "x" + std::to_string(p.rows);
        if (p.openLeft) text += "<";
        if (p.openRight) text += ">";
        if (p.openTop) text += "^";
        if (p.openBottom) text += "v";
    }
    return text;
}

struct LoopCase {
    const char* name;
    const char* column;  // the function, one value per row
    FormKind kind;
    const char* form;                // the form whose terms are looped, as text
    std::vector<std::string> loops;  // each term's pieces, in term order
};

void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.name; }

std::string Narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

class MapLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(MapLoopTest, LoopsTheTermsOfTheForm)
{
    const LoopCase& c = GetParam();
    const std::optional<TruthFunction> function = TruthFunction::FromColumn(c.column);
    ASSERT_TRUE(function);
    MinimalFormFinder finder;
    const MinimalForms forms = finder.Find(*function);
    const TwoLevelForm& form = c.kind == FormKind::SumOfProducts ? forms.sum : forms.product;
    const std::u16string names = std::u16string(u"abcdef").substr(0, function->Variables());
    EXPECT_EQ(Narrow(FormText(u"X", names, form)), c.form);

    const KarnaughLayout map(function->Variables());
    std::vector<std::string> loops;
    for (const Cube& term : form.terms) loops.push_back(PiecesAsText(map.Pieces(term)));
    EXPECT_EQ(loops, c.loops);
}

INSTANTIATE_TEST_SUITE_P(
    NamedFunctions, MapLoopTest,
    ::testing::Values(
        // /b.d: columns ab = 00 and 10, the two side edges.
        LoopCase{"WrapsTheLeftAndRightEdges",
                 "0101000001010000",
                 FormKind::SumOfProducts,
                 "X=/b.d",
                 {"(00)0,1:1x2< (00)3,1:1x2>"}},
        // /b./d: the four corner cells, each open towards both of its edges.
        LoopCase{"TheFourCorners",
                 "1010000010100000",
                 FormKind::SumOfProducts,
                 "X=/b./d",
                 {"(00)0,0:1x1<^ (00)3,0:1x1>^ (00)0,3:1x1<v (00)3,3:1x1>v"}},
        // c./e: the middle columns, wrapping top and bottom, in both sheets (a is free).
        LoopCase{"SpansBothSheetsOfFiveVariables",
                 "00001010000010100000101000001010",
                 FormKind::SumOfProducts,
                 "X=c./e",
                 {"(00)1,0:2x1^ (00)1,3:2x1v (10)1,0:2x1^ (10)1,3:2x1v"}},
        // a./b.e.f: the row ef=11 across the lower left sheet alone.
        LoopCase{"StaysOnTheSheetOfItsSelectors",
                 "0000000000000000000000000000000000010001000100010000000000000000",
                 FormKind::SumOfProducts,
                 "X=a./b.e.f",
                 {"(01)0,2:4x1"}},
        // The loops of a product hold zeros: (b+d) is 0 on the four corners.
        LoopCase{"ProductLoopsTheZeros",
                 "0101111101011111",
                 FormKind::ProductOfSums,
                 "X=b+d",
                 {"(00)0,0:1x1<^ (00)3,0:1x1>^ (00)0,3:1x1<v (00)3,3:1x1>v"}},
        // Every row of the function is covered twice: no prime is essential,
        // and the first of the two three-term covers is chosen.
        LoopCase{"CyclicThreeVariableFunction",
                 "11100111",
                 FormKind::SumOfProducts,
                 "X=(/a./b)+(a.c)+(b./c)",
                 {"(00)0,0:1x2", "(00)2,1:2x1", "(00)1,0:2x1"}},
        LoopCase{"ConstantOneIsOneLoopPerSheet",
                 "1111111111111111111111111111111111111111111111111111111111111111",
                 FormKind::SumOfProducts,
                 "X=1",
                 {"(00)0,0:4x4 (10)0,0:4x4 (01)0,0:4x4 (11)0,0:4x4"}},
        // The loop of the one row 0 grows over the don't-care of row 1.
        LoopCase{"LoopGrowsOverADontCare", "1x00", FormKind::SumOfProducts, "X=/a", {"(00)0,0:1x2"}}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvorin::test
