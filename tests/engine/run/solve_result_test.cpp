// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine_test.h"

namespace kalvorin::test {
namespace {

// Solves whole inputs and compares the listing line by line: title, blank line, heading, rule, one
// line per row, blank line, then the result on one or more lines. Fixed line numbers such as 4 for
// the first row rest on that layout. Further tests cover a wrapped result, a run broken off in the
// middle of its table, and the findings a run keeps, which must match what it listed. The last
// group looks only at the closing line, for equations whose result is factored into groups.
std::u16string Blanks(std::size_t n) { return std::u16string(n, u' '); }

// The long arrow carries a zero row's product over to the NON X side; a one row has the short "
// ---> " and stays under X.
const std::u16string ZeroArrow = u" ------------------------> ";

struct ListingCase {
    const char* rule;
    std::u16string input;
    std::vector<std::u16string> lines;
};

// Failure lines name the case.
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.rule; }

class SolveResultTest : public EngineTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(SolveResultTest, ListsTheWholeRun)
{
    Solve(GetParam().input);
    EXPECT_EQ(host.Lines(), GetParam().lines);
    EXPECT_EQ(outcome, CompletedRun);
}

// Ones are simplified as long as they are at most half of the rows. X=A+B+C has 7 ones in 8 rows,
// so its only zero, /a./b./c, is simplified and complemented to a+b+c, with "/(/X)=" in front. X=A
// has 1 in 2, exactly half, and keeps the ones. The heading has 27 blanks before NON X with one
// variable and 28 with more.
INSTANTIATE_TEST_SUITE_P(
    Paths, SolveResultTest,
    ::testing::Values(
        ListingCase{"ones_simplified",
                    u"X=(a+/b).(/a+b)",
                    {u"Equation à tester : X=(a+/b).(/a+b)", u"", u" a | b | X" + Blanks(28) + u"NON X",
                     u"---+---+---", u" 0 | 0 | 1 ---> /a./b", u" 0 | 1 | 0" + ZeroArrow + u"/a.b",
                     u" 1 | 0 | 0" + ZeroArrow + u"a./b", u" 1 | 1 | 1 ---> a.b", u"", u"X=(/a./b)+(a.b)"}},
        ListingCase{
            "zeros_complemented",
            u"X=A+B+C",
            {u"Equation à tester : X=a+b+c", u"", u" a | b | c | X" + Blanks(28) + u"NON X",
             u"---+---+---+---", u" 0 | 0 | 0 | 0" + ZeroArrow + u"/a./b./c", u" 0 | 0 | 1 | 1 ---> /a./b.c",
             u" 0 | 1 | 0 | 1 ---> /a.b./c", u" 0 | 1 | 1 | 1 ---> /a.b.c", u" 1 | 0 | 0 | 1 ---> a./b./c",
             u" 1 | 0 | 1 | 1 ---> a./b.c", u" 1 | 1 | 0 | 1 ---> a.b./c", u" 1 | 1 | 1 | 1 ---> a.b.c", u"",
             u"X=/(/X)=a+b+c"}},
        ListingCase{"constant_zero",
                    u"X=A./A",
                    {u"Equation à tester : X=a./a", u"", u" a | X" + Blanks(27) + u"NON X", u"---+---",
                     u" 0 | 0" + ZeroArrow + u"/a", u" 1 | 0" + ZeroArrow + u"a", u"", u"X=0"}},
        ListingCase{"constant_one",
                    u"X=A+/A",
                    {u"Equation à tester : X=a+/a", u"", u" a | X" + Blanks(27) + u"NON X", u"---+---",
                     u" 0 | 1 ---> /a", u" 1 | 1 ---> a", u"", u"X=1"}},
        ListingCase{"exactly_half_keeps_the_ones",
                    u"X=A",
                    {u"Equation à tester : X=a", u"", u" a | X" + Blanks(27) + u"NON X", u"---+---",
                     u" 0 | 0" + ZeroArrow + u"/a", u" 1 | 1 ---> a", u"", u"X=a"}}),
    [](const auto& info) { return std::string(info.param.rule); });

TEST_F(EngineTest, EightVariablesAllOnesGiveTheConstantOne)
{
    // A+/A is already 1 and the later "+" terms cannot lower it, so all 256 rows are ones.
    Solve(u"X=A+/A+B+C+D+E+F+G+H");
    ASSERT_EQ(host.Lines().size(), 4u + 256u + 2u);
    EXPECT_EQ(host.Lines().back(), u"X=1");
}

TEST_F(EngineTest, LongResultWrapsAtThePlusSigns)
{
    // Odd parity of four variables: no two rows merge, so the result is long.
    host.answers = {u"0", u"1", u"1", u"0", u"1", u"0", u"0", u"1",
                    u"1", u"0", u"0", u"1", u"0", u"1", u"1", u"0"};
    Solve(u"X=abcd", false);
    const auto& lines = host.Lines();
    ASSERT_EQ(lines.size(), 4u + 16u + 1u + 2u);
    EXPECT_EQ(lines[0], u"Table de vérité :");
    EXPECT_EQ(lines[4], u" 0 | 0 | 0 | 0 | 0" + ZeroArrow + u"/a./b./c./d");
    EXPECT_EQ(lines[19], u" 1 | 1 | 1 | 1 | 0" + ZeroArrow + u"a.b.c.d");
    EXPECT_EQ(lines[20], u"");
    // Broken after the last "+" within the 78 columns left after "X=".
    EXPECT_EQ(lines[21], u"X=(/a.((/b.((/c.d)+(c./d)))+(b.((/c./d)+(c.d)))))+(a.((/b.((/c./d)+(c.d)))+");
    // The second line carries on without repeating "X=", so joining the lines gives back the whole
    // expression.
    EXPECT_EQ(lines[22], u"(b.((/c.d)+(c./d)))))");
    EXPECT_EQ(run.ResultLines(), (std::vector<std::u16string>{lines[21], lines[22]}));
}

TEST_F(EngineTest, TableRunBrokenOffEndsInterrupted)
{
    // The empty third answer breaks the run off at row 10.
    host.answers = {u"1", u"0", u""};
    Solve(u"X=ab", false);
    EXPECT_EQ(outcome, (SolveOutcome{RunEnd::Interrupted, u"Interruption demandée !", 0}));
    // The variable columns are written before the value is asked for, so the unfinished row stays
    // as the last line, without a value.
    EXPECT_EQ(host.Lines().back(), u" 1 | 0 |");
    EXPECT_EQ(run.RowValues(), "10");  // the rows listed before the break
    EXPECT_TRUE(run.ResultLines().empty());
}

// What a completed run keeps for its readers: the variables in table order,
// each row's value and the result lines, as the listing shows them.
struct FindingsCase {
    const char* rule;
    std::u16string input;
    bool equationMode;
    // Used only in table mode; there may be more of them than rows when one is refused.
    std::vector<std::u16string> answers;
    std::string variables;
    std::string rowValues;
    std::vector<std::u16string> resultLines;
};

void PrintTo(const FindingsCase& c, std::ostream* out) { *out << c.rule; }

class SolveRunFindingsTest : public EngineTest, public ::testing::WithParamInterface<FindingsCase> {};

TEST_P(SolveRunFindingsTest, KeepsWhatTheListingShows)
{
    const FindingsCase& c = GetParam();
    host.answers.assign(c.answers.begin(), c.answers.end());
    Solve(c.input, c.equationMode);
    ASSERT_EQ(outcome, CompletedRun);
    EXPECT_EQ(run.Variables(), c.variables);
    EXPECT_EQ(run.RowValues(), c.rowValues);
    EXPECT_EQ(run.ResultLines(), c.resultLines);
    EXPECT_EQ(run.TableMode(), !c.equationMode);

    // The same as the listing: each row's digit, and the lines after the table.
    const auto lines = host.Lines();
    const std::size_t n = c.variables.size();
    const std::size_t rows = c.rowValues.size();
    // Checked before the rows are read, because the indexing below needs at least 4 + rows lines.
    ASSERT_EQ(lines.size(), 4 + rows + 1 + c.resultLines.size());
    std::string listed;
    // Each variable takes four characters, such as " 0 |", and a blank stands before the value.
    // With two variables the value is at index 4 * 2 + 1 = 9, the last character of " 0 | 1 | 0".
    for (std::size_t row = 0; row < rows; ++row) listed += static_cast<char>(lines[4 + row].at(4 * n + 1));
    EXPECT_EQ(listed, c.rowValues);
    EXPECT_EQ(std::vector<std::u16string>(lines.end() - static_cast<std::ptrdiff_t>(c.resultLines.size()),
                                          lines.end()),
              c.resultLines);
}

// "F=qp" has four rows but five answers, because "x" is refused and row 01 is asked for again. Its
// columns are sorted to p, q, so the answers follow that order and not the typed one. C./A+B has 5
// ones in 8 rows, more than half, and so comes out complemented.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolveRunFindingsTest,
    ::testing::Values(
        FindingsCase{"complemented_equation", u"x = b + a", true, {}, "ab", "0111", {u"X=/(/X)=a+b"}},
        FindingsCase{"variables_sorted_in_lower_case",
                     u"X=C./A+B",
                     true,
                     {},
                     "abc",
                     "01110011",
                     {u"X=/(/X)=b+(c./a)"}},
        FindingsCase{"table_answers",
                     u"F=qp",
                     false,
                     {u"1", u"x", u"0", u"0", u"1"},
                     "pq",
                     "1001",
                     {u"F=(/p./q)+(p.q)"}},
        FindingsCase{"constant_one", u"X=A+/A", true, {}, "a", "11", {u"X=1"}}),
    [](const auto& info) { return std::string(info.param.rule); });

}  // namespace
}  // namespace kalvorin::test

