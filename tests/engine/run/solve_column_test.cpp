// SPDX-License-Identifier: MIT
// Table mode with the rows' values given in advance (SolveColumn): without
// don't-cares it lists what the same answers list; a don't-care row is listed
// with "x", belongs to neither sum, and the result is right on every other
// row. And the constant kept by a run without variables.
#include <random>

#include <gtest/gtest.h>

#include "engine_test.h"

namespace kalvorin::test {
namespace {

// The headings give tables of 2 to 256 rows for two seeded random checks. One compares SolveColumn
// with Solve fed the same values as answers; the other evaluates the printed result with the
// reference evaluator and compares it row by row. Between them stand fixed columns with known
// listings and results, and after them the ways a column or a heading ends a run early. The last
// test goes through Solve in equation mode instead.
const std::u16string Headings[] = {u"X=A",     u"X=AB",     u"X=ABC",     u"X=ABCD",
                                   u"X=ABCDE", u"X=ABCDEF", u"X=ABCDEFGH"};

std::string RandomColumn(std::size_t rows, std::mt19937& random, std::string_view values)
{
    std::string column;
    // A character repeated in values is drawn more often: "1111x0" gives a one four times in six.
    for (std::size_t row = 0; row < rows; ++row) column += values[random() % values.size()];
    return column;
}

TEST(SolveColumn, WithoutDontCaresListsWhatTheSameAnswersList)
{
    // A fixed seed with the remainder taken by hand gives the same columns with any standard
    // library, which the standard's distributions do not promise.
    std::mt19937 random(2024);
    for (const std::u16string& heading : Headings) {
        for (int round = 0; round < 20; ++round) {
            // The heading without its "X=" has one letter per variable: "X=ABC" has 5 - 2 = 3 and
            // so 8 rows.
            const std::size_t rows = std::size_t{1} << (heading.size() - 2);
            // The first two rounds are all ones and all zeros, so both constant results are met at
            // each size, which random columns of many rows would hardly ever produce.
            const std::string column = RandomColumn(rows, random, round == 0 ? "1" : round == 1 ? "0" : "01");
            ScriptedHost asked;
            for (char value : column) asked.answers.emplace_back(1, value);
            SolveRun askedRun;
            const SolveOutcome askedOutcome = askedRun.Solve(asked, heading, false);
            ScriptedHost given;
            SolveRun givenRun;
            const SolveOutcome givenOutcome = givenRun.SolveColumn(given, heading, column);
            ASSERT_EQ(givenOutcome, askedOutcome) << column;
            EXPECT_EQ(given.Lines(), asked.Lines()) << column;
            EXPECT_EQ(givenRun.RowValues(), column);
            EXPECT_EQ(givenRun.ResultLines(), askedRun.ResultLines()) << column;
            // With the column given, the host must not be asked even once.
            EXPECT_TRUE(given.prompts.empty());
        }
    }
}

TEST(SolveColumn, DontCareRowIsListedWithXAndNoTerm)
{
    ScriptedHost host;
    SolveRun run;
    // The "-" of the column is listed and kept as "x". Two of the three other rows are ones, more
    // than half, so the single zero row /a./b is simplified and complemented to a+b. That makes
    // the "x" row a one, which is allowed.
    EXPECT_EQ(run.SolveColumn(host, u"X=AB", "01-1"), CompletedRun);
    EXPECT_EQ(host.Lines(), (std::vector<std::u16string>{
                                u"Table de vérité :",
                                u"",
                                u" a | b | X                            NON X",
                                u"---+---+---",
                                u" 0 | 0 | 0 ------------------------> /a./b",
                                u" 0 | 1 | 1 ---> /a.b",
                                u" 1 | 0 | x",
                                u" 1 | 1 | 1 ---> a.b",
                                u"",
                                u"X=/(/X)=a+b",
                            }));
    EXPECT_EQ(run.RowValues(), "01x1");
}

struct CareCase {
    const char* rule;
    std::u16string heading;
    std::string column;
    std::u16string result;
};

void PrintTo(const CareCase& c, std::ostream* os) { *os << c.rule; }

class SolveColumnResultTest : public ::testing::TestWithParam<CareCase> {};

// Don't-care rows count as absent when the sum and the constants are chosen.
TEST_P(SolveColumnResultTest, ResultCountsOnlyTheCareRows)
{
    ScriptedHost host;
    SolveRun run;
    ASSERT_EQ(run.SolveColumn(host, GetParam().heading, GetParam().column), CompletedRun);
    EXPECT_EQ(run.ResultLines(), std::vector<std::u16string>{GetParam().result});
}

// A column without ones gives 0 and one without zeros gives 1. "xxxx" has neither, and the 0 wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolveColumnResultTest,
    ::testing::Values(CareCase{"no_row_gives_one", u"X=AB", "0xx0", u"X=0"},
                      CareCase{"every_care_row_gives_one", u"X=AB", "1x11", u"X=1"},
                      CareCase{"every_row_a_dont_care", u"X=AB", "xxxx", u"X=0"},
                      CareCase{"one_care_row_giving_one", u"X=AB", "xx1x", u"X=1"},
                      CareCase{"one_care_row_giving_zero", u"X=AB", "x0xx", u"X=0"},
                      // Two ones of three care rows are more than half: the zeros are simplified.
                      CareCase{"ones_more_than_half_of_the_care_rows", u"X=AB", "011x", u"X=/(/X)=a+b"},
                      // Two ones of four rows would not be.
                      CareCase{"ones_half_of_the_care_rows", u"X=AB", "0110", u"X=(/a.b)+(a./b)"}),
    [](const auto& info) { return std::string(info.param.rule); });

// The result's text after "X=" or "X=/(/X)=".
std::u16string Expression(const std::vector<std::u16string>& resultLines)
{
    std::u16string text;
    for (const std::u16string& line : resultLines) text += line;
    // The longer header has 8 characters, the short one 2. A plain result cannot start like the
    // longer one, because X may not be one of its own variables. Both lengths count on a result
    // name of one letter, as in the headings above.
    const std::size_t header = text.starts_with(u"X=/(/X)=") ? 8 : 2;
    return text.substr(header);
}

TEST(SolveColumn, ResultIsRightOnEveryCareRow)
{
    std::mt19937 random(77);
    for (const std::u16string& heading : Headings) {
        const std::string variables(heading.begin() + 2, heading.end());
        const std::size_t rows = std::size_t{1} << variables.size();
        for (int round = 0; round < 40; ++round) {
            // Odd rounds draw the three characters evenly; even rounds lean to ones, so that the
            // complemented form gets tested as well.
            const std::string column = RandomColumn(rows, random, round % 2 ? "01x" : "1111x0");
            ScriptedHost host;
            SolveRun run;
            ASSERT_EQ(run.SolveColumn(host, heading, column), CompletedRun) << column;
            const std::string values = ExpressionValues(Expression(run.ResultLines()), variables);
            for (std::size_t row = 0; row < rows; ++row) {
                // The result may give either value on a don't-care row, so there is nothing to
                // compare.
                if (column[row] == 'x') continue;
                ASSERT_EQ(values[row], column[row]) << "row " << row << " of " << column;
            }
        }
    }
}

TEST(SolveColumn, ColumnThatRunsOutOrHoldsAnotherCharacterBreaksOff)
{
    // "01" ends before the third of four rows, while "01a1" and "012" have a character there that
    // is no row value. All three stop at the same row and keep the two values before it.
    for (const std::string column : {"01", "01a1", "012"}) {
        ScriptedHost host;
        SolveRun run;
        EXPECT_EQ(run.SolveColumn(host, u"X=AB", column).end, RunEnd::Interrupted) << column;
        EXPECT_EQ(run.RowValues(), "01") << column;
        EXPECT_EQ(run.Variables(), "ab");
    }
}

TEST(SolveColumn, HeadingFaultComesFirst)
{
    ScriptedHost host;
    SolveRun run;
    // "01" is also far too short for nine variables, but the heading is checked before the column
    // is read, so the end is a box and not an interruption.
    EXPECT_EQ(run.SolveColumn(host, u"X=ABCDEFGHI", "01").end, RunEnd::ErrorBox);
    EXPECT_EQ(run.SolveColumn(host, u"X=AX", "0110").end, RunEnd::ErrorPosition);
}

TEST(SolveRunConstant, RunWithoutVariableKeepsTheConstant)
{
    // std::pair deduces pointers from the literals, so equations of different lengths fit in one
    // list.
    for (const auto& [equation, value] : {std::pair{u"X=1", "1"}, std::pair{u"X=0", "0"},
                                          std::pair{u"X=1.0+1", "1"}, std::pair{u"X=/(1+0)", "0"}}) {
        ScriptedHost host;
        SolveRun run;
        EXPECT_EQ(run.Solve(host, equation, true).end, RunEnd::NoVariable);
        // No variables means a single value, the constant, although the run does not end as
        // completed.
        EXPECT_EQ(run.RowValues(), value);
    }
}

}  // namespace
}  // namespace kalvorin::test
