// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine_test.h"

namespace kalvorin::test {
namespace {

// Runs whole inputs through the engine and compares how each run ends: completed, without
// variables, with a message box, or at a position. Several inputs hold two faults, and the
// expected end shows which check comes first: the length before the syntax, the syntax before the
// result letter. The later tests look at what a run leaves in the listing and in its findings,
// whether it completes or stops early.
const std::u16string TooLong = u"Equation à tester trop longue ! ( maxi 60 caractères )";
const std::u16string TooManyVariables = u"Trop de variables dans l'équation à tester ! ( 8 maxi )";
const std::u16string NoResultName = u"Il manque la désignation du résultat ! (Ex : X=...)";

struct CheckCase {
    const char* rule;
    std::u16string input;
    bool equationMode;
    RunEnd end;
    std::u16string box;      // for ErrorBox
    std::uint32_t position;  // for ErrorPosition
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.rule; }

class SolveChecksTest : public EngineTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(SolveChecksTest, EndsWithTheFirstFault)
{
    const CheckCase& c = GetParam();
    // Enough answers for the largest table, 2^8 = 256 rows, so a table-mode case cannot break off
    // for want of one. Equation mode leaves them unused.
    host.answers.assign(256, u"0");
    Solve(c.input, c.equationMode);
    // End, box text and position are compared together, so a case must leave the field that does
    // not apply empty or 0.
    EXPECT_EQ(outcome, (SolveOutcome{c.end, c.box, c.position}));
    if (c.end == RunEnd::NoVariable) {
        EXPECT_EQ(host.Lines().size(), 2u);  // the title line and the empty current line
    }
    if (c.end != RunEnd::Completed) {
        EXPECT_TRUE(run.ResultLines().empty());
    }
}

std::u16string Repeat(std::u16string_view piece, int times)
{
    std::u16string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// 60 characters: "X=/A" and 28 times ".B".
const std::u16string SixtySound = u"X=/A" + Repeat(u".B", 28);
// 60 characters ending with "+": the fault is the end of the text.
const std::u16string SixtyEndingWithPlus = u"X=A" + Repeat(u".B", 28) + u"+";

// Positions count from 1, and a fault at the end of the text lies one past the last character: 5
// for "X=A+", 61 for the 60 characters that end with "+". "X=X+" gives 5 and not 3, the place of
// the second X. The "C" added to the sixty sound characters would also be a syntax fault after
// "B", yet the length box wins. The limit of 8 counts different letters, so a ninth operand that
// repeats A or H passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolveChecksTest,
    ::testing::Values(
        CheckCase{"sound", u"X=(A+/B).(/A+B)", true, RunEnd::Completed, u"", 0},
        CheckCase{"no_result_name", u"=A+B", true, RunEnd::ErrorBox, NoResultName, 0},
        CheckCase{"no_equals", u"XA+B", true, RunEnd::ErrorBox, NoResultName, 0},
        CheckCase{"result_letter_on_the_right", u"X=A+X", true, RunEnd::ErrorPosition, u"", 5},
        CheckCase{"ninth_variable", u"X=A+B+C+D+E+F+G+H+I", true, RunEnd::ErrorBox, TooManyVariables, 0},
        CheckCase{"known_letter_again", u"X=A+B+C+D+E+F+G+H+A", true, RunEnd::Completed, u"", 0},
        CheckCase{"last_letter_again", u"X=A+B+C+D+E+F+G+H.H", true, RunEnd::Completed, u"", 0},
        CheckCase{"constant_one", u"X=1", true, RunEnd::NoVariable, u"", 0},
        CheckCase{"constant_zero", u"X=0", true, RunEnd::NoVariable, u"", 0},
        CheckCase{"syntax_fault", u"X=A+", true, RunEnd::ErrorPosition, u"", 5},
        CheckCase{"syntax_before_result_letter", u"X=X+", true, RunEnd::ErrorPosition, u"", 5},
        CheckCase{"sixty_characters_pass", SixtySound, true, RunEnd::Completed, u"", 0},
        CheckCase{"sixty_one_characters", SixtySound + u"C", true, RunEnd::ErrorBox, TooLong, 0},
        CheckCase{"sixty_ending_with_operator", SixtyEndingWithPlus, true, RunEnd::ErrorPosition, u"", 61},
        CheckCase{"table_header_only_variables", u"T=ABC", false, RunEnd::Completed, u"", 0},
        CheckCase{"table_result_letter", u"T=ABT", false, RunEnd::ErrorPosition, u"", 5},
        CheckCase{"table_passes_over_signs", u"T=A+B", false, RunEnd::Completed, u"", 0},
        CheckCase{"table_ninth_variable", u"T=ABCDEFGHI", false, RunEnd::ErrorBox, TooManyVariables, 0},
        CheckCase{"table_no_length_limit", u"T=" + std::u16string(500, u'A') + u"B", false, RunEnd::Completed,
                  u"", 0},
        CheckCase{"table_without_variable", u"T=+", false, RunEnd::NoVariable, u"", 0}),
    [](const auto& info) { return std::string(info.param.rule); });

TEST_F(EngineTest, BlanksAreRemovedAndVariablesSorted)
{
    Solve(u"x = b + a");
    ASSERT_FALSE(host.Lines().empty());
    // The title keeps the order of the terms as typed, b before a; sorting touches only the
    // variables and with them the table's columns.
    EXPECT_EQ(host.Lines()[0], u"Equation à tester : X=b+a");
    EXPECT_EQ(run.Variables(), "ab");
    EXPECT_EQ(run.RowValues().size(), 4u);
}

TEST_F(EngineTest, TitleIsWrittenBeforeTheLengthCheck)
{
    // 30 letters, 29 plus signs and "X=" make 61 characters, one over the limit.
    Solve(u"X=A+B+C+D+E+F+G+H+A+B+C+D+E+F+G+H+A+B+C+D+E+F+G+H+A+B+C+D+E+F");
    ASSERT_EQ(outcome.end, RunEnd::ErrorBox);
    EXPECT_EQ(host.Lines()[0],
              u"Equation à tester : X=a+b+c+d+e+f+g+h+a+b+c+d+e+f+g+h+a+b+c+d+e+f+g+h+a+b+c+d+e+f");
}

TEST_F(EngineTest, TableModeRunKeepsTheFoldedHeading)
{
    // One variable makes two rows, so two answers let the run complete.
    host.answers = {u"0", u"1"};
    Solve(u"T=a", false);
    EXPECT_EQ(host.Lines()[0], u"Table de vérité :");
    EXPECT_EQ(run.Text(), u"T=A");
    EXPECT_TRUE(run.TableMode());
    EXPECT_EQ(outcome, CompletedRun);
}

TEST_F(EngineTest, EachRunStartsFromAnEmptyListing)
{
    // The fixture's host and run serve both calls. If the first listing stayed, the front line
    // would still show "X=a+".
    Solve(u"X=A+");
    Solve(u"X=A");
    EXPECT_EQ(host.Lines().front(), u"Equation à tester : X=a");
    EXPECT_EQ(host.Lines().back(), u"X=a");
}

}  // namespace
}  // namespace kalvorin::test
