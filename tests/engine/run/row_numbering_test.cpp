// SPDX-License-Identifier: MIT
// One row numbering past the engine's boundary: row r is minterm r, the
// first variable the most significant bit. The listing shows it as its
// (r + 1)-th table line, RowValues()[r] holds its value, and the exact
// forms' functions and cubes count the same rows.
#include <gtest/gtest.h>

#include "engine_test.h"
#include "minimal_forms.h"

namespace kalvorin::test {
namespace {

struct RowCase {
    const char16_t* equation;
    int row;               // minterm number
    const char16_t* line;  // its table line, as listed
    char value;
};

class RowNumbering : public EngineTest, public ::testing::WithParamInterface<RowCase> {};

// The table's first row comes after the title, a blank line, the heading and the rule.
constexpr std::size_t FirstRowLine = 4;

TEST_P(RowNumbering, ListingLineRowValueAndCubeAgree)
{
    const RowCase& c = GetParam();
    Solve(c.equation);
    ASSERT_EQ(outcome, CompletedRun);
    EXPECT_EQ(host.Lines().at(FirstRowLine + c.row), c.line);
    EXPECT_EQ(run.RowValues().at(c.row), c.value);

    const std::optional<TruthFunction> function = TruthFunction::FromColumn(run.RowValues());
    ASSERT_TRUE(function);
    EXPECT_EQ(function->Ones().Test(c.row), c.value == '1');
    const int n = static_cast<int>(run.Variables().size());
    const auto all = static_cast<std::uint8_t>((1 << n) - 1);
    EXPECT_TRUE((Cube{all, static_cast<std::uint8_t>(c.row)}.Rows(n).Rows() == std::vector<int>{c.row}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowNumbering,
    ::testing::Values(RowCase{u"X=a./b.c", 5, u" 1 | 0 | 1 | 1 ---> a./b.c", '1'},
                      RowCase{u"X=a./b.c", 0, u" 0 | 0 | 0 | 0 ------------------------> /a./b./c", '0'},
                      RowCase{u"X=/a.b", 1, u" 0 | 1 | 1 ---> /a.b", '1'},
                      RowCase{u"X=/a.b", 2, u" 1 | 0 | 0 ------------------------> a./b", '0'},
                      RowCase{u"X=a", 1, u" 1 | 1 ---> a", '1'}));

}  // namespace
}  // namespace kalvorin::test