namespace kalvorin::test {
namespace {

struct ResultLineCase {
    const char* rule;
    std::u16string equation;
    std::u16string resultLine;
};

// Failure lines name the case.
void PrintTo(const ResultLineCase& c, std::ostream* os) { *os << c.rule; }

class ResultLineTest : public EngineTest, public ::testing::WithParamInterface<ResultLineCase> {};

TEST_P(ResultLineTest, EndsWithTheSimplifiedEquation)
{
    Solve(GetParam().equation);
    ASSERT_EQ(outcome, CompletedRun);
    // Only the last line is compared, so an equation added here needs a result short enough not to
    // wrap.
    EXPECT_EQ(host.Lines().back(), GetParam().resultLine);
}

// The number of ones again chooses the form. (A.B.C)+(A.B.D)+(A.E) has 8 ones with A and E, and 3
// more with A, B and not E, so 11 in 32 rows: the ones are kept. C+(/A.B.D)+(A./B.D) has 8 with C
// and 2 without, so 10 in 16, and the zeros are simplified. The order of terms and the brackets
// are part of the expected text, so an equal expression written differently fails.
INSTANTIATE_TEST_SUITE_P(
    Examples, ResultLineTest,
    ::testing::Values(ResultLineCase{"one_group", u"X=(A.B)+(A.C)", u"X=a.(c+b)"},
                      ResultLineCase{"sub_group_alone_in_its_group", u"X=(A./B)+(C.D)",
                                     u"X=(c.((d.(/a+b))))+(a./b)"},
                      ResultLineCase{"eleven_terms_of_five_variables", u"X=(A.B.C)+(A.B.D)+(A.E)",
                                     u"X=(a.((e.(/b+/c+d))+(b.((d./e)+(c./d)))))"},
                      ResultLineCase{"same_literal_under_two_parents", u"X=C+(/A.B.D)+(A./B.D)",
                                     u"X=/(/X)=(b+((c+(a.d)))).(/b+((c+(d./a))))"}),
    [](const auto& info) { return std::string(info.param.rule); });

}  // namespace
}  // namespace kalvorin::test
