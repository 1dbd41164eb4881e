// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "equation_text.h"
#include "recording_host.h"
#include "row_evaluator.h"
#include "variable_table.h"

namespace kalvorin::test {
namespace {

// The values of an equation over every combination of its variables (given
// in alphabetical order), row 1 first: "0111" for X=A+B.
std::string ValuesOf(std::u16string equation, std::string variables)
{
    // Starts from a fresh run state, so that what an earlier test left in the shared texts does
    // not reach the evaluator.
    ResetRunState();
    ClearVariables();
    for (char v : variables) RegisterVariable(v);
    EquationText = std::move(equation);
    const std::size_t n = variables.size();
    std::string values;
    for (unsigned row = 0; row < (1u << n); ++row) {
        // Entry 1 takes the highest bit, so the first variable changes slowest: with ABC, row == 3
        // is 011 and sets A to 0, B to 1 and C to 1.
        for (std::size_t k = 1; k <= n; ++k) VariableTable[k].value = (row >> (n - k)) & 1u;
        std::size_t cursor = EqualsPosition() + 1;
        values += static_cast<char>('0' + EvaluateRow(EquationText, cursor, u""));
    }
    return values;
}

// values has one digit per row, 2^n for n variables; with no variables there is still one row, as
// in empty_right_side.
struct EvaluationCase {
    const char* rule;
    std::u16string equation;
    std::string variables;
    std::string values;
};

// Failure lines name the case.
void PrintTo(const EvaluationCase& c, std::ostream* os) { *os << c.rule; }

class EvaluateRowTest : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(EvaluateRowTest, GivesTheRowValues)
{
    const EvaluationCase& c = GetParam();
    EXPECT_EQ(ValuesOf(c.equation, c.variables), c.values);
}

// Operators apply from left to right, with no precedence: A+B.C is (A+B).C, so row 100 gives
// (1+0).0 = 0, where the usual reading would give 1. A negation covers only the operand or
// bracketed group after it. A leading operator works on an initial 0, so +A gives A and .A gives
// 0. A closing bracket need not match its opener, as in (A+B].
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluateRowTest,
    ::testing::Values(
        // Rows: A B C from 000 to 111.
        EvaluationCase{"left_to_right_or_then_and", u"X=A+B.C", "ABC", "00010101"},
        EvaluationCase{"left_to_right_and_then_or", u"X=A.B+C", "ABC", "01010111"},
        EvaluationCase{"not_binds_one_operand", u"X=/A.B", "AB", "0100"},
        EvaluationCase{"not_of_a_group", u"X=/(A.B)", "AB", "1110"},
        EvaluationCase{"not_of_a_group_then_or", u"X=/(A.B)+C", "ABC", "11111101"},
        EvaluationCase{"not_after_and", u"X=A./B+C", "ABC", "01011101"},
        EvaluationCase{"bang_is_not", u"X=!A+!(B)", "AB", "1110"},
        EvaluationCase{"leading_or_starts_from_zero", u"X=+A", "A", "01"},
        EvaluationCase{"leading_and_starts_from_zero", u"X=.A", "A", "00"},
        EvaluationCase{"and_one", u"X=A.1", "A", "01"},
        EvaluationCase{"or_zero", u"X=A+0", "A", "01"},
        EvaluationCase{"or_not_zero", u"X=A+/0", "A", "11"},
        EvaluationCase{"and_not_one", u"X=A./1", "A", "00"},
        EvaluationCase{"mixed_brackets_or", u"X=(A+B]", "AB", "0111"},
        EvaluationCase{"mixed_brackets_and", u"X={A.B)", "AB", "0001"},
        EvaluationCase{"double_brackets", u"X=((A))", "A", "01"},
        EvaluationCase{"deep_nesting_returns_through_every_level", u"X=((((((A+B)))).C))", "ABC", "00010101"},
        EvaluationCase{"bracketed_terms", u"X=(A+/B).(/A+B)", "AB", "1001"},
        EvaluationCase{"leading_unclassified_passed_over", u"X=#A", "A", "01"},
        EvaluationCase{"leading_equals_passed_over", u"X==A+B", "AB", "0111"},
        EvaluationCase{"empty_right_side", u"X=", "", "0"},
        EvaluationCase{"star_is_and", u"X=A*B", "AB", "0001"}),
    [](const auto& info) { return std::string(info.param.rule); });

class TableModeTest : public EngineTest {
protected:
    // One table-mode row of X=ABC with the value columns of a=1, b=0, c=1.
    std::uint8_t AskRow(std::initializer_list<std::u16string> answers)
    {
        host.answers.assign(answers.begin(), answers.end());
        TableText = u"X=ABC";
        EquationText = TableText;
        // EvaluateRow takes no host, so this scope is how its prompts reach the recording host; it
        // must be open before the call.
        HostScope scope(host);
        std::size_t cursor = 3;
        return EvaluateRow(EquationText, cursor, u" 1 | 0 | 1 |");
    }
};

// The variables are shown in lower case, and the bars between the value columns become commas,
// with none after the last.
TEST_F(TableModeTest, PromptShowsTheRowAndItsValues)
{
    AskRow({u"1"});
    ASSERT_EQ(host.prompts.size(), 1u);
    EXPECT_EQ(host.prompts[0], u"X=abc >> 1 , 0 , 1  --> Valeur (0,1) ?");
}

TEST_F(TableModeTest, OneVariablePromptHasNoComma)
{
    EXPECT_EQ(RowValuePrompt(u"X=A", u" 1 |"), u"X=a >> 1  --> Valeur (0,1) ?");
}

// result is 0 or 1 for a value and 2 when the row is broken off; prompts counts the questions,
// including repeats.
struct AnswerCase {
    const char* rule;
    std::vector<std::u16string> answers;
    std::uint8_t result;
    std::size_t prompts;
};

// Failure lines name the case.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.rule; }

class TableAnswerTest : public TableModeTest, public ::testing::WithParamInterface<AnswerCase> {};

// Sets the row up itself because AskRow takes an initializer_list, which cannot be built from the
// vector of a case.
TEST_P(TableAnswerTest, FirstCharacterDecides)
{
    const AnswerCase& c = GetParam();
    host.answers.assign(c.answers.begin(), c.answers.end());
    TableText = u"X=ABC";
    EquationText = TableText;
    HostScope scope(host);
    std::size_t cursor = 3;
    EXPECT_EQ(EvaluateRow(EquationText, cursor, u" 1 | 0 | 1 |"), c.result);
    EXPECT_EQ(host.prompts.size(), c.prompts);
    for (const auto& prompt : host.prompts) EXPECT_EQ(prompt, u"X=abc >> 1 , 0 , 1  --> Valeur (0,1) ?");
}

// Only the first character counts: 1abc is 1, while a blank before 0 asks again. Cancel has no
// scripted answer, so the host returns an empty text and the row ends with 2, like an empty
// answer. With 5, 9, 1 the first two are refused and the third is taken, hence three prompts.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableAnswerTest,
    ::testing::Values(
        AnswerCase{"zero", {u"0"}, 0, 1},
        AnswerCase{"one", {u"1"}, 1, 1},
        AnswerCase{"rest_of_answer_ignored", {u"1abc"}, 1, 1},
        AnswerCase{"two_breaks_off", {u"2"}, 2, 1},
        AnswerCase{"empty_breaks_off", {u""}, 2, 1},
        AnswerCase{"cancel_breaks_off", {}, 2, 1},
        AnswerCase{"letter_asks_again", {u"a", u"1"}, 1, 2},
        AnswerCase{"leading_blank_asks_again", {u" 0", u"0"}, 0, 2},
        AnswerCase{"other_digit_asks_again", {u"5", u"9", u"1"}, 1, 3}),
    [](const auto& info) { return std::string(info.param.rule); });

}  // namespace
}  // namespace kalvorin::test
