// SPDX-License-Identifier: MIT
// Functions from a column or from three row sets, and the rows where two
// functions differ.
#include <gtest/gtest.h>

#include "minimal_forms.h"

namespace kalvorin::test {
namespace {

// Checks that a truth function holds the rows it was built from, whether from a column or from
// three row sets, and that bad input gives an empty optional instead of a function. The row sets
// and columns are compared with lists written out by RowsOf. The later tests feed pairs of columns
// to DifferingRows, where a row counts when one function gives 1 and the other 0.
RowSet RowsOf(std::initializer_list<int> rows)
{
    RowSet set;
    for (int row : rows) set.Set(row);
    return set;
}

TEST(TruthFunctionTest, ColumnGivesOnesZerosAndDontCares)
{
    // The character at position r is the value of row r, and eight characters make three
    // variables. Both 'x' and '-' stand for a don't-care, so rows 2 and 3 are in neither Ones,
    // Zeros nor CareRows.
    const std::optional<TruthFunction> f = TruthFunction::FromColumn("01x-1000");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->Variables(), 3);
    EXPECT_EQ(f->Ones(), RowsOf({1, 4}));
    EXPECT_EQ(f->DontCares(), RowsOf({2, 3}));
    EXPECT_EQ(f->Zeros(), RowsOf({0, 5, 6, 7}));
    EXPECT_EQ(f->CareRows(), RowsOf({0, 1, 4, 5, 6, 7}));

    const std::optional<TruthFunction> eight = TruthFunction::FromColumn(std::string(256, '1'));
    ASSERT_TRUE(eight.has_value());
    EXPECT_EQ(eight->Variables(), 8);
    EXPECT_EQ(eight->Ones().Count(), 256);
    // One character is a table of a single row, 2^0, hence no variables.
    EXPECT_EQ(TruthFunction::FromColumn("0")->Variables(), 0);
}

TEST(TruthFunctionTest, ColumnRefusesBadLengthsAndCharacters)
{
    // Lengths 0, 3 and 257 are not powers of two; 512 is one, but would need nine variables. A
    // capital X, a space and a 2 are not row values.
    for (const std::string& column :
         {std::string(), std::string("010"), std::string(512, '0'), std::string(257, '0'),
          std::string("01X0"), std::string("01 0"), std::string("0120")})
        EXPECT_FALSE(TruthFunction::FromColumn(column).has_value()) << '"' << column << '"';
}

TEST(TruthFunctionTest, RowsMustSplitTheTable)
{
    const RowSet ones = RowsOf({1, 2});
    const RowSet zeros = RowsOf({0});
    const RowSet dontCares = RowsOf({3});
    const std::optional<TruthFunction> f = TruthFunction::FromRows(2, ones, zeros, dontCares);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(*f, *TruthFunction::FromColumn("011x"));

    // Row 1 would be both 1 and 0.
    EXPECT_FALSE(TruthFunction::FromRows(2, ones, RowsOf({0, 1}), dontCares)) << "overlap";
    EXPECT_FALSE(TruthFunction::FromRows(2, ones, zeros, RowSet{})) << "a row missing";
    // Two variables give rows 0 to 3, so row 4 lies outside even though the four real rows are
    // covered.
    EXPECT_FALSE(TruthFunction::FromRows(2, ones, zeros, RowsOf({3, 4}))) << "a row past the table";
    EXPECT_FALSE(TruthFunction::FromRows(9, ones, zeros, dontCares)) << "nine variables";
    EXPECT_FALSE(TruthFunction::FromRows(-1, ones, zeros, dontCares)) << "negative";
}

struct DifferenceCase {
    const char* name;
    const char* a;
    const char* b;
    std::vector<int> rows;
};

void PrintTo(const DifferenceCase& c, std::ostream* out) { *out << c.name; }

class DifferingRowsTest : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(DifferingRowsTest, ListsTheRowsWhereOneIs1AndTheOther0)
{
    const DifferenceCase& c = GetParam();
    const std::optional<RowSet> rows =
        DifferingRows(*TruthFunction::FromColumn(c.a), *TruthFunction::FromColumn(c.b));
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->Rows(), c.rows);
    EXPECT_EQ(*DifferingRows(*TruthFunction::FromColumn(c.b), *TruthFunction::FromColumn(c.a)), *rows)
        << "not symmetric";
}

// In DontCareOnBothSides the rows pair up as x/0, 1/x, x/1 and 0/1, so row 3 alone is listed.
INSTANTIATE_TEST_SUITE_P(Pairs, DifferingRowsTest,
                         ::testing::Values(DifferenceCase{"Equal", "0110", "0110", {}},
                                           DifferenceCase{"OneRow", "0110", "0111", {3}},
                                           DifferenceCase{"Complement", "0110", "1001", {0, 1, 2, 3}},
                                           DifferenceCase{"DontCareNeverDiffers", "0x1x", "0011", {}},
                                           DifferenceCase{"DontCareOnBothSides", "x1x0", "0x11", {3}},
                                           DifferenceCase{"NoVariable", "1", "0", {0}}),
                         [](const ::testing::TestParamInfo<DifferenceCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold just letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(DifferingRowsTest, EightVariablesAndMismatchedTables)
{
    std::string a(256, '0');
    std::string b = a;
    b[255] = '1';
    b[64] = '1';
    b[7] = 'x';
    EXPECT_EQ(DifferingRows(*TruthFunction::FromColumn(a), *TruthFunction::FromColumn(b))->Rows(),
              (std::vector<int>{64, 255}));
    // Tables of two and four rows cannot be compared: the result has no value, unlike the empty
    // set that equal functions give.
    EXPECT_FALSE(DifferingRows(*TruthFunction::FromColumn("01"), *TruthFunction::FromColumn("0110")));
}

}  // namespace
}  // namespace kalvorin::test
